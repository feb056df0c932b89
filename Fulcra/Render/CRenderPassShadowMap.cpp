/*
 * Renders a depth pass from a light's camera into a square texture with its own depth surface,
 * keeping all its state in the global g_ShadowMap. The constructor makes the texture and depth
 * surface, and the destructor frees them. Begin saves the current camera, render target and depth
 * surface, switches to the light's camera, records its view-projection as m_LightMatrix and clears
 * the redirected target. End puts the saved target, depth surface and camera back, so each Begin
 * must be followed by End before another Begin.
 */
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CResource_ZBuffer.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/RenderPass.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/Render/TextureRecord.h"
#include "Fulcra/World/CViewCamera.h"

using namespace Platform::Gfx;

namespace {

const Color kClearWhite = 0xFFFFFFFF;

// A null camera is still made current; only Apply is skipped.
void MakeCurrent(CViewCamera* camera) {
  SetCurrentCamera(camera);
  if (camera) camera->Apply();
}

void ReleaseSurface(Surface*& surface) {
  if (surface) surface->Release();
  surface = nullptr;
}

}  // namespace

CRenderPassShadowMap::CRenderPassShadowMap(int32_t size, CViewCamera* lightCamera) : CRenderPass("ShadowMap") {
  g_ShadowMap.m_pTexture = g_pTextureManager->CreateRenderTarget("ShadowMap", size, size);
  g_ShadowMap.m_pDepthStencil = CreateDepthSurfaceResource(size, size);
  g_ShadowMap.m_pLightCamera = lightCamera;
}

CRenderPassShadowMap::~CRenderPassShadowMap() {
  g_pTextureManager->Release(g_ShadowMap.m_pTexture);
  g_ShadowMap.m_pTexture = nullptr;
  DeleteDeviceResource(g_ShadowMap.m_pDepthStencil);
  g_ShadowMap.m_pDepthStencil = nullptr;
  g_ShadowMap.m_pLightCamera = nullptr;
}

void CRenderPassShadowMap::Begin() {
  g_ShadowMap.m_pSavedCamera = GetCurrentCamera();
  MakeCurrent(g_ShadowMap.m_pLightCamera);
  g_ShadowMap.m_LightMatrix = GetViewProjection();

  AlphaTestOn();
  BlendOff();
  DepthTestOn();
  SetDepthFunc(CMP_LESS);
  DepthWriteOn();
  CullOff();

  g_ShadowMap.m_SavedRenderTarget = RedirectRenderTarget(g_ShadowMap.m_pTexture);
  // On failure nothing is saved, and End then sets a null depth surface.
  if (g_pDevice->GetDepthStencilSurface(&g_ShadowMap.m_pSavedDepthStencil) != Result::Ok) {
    g_ShadowMap.m_pSavedDepthStencil = nullptr;
  }
  g_pDevice->SetDepthStencilSurface(g_ShadowMap.m_pDepthStencil->GetObject());
  g_pDevice->Clear(CLEAR_TARGET | CLEAR_ZBUFFER, kClearWhite, 1.0f, 0);
}

void CRenderPassShadowMap::End() {
  g_pDevice->SetDepthStencilSurface(g_ShadowMap.m_pSavedDepthStencil);
  RestoreRenderTarget(g_ShadowMap.m_SavedRenderTarget);
  ReleaseSurface(g_ShadowMap.m_pSavedDepthStencil);
  g_pDevice->Clear(CLEAR_ZBUFFER, 0, 1.0f, 0);
  CullOn();
  MakeCurrent(g_ShadowMap.m_pSavedCamera);
  g_ShadowMap.m_pSavedCamera = nullptr;
}
