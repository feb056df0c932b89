#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CStr.h"

namespace Kestrom {

class ISceneMaterial;

// The flag values of a scene node. The scene manager draws the nodes that are shown;
// "visible" follows Show and Hide and nothing reads it; a culled node is drawn with
// clockwise triangles culled.
enum ESceneNodeFlags : uint32_t {
  SCENE_NODE_VISIBLE = 1,
  SCENE_NODE_SHOWN = 2,
  SCENE_NODE_CULLED = 4,
};

// Everything that is drawn: a node draws itself in Render, and the material it owns sets the
// render states around that, pass by pass. The scene manager owns the nodes handed to it.
class ISceneNode : public CMemWatch {
 public:
  // Flags visible, shown and culled; a "DefaultMat" default material.
  explicit ISceneNode(const char* name);
  // Deletes the material.
  ~ISceneNode() override;
  ISceneNode(const ISceneNode&) = delete;
  ISceneNode& operator=(const ISceneNode&) = delete;

  // Returns the node's animation to its start.
  virtual void Reset() = 0;
  virtual void Render() = 0;
  // Clear and set visible and shown together; culling stays.
  virtual void Hide();
  virtual void Show();

  // Deletes the current material and takes the new one over.
  void SetMaterial(ISceneMaterial* material);
  ISceneMaterial* GetMaterial() const { return m_pMaterial; }

  CStr m_szName;
  uint32_t m_nFlags;  // ESceneNodeFlags; owners set them directly too

 private:
  ISceneMaterial* m_pMaterial;
};

}  // namespace Kestrom
