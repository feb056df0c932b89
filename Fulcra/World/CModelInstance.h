#pragma once

// One placed, animated and drawable use of a shared model. It plays any number of animators
// through controllers, composes their poses into one matrix per node each update, hands the
// animation events to a listener, and draws the model's meshes with those matrices as bone
// palettes. An extra node named "$OFFSET$" lets an animation move the whole model. The model's
// node poses are scratch that every update rewrites: update and draw one instance before the
// next is updated. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Math/Vector4.h"
#include "Fulcra/World/CModel.h"

class CAnimController;
class CAnimator;

class IAnimEventListener {
 public:
  virtual ~IAnimEventListener() = default;
  // An event of the controller's animation has been reached.
  virtual void OnAnimEvent(CAnimController* controller, uint32_t id) = 0;
};

class CModelInstance : public CMemWatch {
 public:
  static constexpr const char* kOffsetNodeName = "$OFFSET$";

  // Takes over one reference to the model, which the instance gives back to the model library.
  explicit CModelInstance(CModel* model);
  ~CModelInstance() override;
  CModelInstance(const CModelInstance&) = delete;
  CModelInstance& operator=(const CModelInstance&) = delete;

  // A new controller playing the animator from now, its weight fading by the rate per
  // second. Blending controllers are applied before additive ones.
  CAnimController* PlayAnimation(CAnimator* animator, float weightRate, float weight);
  // Once a frame, before drawing: fades the controllers (those faded out end, or pause with
  // keep-finished), applies them, hands their events to the listener and composes the node
  // matrices.
  void Update();
  // Draws the meshes of the model whose materials draw in the current pass, at the instance's
  // place.
  void Render();

  void SetKeepFinished(int32_t keepFinished) { m_nKeepFinished = keepFinished; }
  void SetListener(IAnimEventListener* listener) { m_pListener = listener; }

  CModel* GetModel() const { return m_pModel; }
  SModelNode& GetOffsetNode() { return m_OffsetNode; }
  // One per model node, then the offset node's.
  const Matrix4& GetNodeMatrix(uint32_t index) const { return m_aMatrices[index]; }
  const std::vector<std::unique_ptr<CAnimController>>& GetControllers() const { return m_aControllers; }

  uint8_t m_nFlags = 0;
  Vector4 m_Position;
  Vector4 m_Scale = {1, 1, 1, 0};
  Matrix4 m_Orientation = Matrix4::Identity();

 private:
  void FadeControllers();
  void ApplyControllers();
  void ComposeMatrices();

  CModel* m_pModel;
  SModelNode m_OffsetNode;
  std::vector<Matrix4> m_aMatrices;
  IAnimEventListener* m_pListener = nullptr;
  int32_t m_nKeepFinished = 0;
  std::vector<std::unique_ptr<CAnimController>> m_aControllers;  // the head first
};
