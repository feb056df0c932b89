/*
 * Draws a terrain through the shader manager: sets the world matrix from the terrain's scale and
 * position, queues the draws of every part whose box the current camera sees, then renders the
 * collection sorted. Without a current camera it asserts and draws nothing.
 */
#include "Fulcra/Core/Error.h"
#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Render/CShaderManager.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/Terrain.h"
#include "Fulcra/World/CViewCamera.h"

void RenderTerrain(STerrain& terrain) {
  CViewCamera* camera = GetCurrentCamera();
  if (!camera) {
    ASSERT(false, "a terrain is drawn without a current camera");
    return;
  }
  const Vector4& scale = terrain.m_Scale;
  const Vector4& position = terrain.m_Position;
  SetWorldMatrix(Matrix4::ScaleTranslate(scale.x, scale.y, scale.z, position.x, position.y, position.z));
  CShaderManager& manager = *CShaderManager::Get();
  // CollectionInit comes before queueing and RenderSortedCollection after it; a part outside the
  // view queues none of its draws.
  manager.CollectionInit();
  for (STerrainPart& part : terrain.m_Parts) {
    if (!camera->IsBoxVisible(part.m_Min, part.m_Max)) continue;
    for (STerrainDraw& draw : part.m_Draws) manager.Queue(draw.m_pShader, draw.m_pGeometry);
  }
  manager.RenderSortedCollection();
}
