/*
 * Declares the OpenGL-backed device: a reference-counted object whose private constructor and
 * destructor leave Create as the only way to make one. Setters store state in members and push it
 * to GL, often caching pairs that a single GL call needs together. Draws then use that state, with
 * m_bTargetChanged and m_bShadersChanged marking what must be rebound before the next draw. Each
 * GLResource holds a device reference from construction to destruction, which keeps the device's
 * count above zero while any of its objects exists. Draws from memory are copied into the two
 * stream rings rather than read from a vertex buffer.
 */
#pragma once

// The device over one window's OpenGL context; included only by Platform/Gfx/GL*.cpp.

#include <array>
#include <atomic>
#include <vector>

#include "Platform/Gfx/GLBuffer.h"
#include "Platform/Gfx/GLShader.h"
#include "Platform/Gfx/GLStreamRing.h"
#include "Platform/Gfx/GLVertexDeclaration.h"

struct MOJOSHADER_glContext;

namespace Platform::Gfx {

// Sizes m_aSamplers and bounds the sampler index of SetSamplerState and SetTexture; it also places
// kUploadUnit just past the last sampler unit.
constexpr uint32_t kSamplerCount = 16;
// ApplyStages configures exactly this many texture units, one per stage.
constexpr uint32_t kTextureStageCount = 8;
// SetVertexShaderConstantF accepts a range only if it ends at or before this register: start 250
// with 6 registers passes, but start 250 with 7 fails.
constexpr uint32_t kVertexConstantCount = 256;
constexpr uint32_t kPixelConstantCount = 224;
// Uploads bind textures on a unit that no sampler uses, so they never disturb drawing.
constexpr uint32_t kUploadUnit = kSamplerCount;

class GLDevice final : public Device {
 public:
  static Result Create(PresentParameters* parameters, Device** device);

  uint32_t AddRef() override { return ++m_nReferences; }
  uint32_t Release() override;

  void Lock() override;
  void Unlock() override;

  Result GetDeviceCaps(Caps* caps) override;
  Result TestCooperativeLevel() override;
  Result Reset(PresentParameters* parameters) override;
  Result Present() override;
  void SimulateDeviceLoss() override;
  Result BeginScene() override;
  Result EndScene() override;
  Result Clear(uint32_t flags, Color color, float z, uint32_t stencil) override;
  Result SetViewport(const Viewport& viewport) override;
  Result GetViewport(Viewport* viewport) override;

  Result SetRenderState(RenderStateType state, uint32_t value) override;
  Result SetSamplerState(uint32_t sampler, SamplerStateType type, uint32_t value) override;
  Result SetTextureStageState(uint32_t stage, TextureStageStateType type, uint32_t value) override;
  Result SetTexture(uint32_t sampler, Texture* texture) override;

