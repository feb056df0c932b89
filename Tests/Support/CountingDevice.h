/*
 * Wraps the device given at construction and passes every Device call on to it unchanged,
 * returning the inner result. A few calls also update public counters and records that tests read
 * directly. Shader sets, vertex constant uploads and the three draw kinds each bump their own
 * counter, and every draw overwrites the last primitive type and count. Sampler states are
 * mirrored into a map as they are set, and only DrawPrimitive copies that map into the at-draw
 * snapshot. Nothing resets the counters, so a test compares values before and after a step, or
 * builds a fresh wrapper.
 */
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "Platform/Gfx/Device.h"

namespace TestSupport {

// Stands in front of a real device, passing every call on, and counts the calls that show
// what the engine's draw set-up sent: shaders, transform uploads and draws; it also keeps
// the sampler states as they stood at the last draw.
class CountingDevice : public Platform::Gfx::Device {
 public:
  // The inner device is held as a plain pointer and no reference is taken. The defaulted
  // destructor leaves it alone. Every forwarding call dereferences it, so it must be non-null and
  // must outlive the wrapper.
  explicit CountingDevice(Platform::Gfx::Device* inner) : m_pInner(inner) {}
  ~CountingDevice() override = default;

  // Counts every SetVertexShader call, including ones that pass null or repeat the current shader.
  // The count shows calls sent, not changes of shader.
  uint32_t m_nVertexShaderSets = 0;
  // Counted the same way as vertex shader sets: once per call, whatever shader is passed.
  uint32_t m_nPixelShaderSets = 0;
  // Counts only SetVertexShaderConstantF calls, once per call whatever the register count. Pixel
  // constant uploads are not counted.
  uint32_t m_nConstantUploads = 0;
  uint32_t m_nDraws = 0;             // DrawPrimitive
  uint32_t m_nUserDraws = 0;         // DrawPrimitiveUP
  uint32_t m_nIndexedUserDraws = 0;  // DrawIndexedPrimitiveUP
  // Overwritten by each of the three draw kinds, so it holds the count of whichever draw came
  // last.
  uint32_t m_nLastPrimitiveCount = 0;
  // Summed over DrawIndexedPrimitiveUP calls alone. For example, indexed draws of 10 and then 4
  // triangles leave 14 here and 4 in m_nLastPrimitiveCount.
  uint32_t m_nIndexedPrimitiveTotal = 0;
  // Stays PT_POINTLIST until the first draw of any kind. Use the draw counters to tell "no draw
  // yet" from "a point list was drawn".
  Platform::Gfx::PrimitiveType m_eLastPrimitiveType = Platform::Gfx::PT_POINTLIST;
  using SamplerStates = std::map<std::pair<uint32_t, Platform::Gfx::SamplerStateType>, uint32_t>;
  // A later set of the same sampler and state replaces the earlier value. States never set have no
  // key at all, rather than a default value.
  SamplerStates m_SamplerStates;        // by (sampler, state), as set so far
  // Copied whole on each DrawPrimitive only. User-pointer draws leave it as it was, and before the
  // first DrawPrimitive it is empty.
  SamplerStates m_SamplerStatesAtDraw;  // as they stood at the last DrawPrimitive

