#pragma once

#include <memory>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ksSceneNode.h"

namespace Kestrom {

// Holds a 2D layout made for it (never one a resource holds) and deletes it with itself.
// The layout's owner draws it: the node draws nothing.
class CLayout2DNode : public ISceneNode {
 public:
  CLayout2DNode(const char* name, CLayout2D* layout) : ISceneNode(name), m_pLayout(layout) {}

  CLayout2D* GetLayout() const { return m_pLayout.get(); }

  void Reset() override {}
  void Render() override {}

 private:
  std::unique_ptr<CLayout2D> m_pLayout;
};

}  // namespace Kestrom
