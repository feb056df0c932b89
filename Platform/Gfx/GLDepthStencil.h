#pragma once

#include "Platform/Gfx/GLResource.h"

namespace Platform::Gfx {

// A depth-stencil buffer made apart from the back buffer; the engine holds it by its surface.
class GLDepthStencil final : public GLResource<Object> {
 public:
  static Result Create(GLDevice* device, uint32_t width, uint32_t height, Format format, uint32_t multiSampleType,
                       Surface** surface);

 private:
  explicit GLDepthStencil(GLDevice* device);
  ~GLDepthStencil() override;

  GLRenderSurface m_surface{this};
};

// Sample count of a multisample type: 0 and 1 mean none.
inline uint32_t SampleCount(uint32_t multiSampleType) { return multiSampleType < 2 ? 0 : multiSampleType; }

// Storage for a back buffer or depth-stencil buffer; NotAvailable when the driver can't give
// that many samples.
Result CreateRenderbuffer(GLDevice* device, Format format, uint32_t usage, uint32_t multiSampleType, uint32_t width,
                          uint32_t height, GLImage* image);

}  // namespace Platform::Gfx
