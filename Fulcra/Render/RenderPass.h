#pragma once

// Render passes: named stages of a frame that redirect drawing, such as the shadow-map pass
// that draws the shadow casters from the light into a texture. At most one pass is active;
// with none, every material draws normally.

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Render/TextureRecord.h"

class CResource_ZBuffer;
class CViewCamera;
namespace Platform::Gfx {
class Surface;
}

class CRenderPass : public CMemWatch {
 public:
  explicit CRenderPass(const char* name);
  // Unregisters the pass: a pass that was never registered is fatal.
  ~CRenderPass() override;
  CRenderPass(const CRenderPass&) = delete;
  CRenderPass& operator=(const CRenderPass&) = delete;

  virtual void Begin() = 0;
  virtual void End() = 0;
  const char* GetName() const { return m_szName; }

 private:
  char* m_szName;
};

void RegisterPass(CRenderPass* pass);
// Removes the pass registered under the pass's name (letter case aside), the last one taking
// its place; fatal when there is none.
void UnregisterPass(CRenderPass* pass);
// The pass registered under that name, letter case aside, or none.
CRenderPass* FindPass(const char* name);
// The pass registered as "ShadowMap", or none.
CRenderPass* FindShadowMapPass();
uint32_t GetRegisteredPassCount();
CRenderPass* GetRegisteredPass(uint32_t index);

// The active pass, or none.
CRenderPass* GetActivePass();
// Makes the pass active and begins it; ends the active pass and leaves none active.
void BeginPass(CRenderPass* pass);
void EndPass();

// The shadow map (none until a shadow pass makes it) and the light's view-projection, which the
// shadow-receiving materials read; the light's camera; and what the pass puts back at its end.
struct SShadowMap {
  TextureRecord* m_pTexture = nullptr;
  Matrix4 m_LightMatrix = Matrix4::Identity();
  CResource_ZBuffer* m_pDepthStencil = nullptr;
  CViewCamera* m_pLightCamera = nullptr;
  CViewCamera* m_pSavedCamera = nullptr;
  SSavedRenderTarget m_SavedRenderTarget = {nullptr, {}};
  Platform::Gfx::Surface* m_pSavedDepthStencil = nullptr;
};
extern SShadowMap g_ShadowMap;

// Draws the shadow casters as the light sees them into the shadow map: depth-tested, unculled,
// over white. Registered under "ShadowMap" by whoever makes it.
class CRenderPassShadowMap : public CRenderPass {
 public:
  // A size x size shadow map and its depth-stencil surface; the light's camera stays the caller's.
  CRenderPassShadowMap(int32_t size, CViewCamera* lightCamera);
  // Releases the shadow map and deletes its depth-stencil surface.
  ~CRenderPassShadowMap() override;

  // Makes the light's camera current and redirects drawing into the shadow map.
  void Begin() override;
  // Draws on the saved target again, with the saved camera.
  void End() override;
};

struct SFloatSetting {
  const char* m_szText;
  float* m_pDestination;
};
// Stores the decimal value of the text in the destination.
void ParseFloatSetting(const SFloatSetting& setting);
