#include "Framework/App/ksRenderModule.h"

#include <numbers>

#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/Program/Engine.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CTriangle2D.h"
#include "Fulcra/Render/PrimitiveBatch.h"
#include "Fulcra/World/CEffectManager.h"
#include "Fulcra/World/CViewCamera.h"

namespace Kestrom {

namespace {

const float kNear = 0.5f;
const float kFar = 5000.0f;
const float kFov = std::numbers::pi_v<float> / 4.0f;
const float kWideScreenAspect = 1.45f;

}  // namespace

CRenderModule* g_pRenderModule = nullptr;

void FitCameraToScreen(CViewCamera& camera, int width, int height) {
  if (height <= 0) return;
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  g_Display.m_bWideScreen = aspect >= kWideScreenAspect;
  camera.SetKindAspect(PROJECTION_CUSTOM, aspect);
}

CRenderModule::CRenderModule()
    : IModule("RenderModule", MODULE_RENDER), m_pCamera(std::make_unique<CViewCamera>(kNear, kFar)) {
  g_pRenderModule = this;
  m_pCamera->SetFov(kFov);
  FitCamera();
  SetCurrentCamera(m_pCamera.get());
}

CRenderModule::~CRenderModule() { g_pRenderModule = nullptr; }

void CRenderModule::FitCamera() {
  int width = 0;
  int height = 0;
  if (g_Display.m_bWindowed) {
    GetWindowClientSize(width, height);
  } else {
    GetDesktopSize(width, height);
  }
  FitCameraToScreen(*m_pCamera, width, height);
}

void CRenderModule::Update() {
  if (CEffectManager* effects = CEffectManager::Get()) effects->UpdateAll(g_pFrameTimer->GetStep());
}

void CRenderModule::OnStart() { TriBatch2D_Reserve(); }

void CRenderModule::OnStop() {
  SetCurrentCamera(m_pCamera.get());
  ReleasePrimitiveBatches();
}

}  // namespace Kestrom