  // Reference counting belongs to the inner device. The wrapper keeps no count of its own.
  uint32_t AddRef() override { return m_pInner->AddRef(); }
  uint32_t Release() override { return m_pInner->Release(); }
  void Lock() override { m_pInner->Lock(); }
  void Unlock() override { m_pInner->Unlock(); }
  Platform::Gfx::Result GetDeviceCaps(Platform::Gfx::Caps* caps) override { return m_pInner->GetDeviceCaps(caps); }
  Platform::Gfx::Result TestCooperativeLevel() override { return m_pInner->TestCooperativeLevel(); }
  // Passed on as is. A reset clears none of the counters or recorded sampler states held here.
  Platform::Gfx::Result Reset(Platform::Gfx::PresentParameters* parameters) override {
    return m_pInner->Reset(parameters);
  }
  Platform::Gfx::Result Present() override { return m_pInner->Present(); }
  void SimulateDeviceLoss() override { m_pInner->SimulateDeviceLoss(); }
  Platform::Gfx::Result BeginScene() override { return m_pInner->BeginScene(); }
  Platform::Gfx::Result EndScene() override { return m_pInner->EndScene(); }
  Platform::Gfx::Result Clear(uint32_t flags, Platform::Gfx::Color color, float z, uint32_t stencil) override {
    return m_pInner->Clear(flags, color, z, stencil);
  }
  Platform::Gfx::Result SetViewport(const Platform::Gfx::Viewport& viewport) override {
    return m_pInner->SetViewport(viewport);
  }
  Platform::Gfx::Result GetViewport(Platform::Gfx::Viewport* viewport) override {
    return m_pInner->GetViewport(viewport);
  }
  Platform::Gfx::Result SetRenderState(Platform::Gfx::RenderStateType state, uint32_t value) override {
    return m_pInner->SetRenderState(state, value);
  }
  Platform::Gfx::Result SetSamplerState(uint32_t sampler, Platform::Gfx::SamplerStateType type,
                                        uint32_t value) override {
    // Recorded before forwarding and whatever the inner device returns, so a value the device
    // rejects still shows in the map.
    m_SamplerStates[{sampler, type}] = value;
    return m_pInner->SetSamplerState(sampler, type, value);
  }
  Platform::Gfx::Result SetTextureStageState(uint32_t stage, Platform::Gfx::TextureStageStateType type,
                                             uint32_t value) override {
    return m_pInner->SetTextureStageState(stage, type, value);
  }
  // Texture binds are neither counted nor recorded. Of the sampling set-up, only sampler states
  // are mirrored.
  Platform::Gfx::Result SetTexture(uint32_t sampler, Platform::Gfx::Texture* texture) override {
    return m_pInner->SetTexture(sampler, texture);
  }
  Platform::Gfx::Result CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                      Platform::Gfx::Format format, Platform::Gfx::Pool pool,
                                      Platform::Gfx::Texture** texture) override {
    return m_pInner->CreateTexture(width, height, levels, usage, format, pool, texture);
  }
  Platform::Gfx::Result CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Platform::Gfx::Pool pool,
                                           Platform::Gfx::VertexBuffer** buffer) override {
    return m_pInner->CreateVertexBuffer(length, usage, fvf, pool, buffer);
  }
  Platform::Gfx::Result CreateIndexBuffer(uint32_t length, uint32_t usage, Platform::Gfx::Format format,
                                          Platform::Gfx::Pool pool, Platform::Gfx::IndexBuffer** buffer) override {
    return m_pInner->CreateIndexBuffer(length, usage, format, pool, buffer);
  }
  Platform::Gfx::Result CreateVertexDeclaration(const Platform::Gfx::VertexElement* elements,
                                                Platform::Gfx::VertexDeclaration** declaration) override {
    return m_pInner->CreateVertexDeclaration(elements, declaration);
  }
  Platform::Gfx::Result CreateVertexShader(const void* code, uint32_t size,
                                           Platform::Gfx::VertexShader** shader) override {
    return m_pInner->CreateVertexShader(code, size, shader);
  }
  Platform::Gfx::Result CreatePixelShader(const void* code, uint32_t size,
                                          Platform::Gfx::PixelShader** shader) override {
    return m_pInner->CreatePixelShader(code, size, shader);
  }
  Platform::Gfx::Result CreateDepthStencilSurface(uint32_t width, uint32_t height, Platform::Gfx::Format format,
                                                  uint32_t multiSampleType, uint32_t multiSampleQuality, bool discard,
                                                  Platform::Gfx::Surface** surface) override {
    return m_pInner->CreateDepthStencilSurface(width, height, format, multiSampleType, multiSampleQuality, discard,
                                               surface);
  }
  Platform::Gfx::Result SetVertexDeclaration(Platform::Gfx::VertexDeclaration* declaration) override {
    return m_pInner->SetVertexDeclaration(declaration);
  }
  Platform::Gfx::Result SetFVF(uint32_t fvf) override { return m_pInner->SetFVF(fvf); }
  Platform::Gfx::Result SetVertexShader(Platform::Gfx::VertexShader* shader) override {
    ++m_nVertexShaderSets;
    return m_pInner->SetVertexShader(shader);
  }
  Platform::Gfx::Result SetPixelShader(Platform::Gfx::PixelShader* shader) override {
    ++m_nPixelShaderSets;
    return m_pInner->SetPixelShader(shader);
  }
  Platform::Gfx::Result SetVertexShaderConstantF(uint32_t startRegister, const float* data,
                                                 uint32_t registerCount) override {
    ++m_nConstantUploads;
    return m_pInner->SetVertexShaderConstantF(startRegister, data, registerCount);
  }
  Platform::Gfx::Result SetPixelShaderConstantF(uint32_t startRegister, const float* data,
                                                uint32_t registerCount) override {
    return m_pInner->SetPixelShaderConstantF(startRegister, data, registerCount);
  }
  Platform::Gfx::Result SetStreamSource(uint32_t stream, Platform::Gfx::VertexBuffer* buffer, uint32_t offset,
                                        uint32_t stride) override {
    return m_pInner->SetStreamSource(stream, buffer, offset, stride);
  }
  Platform::Gfx::Result DrawPrimitive(Platform::Gfx::PrimitiveType type, uint32_t startVertex,
                                      uint32_t primitiveCount) override {
    ++m_nDraws;
    // The snapshot is taken before the draw is forwarded. It is the state the draw was issued
    // with, even if the inner call then fails.
    m_SamplerStatesAtDraw = m_SamplerStates;
    m_eLastPrimitiveType = type;
    m_nLastPrimitiveCount = primitiveCount;
    return m_pInner->DrawPrimitive(type, startVertex, primitiveCount);
  }
  Platform::Gfx::Result DrawPrimitiveUP(Platform::Gfx::PrimitiveType type, uint32_t primitiveCount,
                                        const void* vertices, uint32_t stride) override {
    // Counted apart from m_nDraws and takes no sampler snapshot. A test reading
    // m_SamplerStatesAtDraw after only user-pointer draws sees an earlier state.
    ++m_nUserDraws;
    m_eLastPrimitiveType = type;
    m_nLastPrimitiveCount = primitiveCount;
    return m_pInner->DrawPrimitiveUP(type, primitiveCount, vertices, stride);
  }
  Platform::Gfx::Result DrawIndexedPrimitiveUP(Platform::Gfx::PrimitiveType type, uint32_t minVertexIndex,
                                               uint32_t vertexCount, uint32_t primitiveCount, const void* indices,
                                               Platform::Gfx::Format indexFormat, const void* vertices,
                                               uint32_t stride) override {
    ++m_nIndexedUserDraws;
    // Added before forwarding, so draws the inner device fails on are included in the total.
    m_nIndexedPrimitiveTotal += primitiveCount;
    m_eLastPrimitiveType = type;
    m_nLastPrimitiveCount = primitiveCount;
    return m_pInner->DrawIndexedPrimitiveUP(type, minVertexIndex, vertexCount, primitiveCount, indices, indexFormat,
                                            vertices, stride);
  }
  Platform::Gfx::Result GetBackBuffer(Platform::Gfx::Surface** surface) override {
    return m_pInner->GetBackBuffer(surface);
  }
  Platform::Gfx::Result GetRenderTarget(uint32_t index, Platform::Gfx::Surface** surface) override {
    return m_pInner->GetRenderTarget(index, surface);
  }
  Platform::Gfx::Result SetRenderTarget(uint32_t index, Platform::Gfx::Surface* surface) override {
    return m_pInner->SetRenderTarget(index, surface);
  }
  Platform::Gfx::Result GetDepthStencilSurface(Platform::Gfx::Surface** surface) override {
    return m_pInner->GetDepthStencilSurface(surface);
  }
  Platform::Gfx::Result SetDepthStencilSurface(Platform::Gfx::Surface* surface) override {
    return m_pInner->SetDepthStencilSurface(surface);
  }
  Platform::Gfx::Result StretchRect(Platform::Gfx::Surface* source, const Platform::Gfx::Rect* sourceRect,
                                    Platform::Gfx::Surface* destination, const Platform::Gfx::Rect* destinationRect,
                                    Platform::Gfx::TextureFilter filter) override {
    return m_pInner->StretchRect(source, sourceRect, destination, destinationRect, filter);
  }
  Platform::Gfx::Result ReadBackBuffer(void* pixels, uint32_t pitch) override {
    return m_pInner->ReadBackBuffer(pixels, pitch);
  }
  Platform::Gfx::Result ReadRenderTarget(Platform::Gfx::Surface* surface, void* pixels, uint32_t pitch) override {
    return m_pInner->ReadRenderTarget(surface, pixels, pitch);
  }

 private:
  Platform::Gfx::Device* m_pInner;
};

}  // namespace TestSupport
