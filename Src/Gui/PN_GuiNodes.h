#pragma once

#include "Framework/Scene/ksSceneNode.h"

namespace Pannato {

// The interface shows and hides its nodes by the shown flag alone; visibility stays.
inline void SetNodeShown(Kestrom::ISceneNode& node, bool shown) {
  if (shown) {
    node.m_nFlags |= Kestrom::SCENE_NODE_SHOWN;
  } else {
    node.m_nFlags &= ~uint32_t(Kestrom::SCENE_NODE_SHOWN);
  }
}

}  // namespace Pannato
