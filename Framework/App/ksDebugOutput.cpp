/*
 * Draws or clears every renderer held in the name map; DrawAll resets the world transform first,
 * so renderers never inherit one left by the scene.
 */
#include "Framework/App/ksDebugOutput.h"

#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Render/RenderMatrices.h"

namespace Kestrom::Debug {

void CDebugOutput::AddRenderer(const char* name, IDebugRenderer* renderer) { m_Renderers.Insert(name, renderer); }

void CDebugOutput::DrawAll() {
  SetWorldMatrix(Matrix4::Identity());
  for (auto& entry : m_Renderers) {
    // A disabled renderer keeps its requests but draws none of them.
    if (entry.m_pValue->IsEnabled()) entry.m_pValue->Render(m_nOwnerId);
  }
}

void CDebugOutput::NewFrame() {
  for (auto& entry : m_Renderers) entry.m_pValue->NewFrame();
}

}  // namespace Kestrom::Debug
