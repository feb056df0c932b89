/*
 * Keeps the device's framebuffers pointed at the right images and copies or reads pixels between
 * render surfaces. SetRenderTarget and SetDepthStencilSurface only record the chosen surfaces and
 * raise m_bTargetChanged, and BindTarget attaches them to the draw framebuffer the next time it
 * runs. Copies and reads bind the read and copy framebuffers through AttachImages, which moves the
 * bindings away from the draw framebuffer, so each of them raises m_bTargetChanged again to force
 * the next BindTarget to rebind. A multisampled back buffer is first resolved into m_resolveImage
 * by a blit before it is copied or read.
 */
#include "Platform/Gfx/GLDevice.h"
#include "Platform/Gfx/GLTexture.h"

namespace Platform::Gfx {

namespace {

// A texture image is attached by its level 0. Anything else, including null, goes through the
// renderbuffer path, and a null image passes name 0, which detaches that attachment point.
void Attach(GLenum framebuffer, GLenum attachment, const GLImage* image) {
  if (image && image->m_eTarget == GL_TEXTURE_2D) {
    glFramebufferTexture2D(framebuffer, attachment, GL_TEXTURE_2D, image->m_nName, 0);
  } else {
    glFramebufferRenderbuffer(framebuffer, attachment, GL_RENDERBUFFER, image ? image->m_nName : 0);
  }
}

}  // namespace

// Binds the framebuffer to the given binding point, then attaches colour and the combined
// depth-stencil. A null depth clears any depth attachment left by an earlier use.
void GLDevice::AttachImages(GLenum binding, GLuint framebuffer, const GLImage* color, const GLImage* depth) {
  glBindFramebuffer(binding, framebuffer);
  Attach(binding, GL_COLOR_ATTACHMENT0, color);
  Attach(binding, GL_DEPTH_STENCIL_ATTACHMENT, depth);
}

void GLDevice::BindTarget() {
  // Skipped while nothing has changed since the last bind; each path in this file that rebinds a
  // framebuffer raises the flag again.
  if (!m_bTargetChanged) return;
  AttachImages(GL_FRAMEBUFFER, m_nDrawFramebuffer, &m_pRenderTarget->GetImage(),
               m_pDepthStencil ? &m_pDepthStencil->GetImage() : nullptr);
  m_bTargetChanged = false;
}

const GLImage& GLDevice::ResolvedBackBuffer() {
  const GLImage& image = m_backBuffer.GetImage();
  // A single-sampled back buffer is returned as is. A multisampled one can't be scaled or read
  // directly, so it is resolved first.
  if (image.m_desc.m_nMultiSampleType == 0) return image;
  const GLint width = static_cast<GLint>(image.m_desc.m_nWidth);
  const GLint height = static_cast<GLint>(image.m_desc.m_nHeight);
  AttachImages(GL_READ_FRAMEBUFFER, m_nReadFramebuffer, &image, nullptr);
  AttachImages(GL_DRAW_FRAMEBUFFER, m_nCopyFramebuffer, &m_resolveImage, nullptr);
  // Source and destination rectangles are the same size, so the blit only resolves samples, and
  // GL_NEAREST is enough because nothing is scaled.
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // The copy framebuffer now sits on the draw binding, so the render target has to be rebound
  // before the next draw.
  m_bTargetChanged = true;
  return m_resolveImage;
}

void GLDevice::ResetViewportTo(const GLImage& image) {
  // Covers the whole image with depth range 0 to 1; for example, a 640x480 target gives {0, 0,
  // 640, 480, 0, 1}.
  SetViewport({0, 0, image.m_desc.m_nWidth, image.m_desc.m_nHeight, 0.0f, 1.0f});
}

Result GLDevice::GetBackBuffer(Surface** surface) {
  // Adds a reference that the caller must Release. The surface forwards the count to its owner.
  m_backBuffer.AddRef();
  *surface = &m_backBuffer;
  return Result::Ok;
}

Result GLDevice::GetRenderTarget(uint32_t index, Surface** surface) {
  // Only one render-target slot exists, index 0.
  if (index != 0) return Result::InvalidCall;
  DeviceLock lock(this);
  m_pRenderTarget->AddRef();
  *surface = m_pRenderTarget;
  return Result::Ok;
}

Result GLDevice::SetRenderTarget(uint32_t index, Surface* surface) {
  GLRenderSurface* target = static_cast<GLRenderSurface*>(surface);
  // Refuses null and any surface not created for rendering, such as an ordinary texture's level.
  if (index != 0 || !target || !(target->GetImage().m_desc.m_nUsage & USAGE_RENDERTARGET)) {
    return Result::InvalidCall;
  }
  DeviceLock lock(this);
  // No reference is taken here.
  m_pRenderTarget = target;
  m_bTargetChanged = true;
  // Setting a target resets the viewport to the target's full size, replacing any earlier
  // viewport.
  ResetViewportTo(target->GetImage());
  return Result::Ok;
}

Result GLDevice::GetDepthStencilSurface(Surface** surface) {
  DeviceLock lock(this);
  if (!m_pDepthStencil) return Result::NotFound;
  m_pDepthStencil->AddRef();
  *surface = m_pDepthStencil;
  return Result::Ok;
}

Result GLDevice::SetDepthStencilSurface(Surface* surface) {
  GLRenderSurface* depth = static_cast<GLRenderSurface*>(surface);
  // Null is allowed and removes the depth-stencil surface, so the next BindTarget detaches it.
  if (depth && !(depth->GetImage().m_desc.m_nUsage & USAGE_DEPTHSTENCIL)) return Result::InvalidCall;
  DeviceLock lock(this);
  m_pDepthStencil = depth;
  m_bTargetChanged = true;
  return Result::Ok;
}

Result GLDevice::StretchRect(Surface* source, const Rect* sourceRect, Surface* destination, const Rect* destinationRect,
                             TextureFilter filter) {
  GLRenderSurface* from = static_cast<GLRenderSurface*>(source);
  GLRenderSurface* to = static_cast<GLRenderSurface*>(destination);
  // Copying a surface onto itself is refused.
  if (!from || !to || from == to) return Result::InvalidCall;
  const SurfaceDesc& fromDesc = from->GetImage().m_desc;
  const SurfaceDesc& toDesc = to->GetImage().m_desc;
  const Rect fromRect = sourceRect ? *sourceRect : WholeRect(fromDesc);
  const Rect toRect = destinationRect ? *destinationRect : WholeRect(toDesc);
  // Both surfaces must be render targets and the destination must be single-sampled. Each
  // rectangle must lie inside its surface with at least one pixel.
  if (!(fromDesc.m_nUsage & USAGE_RENDERTARGET) || !(toDesc.m_nUsage & USAGE_RENDERTARGET) ||
      toDesc.m_nMultiSampleType != 0 || !IsInside(fromRect, fromDesc.m_nWidth, fromDesc.m_nHeight) ||
      !IsInside(toRect, toDesc.m_nWidth, toDesc.m_nHeight)) {
    return Result::InvalidCall;
  }
  DeviceLock lock(this);
  // Only the back buffer is multisampled, and a scaled copy needs one sample per pixel.
  const GLImage& fromImage = from == &m_backBuffer ? ResolvedBackBuffer() : from->GetImage();
  AttachImages(GL_READ_FRAMEBUFFER, m_nReadFramebuffer, &fromImage, nullptr);
  AttachImages(GL_DRAW_FRAMEBUFFER, m_nCopyFramebuffer, &to->GetImage(), nullptr);
  // Right and bottom are exclusive ends, matching the blit's x1 and y1. Linear filtering is used
  // only for TEXF_LINEAR; any other filter is nearest.
  glBlitFramebuffer(fromRect.m_nLeft, fromRect.m_nTop, fromRect.m_nRight, fromRect.m_nBottom, toRect.m_nLeft,
                    toRect.m_nTop, toRect.m_nRight, toRect.m_nBottom, GL_COLOR_BUFFER_BIT,
                    filter == TEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
  m_bTargetChanged = true;
  return Result::Ok;
}

Result GLDevice::ReadBackBuffer(void* pixels, uint32_t pitch) { return ReadRenderTarget(&m_backBuffer, pixels, pitch); }

Result GLDevice::ReadRenderTarget(Surface* surface, void* pixels, uint32_t pitch) {
  GLRenderSurface* source = static_cast<GLRenderSurface*>(surface);
  if (!source) return Result::InvalidCall;
  const SurfaceDesc& desc = source->GetImage().m_desc;
  // Rows are 4 bytes per pixel, so pitch must be a multiple of 4 and hold a whole row; for
  // example, width 100 needs a pitch of at least 400.
  if (!(desc.m_nUsage & USAGE_RENDERTARGET) || pitch % 4 != 0 || pitch < desc.m_nWidth * 4) return Result::InvalidCall;
  DeviceLock lock(this);
  const GLImage& image = source == &m_backBuffer ? ResolvedBackBuffer() : source->GetImage();
  AttachImages(GL_READ_FRAMEBUFFER, m_nReadFramebuffer, &image, nullptr);
  // GL_PACK_ROW_LENGTH counts pixels, so a 512-byte pitch gives a row length of 128, which lets
  // padded rows land in the caller's buffer.
  glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(pitch / 4));
  glReadPixels(0, 0, static_cast<GLsizei>(desc.m_nWidth), static_cast<GLsizei>(desc.m_nHeight), kPixelFormat,
               kPixelType, pixels);
  // Set back to 0 so later reads pack rows tightly.
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  m_bTargetChanged = true;
  return Result::Ok;
}

}  // namespace Platform::Gfx
