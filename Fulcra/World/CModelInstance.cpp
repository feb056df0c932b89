/*
 * Animates and draws one instance of a shared model. PlayAnimation wraps an animator in a
 * controller bound to every node pose the animator attaches to, the offset node included. Update
 * resets those poses, fades the controllers' weights, runs the live ones in list order while
 * forwarding their events, and turns each pose into a matrix. Render sets the instance's world
 * matrix and draws each mesh with its bones' matrices in the slots. The poses belong to the shared
 * model, so one instance's Update and Render must both run before another instance's Update.
 */
#include "Fulcra/World/CModelInstance.h"

#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/Render/CShader.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/World/AnimEventRing.h"
#include "Fulcra/World/CAnimController.h"
#include "Fulcra/World/CAnimator.h"
#include "Fulcra/World/CModelLibrary.h"

namespace {

// Translation by minus the pivot, the rotation, then translation by the position: the node
// turns about its pivot and moves to its place. The pose's scale stays out.
Matrix4 NodeMatrix(const SModelNode& node) {
  // With an identity rotation this is a plain translation by position minus pivot: pivot (1, 2, 0)
  // and position (4, 4, 0) give a translation row of (3, 2, 0).
  Matrix4 matrix = Matrix4::FromQuaternion(node.m_Pose.m_Rotation);
  const Vector4& pivot = node.m_Pivot;
  const Vector3 turned = TransformPoint({-pivot.x, -pivot.y, -pivot.z, 0}, matrix);
  const Vector4& position = node.m_Pose.m_Position;
  matrix.SetRow(3, {turned.x + position.x, turned.y + position.y, turned.z + position.z, 0});
  return matrix;
}

}  // namespace

// The matrix array has one entry per model node plus a last one for the offset node. All entries
// start as identity, so drawing before the first Update uses unmoved bones.
CModelInstance::CModelInstance(CModel* model)
    : m_pModel(model), m_aMatrices(model->m_aNodes.size() + 1, Matrix4::Identity()) {
  m_OffsetNode.m_szName = kOffsetNodeName;
}

CModelInstance::~CModelInstance() {
  // Controllers go first because their bindings point at poses inside the model's nodes, and this
  // release deletes the model when it holds the last reference.
  m_aControllers.clear();
  CModelLibrary::Get()->ReleaseModel(m_pModel);
}

CAnimController* CModelInstance::PlayAnimation(CAnimator* animator, float weightRate, float weight) {
  auto controller = std::make_unique<CAnimController>(animator, weightRate, weight);
  // The count includes the offset node, so an animator with no attachment for some nodes gives
  // fewer bindings than reserved.
  const uint32_t nodeCount = static_cast<uint32_t>(m_pModel->m_aNodes.size()) + 1;  // and the offset node
  animator->ExpectNodes(nodeCount);
  controller->m_aBindings.reserve(nodeCount);
  auto bind = [&](SModelNode& node) {
    // A node the animator doesn't attach to gets no binding, so its pose stays as Update's reset
    // left it.
    if (CAttachedInfo* attachment = animator->CreateAttachment(&node)) {
      controller->m_aBindings.push_back({&node.m_Pose, attachment});
    }
  };
  for (SModelNode& node : m_pModel->m_aNodes) bind(node);
  bind(m_OffsetNode);
  // The context attachment has no node; it belongs to the controller as a whole.
  controller->m_pContext = animator->CreateAttachment(nullptr);
  CAnimController* played = controller.get();
  // New blending controllers go to the head and new additive ones to the tail. Every blending
  // controller therefore runs before any additive one, the newest blend first and additive ones in
  // the order they were played.
  const auto at = animator->m_nBlendMode == CAnimator::kAdditive ? m_aControllers.end() : m_aControllers.begin();
  m_aControllers.insert(at, std::move(controller));
  return played;
}

void CModelInstance::Update() {
  // Poses are reset first because the controllers write onto them. Weights are faded before the
  // controllers are applied so this frame's weights are the ones used. Matrices are composed last,
  // from the finished poses.
  for (SModelNode& node : m_pModel->m_aNodes) node.m_Pose.Reset();
  m_OffsetNode.m_Pose.Reset();
  FadeControllers();
  ApplyControllers();
  ComposeMatrices();
}

