/*
 * Sets up and runs the render module. The constructor publishes the module, creates the scene
 * manager and the camera, gives the camera its field of view and the screen's aspect, and makes it
 * current. Starting builds the "System" layer with a hidden system info node. Stopping deletes
 * that layer, makes the module's camera current again and releases the primitive batches.
 */
#include "Framework/App/ksRenderModule.h"

#include <numbers>

#include "Framework/App/ksSystemInfoNode.h"
#include "Framework/Resources/ResourceTypes/ksResourceFont.h"
#include "Framework/Scene/ks2DMaterial.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/Program/Engine.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CTriangle2D.h"
#include "Fulcra/Render/PrimitiveBatch.h"
#include "Fulcra/Render/ScreenFrame.h"
#include "Fulcra/World/CEffectManager.h"
#include "Fulcra/World/CViewCamera.h"

namespace Kestrom {

namespace {

const float kNear = 0.5f;
const float kFar = 5000.0f;
// pi / 4, which is 45 degrees.
const float kFov = std::numbers::pi_v<float> / 4.0f;
const float kWideScreenAspect = 1.45f;
const char* const kSystemLayer = "System";

}  // namespace

CRenderModule* g_pRenderModule = nullptr;

// The camera draws into the screen frame; a screen of another shape shows more of the world
// around it (ScreenFrame.h), so the camera takes the frame's shape.
void FitCameraToScreen(CViewCamera& camera, int width, int height) {
  // Without a positive height there is no shape to fit, so the camera and the widescreen flag are
  // left as they were.
  if (height <= 0) return;
  const float aspect = ScreenFrameAspectOf(width, height);
  // The flag is rewritten on every fit: an aspect of 1.6 sets it and 1.33 clears it.
  g_Display.m_bWideScreen = aspect >= kWideScreenAspect;
  camera.SetKindAspect(PROJECTION_CUSTOM, aspect);
}

CRenderModule::CRenderModule()
    : IModule("RenderModule", MODULE_RENDER),
      m_pSceneManager(std::make_unique<CSceneManager>()),
      m_pCamera(std::make_unique<CViewCamera>(kNear, kFar)) {
  g_pRenderModule = this;
  // The camera gets its field of view and then the screen's aspect before it is made current, so
  // it is complete from the moment it is in use.
  m_pCamera->SetFov(kFov);
  FitCamera();
  SetCurrentCamera(m_pCamera.get());
}

CRenderModule::~CRenderModule() { g_pRenderModule = nullptr; }

// Null while no render module exists, so callers must check the result.
CSceneManager* GetSceneManager() { return g_pRenderModule ? g_pRenderModule->GetSceneManager() : nullptr; }

void CRenderModule::FitCamera() {
  int width = 0;
  int height = 0;
  // A window takes its client area and full screen takes the desktop. If the query leaves the
  // sizes at 0, FitCameraToScreen does nothing.
  if (g_Display.m_bWindowed) {
    GetWindowClientSize(width, height);
  } else {
    GetDesktopSize(width, height);
  }
  FitCameraToScreen(*m_pCamera, width, height);
}

void CRenderModule::Update() {
  // Nothing advances while there is no effect manager.
  if (CEffectManager* effects = CEffectManager::Get()) effects->UpdateAll(g_pFrameTimer->GetStep());
}

void CRenderModule::OnStart() {
  TriBatch2D_Reserve();
  m_pSceneManager->CreateLayer(kSystemLayer);
  m_pSceneManager->SetCurrentLayer(kSystemLayer);
  // A null font from FindFont leaves the node drawing only its warning panel, not the message box.
  m_pSystemInfoNode = new CSystemInfoNode(FindFont("System"));
  m_pSystemInfoNode->SetMaterial(new C2DMaterial("SystemInfoMat"));
  m_pSceneManager->AddNode(m_pSystemInfoNode, "SystemInfo");
  // The node starts hidden, so a part that wants a message must show it.
  m_pSystemInfoNode->Hide();
  for (const char* line : {"", "more text... ", "even more text... "}) m_pSystemInfoNode->AppendMessageLine(line);
}

void CRenderModule::OnStop() {
  // The layer goes first, and the node pointer is then cleared so the module keeps no pointer into
  // the deleted layer.
  m_pSceneManager->DeleteLayer(kSystemLayer);
  m_pSystemInfoNode = nullptr;
  SetCurrentCamera(m_pCamera.get());
  ReleasePrimitiveBatches();
}

}  // namespace Kestrom
