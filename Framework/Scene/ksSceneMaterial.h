#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CStr.h"

namespace Kestrom {

class ISceneNode;

// The render states around a node's drawing, pass by pass. Every frame the scene manager
// calls Prepare for each node it draws before it draws any, then for each pass SetupPass,
// DrawNode and FinishPass. Main thread only.
class ISceneMaterial : public CMemWatch {
 public:
  // One pass, none running.
  explicit ISceneMaterial(const char* name);
  ISceneMaterial(const ISceneMaterial&) = delete;
  ISceneMaterial& operator=(const ISceneMaterial&) = delete;

  virtual void Prepare(ISceneNode* node);
  // Draws the node (its Render).
  virtual void DrawNode(int32_t pass, ISceneNode* node);
  virtual void BeginPass(int32_t pass, ISceneNode* node) = 0;
  virtual void EndPass(int32_t pass, ISceneNode* node) = 0;

  // Makes the pass current, culls clockwise triangles when the node is culled (else none),
  // makes the identity the world transform, applies the current camera again so that its
  // matrices take it up (when there is a camera), then begins the pass.
  void SetupPass(int32_t pass, ISceneNode* node);
  // Ends the pass; none is current after it.
  void FinishPass(int32_t pass, ISceneNode* node);

  CStr m_szName;
  int32_t m_nPassCount;
  int32_t m_nCurrentPass;  // -1 while no pass runs

 protected:
  // What every pass sets up for its node: culling as the node asks, the identity world
  // transform, and the current camera applied again.
  static void ApplyNodeStates(const ISceneNode* node);
};

}  // namespace Kestrom