// A weight rising past 1 stops there; one that has fallen to 0 ends its controller.
void CModelInstance::FadeControllers() {
  // For example, with a rate of -2, a weight of 0.5 and a step of 0.25, the weight reaches 0 and
  // the controller ends. A rate of 0 with a weight at or below 0 also ends it. Paused controllers
  // neither fade nor end.
  const float step = g_pFrameTimer->GetStep();
  for (auto& controller : m_aControllers) {
    if (!controller->m_bPaused) controller->m_fWeight += controller->m_fWeightRate * step;
  }
  for (auto it = m_aControllers.begin(); it != m_aControllers.end();) {
    CAnimController& controller = **it;
    if (controller.m_bPaused) {
      ++it;
    } else if (controller.m_fWeightRate > 0.0f && controller.m_fWeight > 1.0f) {
      controller.m_fWeight = 1.0f;
      controller.m_fWeightRate = 0.0f;
      ++it;
    } else if (controller.m_fWeightRate <= 0.0f && controller.m_fWeight <= 0.0f) {
      if (m_nKeepFinished) {
        // With keep-finished the controller stays in the list but paused, so ApplyControllers
        // skips it from then on.
        controller.m_bPaused = true;
        ++it;
      } else {
        it = m_aControllers.erase(it);
      }
    } else {
      ++it;
    }
  }
}

// Events of one controller go to the listener before the next controller's turn, or are gone.
void CModelInstance::ApplyControllers() {
  for (auto& controller : m_aControllers) {
    if (controller->m_bPaused) continue;
    controller->Update();
    while (m_pListener && AnimEventRing::Count() > 0) m_pListener->OnAnimEvent(controller.get(), AnimEventRing::Pop());
    // The ring is shared by all controllers, so it is emptied after each one. Every event then
    // reaches the listener with the controller that raised it. Without a listener the events are
    // simply dropped.
    AnimEventRing::Reset();
  }
}

void CModelInstance::ComposeMatrices() {
  const size_t count = m_pModel->m_aNodes.size();
  for (size_t node = 0; node < count; ++node) m_aMatrices[node] = NodeMatrix(m_pModel->m_aNodes[node]);
  // The offset node's matrix is always the last entry, at the model's node count.
  m_aMatrices[count] = NodeMatrix(m_OffsetNode);
}

// Scale first, then the orientation, then the position. A material's set-up runs once for a
// run of meshes that share it.
void CModelInstance::Render() {
  Matrix4 scaled;
  // The world matrix is scale × orientation × translation.
  MatrixMultiply(scaled, Matrix4::Scale(m_Scale.x, m_Scale.y, m_Scale.z), m_Orientation);
  Matrix4 world;
  MatrixMultiply(world, scaled, Matrix4::ScaleTranslate(1, 1, 1, m_Position.x, m_Position.y, m_Position.z));
  SetWorldMatrix(world);
  CShader* current = nullptr;
  for (const SModelMesh& mesh : m_pModel->m_aMeshes) {
    // A mesh skipped for this pass neither sets its bones nor changes the current material. Meshes
    // of one material on either side of it still share a single set-up.
    if (!mesh.m_pMaterial->IsForCurrentPass()) continue;
    for (size_t slot = 0; slot < mesh.m_anBones.size(); ++slot) {
      // Slot i gets the matrix of node m_anBones[i], so a mesh's bone slots follow its ascending
      // node list.
      SetMatrixSlot(static_cast<int>(slot), m_aMatrices[mesh.m_anBones[slot]]);
    }
    // Only a change from the previous drawn mesh's material ends the old set-up. Meshes of one
    // material that are not adjacent in the list pay for a set-up each time.
    if (mesh.m_pMaterial != current) {
      if (current) current->EndRender();
      current = mesh.m_pMaterial;
      current->Render();
    }
    current->DrawGeometry(mesh.m_pGeometry);
  }
  if (current) current->EndRender();
}
