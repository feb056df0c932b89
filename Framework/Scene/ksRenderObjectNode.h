#pragma once

#include "Framework/Scene/ksSceneNode.h"

class CModel;
class CModelInstance;

namespace Kestrom {

// Draws one use of a model: a model instance of its own, updated (its animation
// controllers advanced and applied) and then drawn every frame.
class CRenderObjectNode : public ISceneNode {
 public:
  // The instance takes over one reference to the model.
  CRenderObjectNode(const char* name, CModel* model);
  // Deletes the instance, which gives the model back.
  ~CRenderObjectNode() override;

  void Reset() override {}
  void Render() override;

  CModelInstance* GetRenderObject() const { return m_pRenderObject; }

 protected:
  CModelInstance* m_pRenderObject;
};

}  // namespace Kestrom