  Result CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format, Pool pool,
                       Texture** texture) override;
  Result CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool, VertexBuffer** buffer) override;
  Result CreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool, IndexBuffer** buffer) override;
  Result CreateVertexDeclaration(const VertexElement* elements, VertexDeclaration** declaration) override;
  Result CreateVertexShader(const void* code, uint32_t size, VertexShader** shader) override;
  Result CreatePixelShader(const void* code, uint32_t size, PixelShader** shader) override;
  Result CreateDepthStencilSurface(uint32_t width, uint32_t height, Format format, uint32_t multiSampleType,
                                   uint32_t multiSampleQuality, bool discard, Surface** surface) override;

  Result SetVertexDeclaration(VertexDeclaration* declaration) override;
  Result SetFVF(uint32_t fvf) override;
  Result SetVertexShader(VertexShader* shader) override;
  Result SetPixelShader(PixelShader* shader) override;
  Result SetVertexShaderConstantF(uint32_t startRegister, const float* data, uint32_t registerCount) override;
  Result SetPixelShaderConstantF(uint32_t startRegister, const float* data, uint32_t registerCount) override;
  Result SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride) override;

  Result DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) override;
  Result DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices, uint32_t stride) override;
  Result DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t minVertexIndex, uint32_t vertexCount,
                                uint32_t primitiveCount, const void* indices, Format indexFormat, const void* vertices,
                                uint32_t stride) override;

  Result GetBackBuffer(Surface** surface) override;
  Result GetRenderTarget(uint32_t index, Surface** surface) override;
  Result SetRenderTarget(uint32_t index, Surface* surface) override;
  Result GetDepthStencilSurface(Surface** surface) override;
  Result SetDepthStencilSurface(Surface* surface) override;
  Result StretchRect(Surface* source, const Rect* sourceRect, Surface* destination, const Rect* destinationRect,
                     TextureFilter filter) override;
  Result ReadBackBuffer(void* pixels, uint32_t pitch) override;
  Result ReadRenderTarget(Surface* surface, void* pixels, uint32_t pitch) override;

  // For the device's objects, under the device lock.
  void Forget(const Object* object);
  // Adds a signed change to an unsigned counter, so passing -1 takes one away by wraparound.
  void CountDefaultPoolObject(int change) { m_nDefaultPoolObjects += change; }
  void BindForUpload(GLuint texture);
  uint32_t GetMaxTextureSize() const { return m_nMaxTextureSize; }
  uint32_t GetMaxSamples() const;
  GLSurface* GetWindow() const { return m_pWindow; }
  void PaintBlack();

 private:
  // Holds one value per texture stage state type, indexed by the type itself; SetTextureStageState
  // only writes types from TSS_COLOROP to TSS_ALPHAARG2.
  struct Stage {
    uint32_t m_aValues[TSS_ALPHAARG2 + 1];
  };
  // m_nName is the GL sampler object that SetSamplerState configures; both filters are kept
  // because ApplySamplerFilters merges them into one GL minification filter.
  struct Sampler {
    GLuint m_nName;
    uint32_t m_nMinFilter;
    uint32_t m_nMipFilter;
  };
  // What a draw reads its vertices from.
  struct VertexSource {
    GLuint m_nBuffer;
    uint32_t m_nOffset;
    uint32_t m_nStride;
  };

  explicit GLDevice(GLSurface* window) : m_pWindow(window) {}
  ~GLDevice();

  Result Initialise(PresentParameters* parameters);
  void CreateSharedObjects();
  void DeleteSharedObjects();
  Result CreateBackBuffer(PresentParameters* parameters);
  void DeleteBackBuffer();
  void ApplyDefaultStates();

  void ApplyWriteMasks();
  void ApplySamplerFilters(const Sampler& sampler);
  void ApplyStages();

  void BindTarget();
  void AttachImages(GLenum binding, GLuint framebuffer, const GLImage* color, const GLImage* depth);
  const GLImage& ResolvedBackBuffer();
  void ResetViewportTo(const GLImage& image);

  // An indexed draw reads its indices from the stream of indices, from the first on.
  Result Draw(GLenum mode, const VertexSource& source, uint32_t first, uint32_t vertexCount, bool indexed);
  bool BindShaders();
  const std::vector<VertexElement>& Layout() const;
  // True when the vertices up to vertexEnd lie inside a buffer of bufferSize bytes, with the last
  // vertex spanning only the layout's bytes.
  bool FitsBuffer(uint64_t vertexEnd, const VertexSource& source, uint32_t bufferSize) const;

  std::atomic<uint32_t> m_nReferences{1};
  GLSurface* m_pWindow;
  MOJOSHADER_glContext* m_pShaderContext = nullptr;
  uint32_t m_nMaxTextureSize = 0;
  uint32_t m_nDefaultPoolObjects = 0;
  bool m_bLost = false;
  bool m_bInScene = false;

  // Drawing goes to a back buffer of our own, shown by Present: any size and sample count,
  // and the top row first in memory like every other surface of the device.
  GLRenderSurface m_backBuffer{this};
  GLRenderSurface m_autoDepthStencil{this};
  // Chooses whether ApplyDefaultStates binds m_autoDepthStencil and turns depth testing on.
  bool m_bAutoDepthStencil = false;
  GLImage m_resolveImage{};  // single-sample copy of a multisampled back buffer
  GLuint m_nDrawFramebuffer = 0;
  GLuint m_nReadFramebuffer = 0;
  GLuint m_nCopyFramebuffer = 0;
  GLuint m_nVertexArray = 0;
  // Draws from memory go through these.
  GLStreamRing m_streamVertices{GL_ARRAY_BUFFER};
  GLStreamRing m_streamIndices{GL_ELEMENT_ARRAY_BUFFER};

  // These are the targets a draw writes to; m_bTargetChanged is raised whenever they are reset,
  // marking them for rebinding.
  GLRenderSurface* m_pRenderTarget = &m_backBuffer;
  GLRenderSurface* m_pDepthStencil = nullptr;
  bool m_bTargetChanged = true;
  Viewport m_viewport{};

  // These six mirror GL state that is set in pairs: glBlendFunc takes both factors, glAlphaFunc
  // takes the function and the reference, and ApplyWriteMasks sets the colour and depth masks
  // together. Setting one half therefore needs the stored other half.
  uint32_t m_nSrcBlend = BLEND_ONE;
  uint32_t m_nDestBlend = BLEND_ZERO;
  uint32_t m_nAlphaFunc = CMP_ALWAYS;
  uint32_t m_nAlphaRef = 0;
  uint32_t m_nColorWrite = 0xF;
  bool m_bDepthWrite = true;
  std::array<Sampler, kSamplerCount> m_aSamplers{};
  std::array<Stage, kTextureStageCount> m_aStages{};

  // Layout prefers the declaration and otherwise uses the FVF elements. A declaration clears the
  // FVF elements and a nonzero FVF drops the declaration; when both are empty, every draw fails.
  const GLVertexDeclaration* m_pDeclaration = nullptr;
  std::vector<VertexElement> m_fvfElements;
  const GLVertexShader* m_pVertexShader = nullptr;
  const GLPixelShader* m_pPixelShader = nullptr;
  // Raised by SetVertexShader and SetPixelShader; BindShaders lowers it only once MojoShader
  // reports exactly the requested pair bound.
  bool m_bShadersChanged = true;
  // Stream 0 as set by SetStreamSource; draws from memory null the buffer, and no reference is
  // taken on it.
  const GLVertexBuffer* m_pStreamBuffer = nullptr;
  uint32_t m_nStreamOffset = 0;
  uint32_t m_nStreamStride = 0;
};

// Each resource holds a device reference for its whole lifetime, keeping the device's count above
// zero while the resource exists.
template <class Interface>
GLResource<Interface>::GLResource(GLDevice* device) : m_pDevice(device) {
  m_pDevice->AddRef();
}

template <class Interface>
GLResource<Interface>::~GLResource() {
  m_pDevice->Release();
}

}  // namespace Platform::Gfx
