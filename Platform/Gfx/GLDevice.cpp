/*
 * Implements the device over the OpenGL context of a window, together with the adapter queries and
 * CreateDevice. One recursive mutex serialises every device. Only the outermost Lock makes the
 * window and MojoShader contexts current, and only the matching Unlock releases them. Create
 * registers the device in LiveDevices before Initialise builds the shared objects, back buffer and
 * default states. Reset rebuilds only the back buffer, and only when no default-pool object is
 * alive. Present blits the back buffer flipped into the window. Objects that are destroyed call
 * Forget so nothing set on the device dangles.
 */
#include "Platform/Gfx/GLDevice.h"

#include <mojoshader.h>

#include <algorithm>
#include <mutex>
#include <string_view>

#include "Platform/Gfx/GLDepthStencil.h"
#include "Platform/Window/GLSurface.h"

namespace Platform::Gfx {

namespace {

// One lock for every device: MojoShader keeps its current context in a global, and the
// loading thread draws while the main thread creates textures.
std::recursive_mutex DeviceMutex;
// Nesting depth of Lock across all devices. Contexts switch only when it goes from 0 to 1 and from
// 1 to 0.
uint32_t LockDepth = 0;              // under DeviceMutex
std::vector<GLDevice*> LiveDevices;  // under DeviceMutex
std::atomic<uint32_t> MultiSampleLimit{0};

void* LookUpFunction(const char* name, void*) { return GLSurface::GetProcAddress(name); }

// Clip control is core from OpenGL 4.5 and otherwise an extension. Initialise refuses a context
// without it.
bool HasClipControl() {
  GLint major = 0;
  GLint minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  if (major > 4 || (major == 4 && minor >= 5)) return true;
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const char* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (std::string_view(name) == "GL_ARB_clip_control") return true;
  }
  return false;
}

// Adapter caps leave the texture size unset, since only a device knows it.
void FillCaps(Caps* caps) {
  caps->m_nVertexShaderVersion = VertexShaderVersion(2, 0);
  caps->m_nPixelShaderVersion = PixelShaderVersion(2, 0);
}

// The colour mask is opened so a write mask the game set can't block the clear.
void ClearWindowBlack(GLSurface* window) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  window->Swap();
}

}  // namespace

Result GetDeviceCaps(DeviceType type, Caps* caps) {
  if (type != DEVTYPE_HAL) return Result::NotAvailable;
  FillCaps(caps);
  return Result::Ok;
}

// The windowed flag doesn't affect the answer.
bool CheckDeviceType(DeviceType type, Format displayFormat, Format backBufferFormat, bool) {
  const Format displays[] = {FMT_X8R8G8B8, FMT_X1R5G5B5, FMT_R5G6B5, FMT_A2R10G10B10};
  return type == DEVTYPE_HAL &&
         std::find(std::begin(displays), std::end(displays), displayFormat) != std::end(displays) &&
         ColorInternalFormat(backBufferFormat) != 0;
}

bool CheckDepthStencilFormat(DeviceType type, Format displayFormat, Format backBufferFormat,
                             Format depthStencilFormat) {
  return CheckDeviceType(type, displayFormat, backBufferFormat, true) && depthStencilFormat == FMT_D24S8;
}

// Behaviour flags are ignored.
Result CreateDevice(DeviceType type, uint32_t, PresentParameters* parameters, Device** device) {
  if (type != DEVTYPE_HAL) return Result::NotAvailable;
  return GLDevice::Create(parameters, device);
}

void PaintSurfaceBlack(GLSurface* surface) {
  std::lock_guard<std::recursive_mutex> lock(DeviceMutex);
  const auto found = std::find_if(LiveDevices.begin(), LiveDevices.end(),
                                  [&](GLDevice* device) { return device->GetWindow() == surface; });
  // A window with a device is painted through it, so the device can restore its own GL state
  // afterwards.
  if (found != LiveDevices.end()) {
    (*found)->PaintBlack();
    return;
  }
  // Holding DeviceMutex here means LockDepth > 0 only while this thread is inside a device lock.
  // Making this surface current would pull that device's context away, so painting is skipped.
  if (LockDepth > 0 || !surface->MakeCurrent()) return;
  ClearWindowBlack(surface);
  surface->ReleaseCurrent();
}

void SetMultiSampleLimit(uint32_t maxSamples) { MultiSampleLimit = maxSamples; }

Result GLDevice::Create(PresentParameters* parameters, Device** device) {
  GLSurface* window = parameters->m_pDeviceWindow;
  if (!window) return Result::InvalidCall;
  // Held across the check and the push so two threads can't both create a device for one window.
  std::lock_guard<std::recursive_mutex> lock(DeviceMutex);
  for (GLDevice* live : LiveDevices) {
    if (live->m_pWindow == window) return Result::NotAvailable;
  }
  GLDevice* created = new GLDevice(window);
  // Pushed before Initialise because the destructor erases the device from this list, and a failed
  // Initialise ends in that destructor.
  LiveDevices.push_back(created);
  const Result result = created->Initialise(parameters);
  if (result != Result::Ok) {
    created->Release();
    return result;
  }
  *device = created;
  return Result::Ok;
}

Result GLDevice::Initialise(PresentParameters* parameters) {
  DeviceLock lock(this);
  // Without clip control, the 0..1 depth range and the top-left origin can't be kept.
  if (!HasClipControl()) return Result::NotAvailable;
  // The best profile MojoShader finds here is one this context can't run.
  m_pShaderContext = MOJOSHADER_glCreateContext("glsl120", LookUpFunction, nullptr, nullptr, nullptr, nullptr);
  if (!m_pShaderContext) return Result::NotAvailable;
  MOJOSHADER_glMakeContextCurrent(m_pShaderContext);
  GLint maxTextureSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
  m_nMaxTextureSize = static_cast<uint32_t>(maxTextureSize);
  CreateSharedObjects();
  const Result result = CreateBackBuffer(parameters);
  if (result != Result::Ok) return result;
  ApplyDefaultStates();
  return Result::Ok;
}

GLDevice::~GLDevice() {
  // Lock makes the context current so the deletes below reach this device's objects. The
  // MojoShader context is destroyed while current, and Unlock then clears it.
  Lock();
  DeleteBackBuffer();
  DeleteSharedObjects();
  if (m_pShaderContext) MOJOSHADER_glDestroyContext(m_pShaderContext);
  m_pShaderContext = nullptr;
  // The device is always found, since Create pushed it before any Release could run.
  LiveDevices.erase(std::find(LiveDevices.begin(), LiveDevices.end(), this));
  Unlock();
}

uint32_t GLDevice::Release() {
  const uint32_t left = --m_nReferences;
  if (left == 0) delete this;
  return left;
}

void GLDevice::Lock() {
  DeviceMutex.lock();
  // Nested calls only count, so a call inside a DeviceLock keeps the current context.
  if (LockDepth++ == 0) {
    m_pWindow->MakeCurrent();
    MOJOSHADER_glMakeContextCurrent(m_pShaderContext);
  }
}

void GLDevice::Unlock() {
  if (--LockDepth == 0) {
    MOJOSHADER_glMakeContextCurrent(nullptr);
    m_pWindow->ReleaseCurrent();
  }
  DeviceMutex.unlock();
}

void GLDevice::CreateSharedObjects() {
  glGenFramebuffers(1, &m_nDrawFramebuffer);
  glGenFramebuffers(1, &m_nReadFramebuffer);
  glGenFramebuffers(1, &m_nCopyFramebuffer);
  glGenVertexArrays(1, &m_nVertexArray);
  glBindVertexArray(m_nVertexArray);
  m_streamVertices.Create();
  m_streamIndices.Create();
  // Each sampler unit gets its own sampler object, bound once for the device's life.
  for (uint32_t i = 0; i < kSamplerCount; ++i) {
    glGenSamplers(1, &m_aSamplers[i].m_nName);
    glBindSampler(i, m_aSamplers[i].m_nName);
  }
}

void GLDevice::DeleteSharedObjects() {
  for (Sampler& sampler : m_aSamplers) glDeleteSamplers(1, &sampler.m_nName);
  m_streamIndices.Delete();
  m_streamVertices.Delete();
  glDeleteVertexArrays(1, &m_nVertexArray);
  glDeleteFramebuffers(1, &m_nCopyFramebuffer);
  glDeleteFramebuffers(1, &m_nReadFramebuffer);
  glDeleteFramebuffers(1, &m_nDrawFramebuffer);
}

uint32_t GLDevice::GetMaxSamples() const {
  GLint samples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &samples);
  const uint32_t limit = MultiSampleLimit;
  // The driver's maximum is read each time. A test limit of 0 means none, so a driver maximum of 8
  // with limit 4 gives 4.
  return limit == 0 ? static_cast<uint32_t>(samples) : std::min(static_cast<uint32_t>(samples), limit);
}

Result GLDevice::CreateBackBuffer(PresentParameters* parameters) {
  // If either side is 0, both are replaced by the drawable size (at least 1 each). The result is
  // written back so the caller sees the size chosen.
  if (parameters->m_nBackBufferWidth == 0 || parameters->m_nBackBufferHeight == 0) {
    int width = 0;
    int height = 0;
    m_pWindow->GetDrawableSize(&width, &height);
    parameters->m_nBackBufferWidth = static_cast<uint32_t>(std::max(width, 1));
    parameters->m_nBackBufferHeight = static_cast<uint32_t>(std::max(height, 1));
  }
  const uint32_t width = parameters->m_nBackBufferWidth;
  const uint32_t height = parameters->m_nBackBufferHeight;
  const uint32_t multiSample = parameters->m_nMultiSampleType;
  GLImage color;
  Result result =
      CreateRenderbuffer(this, parameters->m_eBackBufferFormat, USAGE_RENDERTARGET, multiSample, width, height, &color);
  if (result != Result::Ok) return result;
  m_backBuffer.SetImage(color);
  // A multisampled back buffer also gets a single-sample image of the same size and format in
  // m_resolveImage.
  if (SampleCount(multiSample) > 0) {
    GLImage resolve;
    result = CreateRenderbuffer(this, parameters->m_eBackBufferFormat, USAGE_RENDERTARGET, 0, width, height, &resolve);
    // An image already made stays set and is freed by the next DeleteBackBuffer, in Reset or the
    // destructor.
    if (result != Result::Ok) return result;
    m_resolveImage = resolve;
  }
  if (parameters->m_bEnableAutoDepthStencil) {
    if (parameters->m_eAutoDepthStencilFormat != FMT_D24S8) return Result::InvalidCall;
    GLImage depth;
    // The depth buffer takes the colour buffer's sample count, as framebuffer attachments must
    // match.
    result = CreateRenderbuffer(this, FMT_D24S8, USAGE_DEPTHSTENCIL, multiSample, width, height, &depth);
    if (result != Result::Ok) return result;
    m_autoDepthStencil.SetImage(depth);
  }
  m_bAutoDepthStencil = parameters->m_bEnableAutoDepthStencil;
  return Result::Ok;
}

void GLDevice::DeleteBackBuffer() {
  for (GLRenderSurface* surface : {&m_backBuffer, &m_autoDepthStencil}) {
    // A surface never given storage holds name 0, which glDeleteRenderbuffers ignores.
    glDeleteRenderbuffers(1, &surface->GetImage().m_nName);
    surface->SetImage({});
  }
  glDeleteRenderbuffers(1, &m_resolveImage.m_nName);
  m_resolveImage = {};
  m_bAutoDepthStencil = false;
}

Result GLDevice::GetDeviceCaps(Caps* caps) {
  FillCaps(caps);
  caps->m_nMaxTextureWidth = m_nMaxTextureSize;
  caps->m_nMaxTextureHeight = m_nMaxTextureSize;
  return Result::Ok;
}

Result GLDevice::TestCooperativeLevel() {
  DeviceLock lock(this);
  // A lost device reports DeviceNotReset, never DeviceLost, until a Reset succeeds.
  return m_bLost ? Result::DeviceNotReset : Result::Ok;
}

void GLDevice::SimulateDeviceLoss() {
  DeviceLock lock(this);
  m_bLost = true;
}

Result GLDevice::Reset(PresentParameters* parameters) {
  DeviceLock lock(this);
  // Reset can't move the device to another window.
  if (m_nDefaultPoolObjects > 0 || parameters->m_pDeviceWindow != m_pWindow) return Result::InvalidCall;
  DeleteBackBuffer();
  const Result result = CreateBackBuffer(parameters);
  // A failed rebuild leaves the device lost, so Present keeps returning DeviceLost and the caller
  // may try Reset again.
  m_bLost = result != Result::Ok;
  if (result != Result::Ok) return result;
  ApplyDefaultStates();
  return Result::Ok;
}

Result GLDevice::Present() {
  DeviceLock lock(this);
  if (m_bLost) return Result::DeviceLost;
  const GLImage& image = ResolvedBackBuffer();
  AttachImages(GL_READ_FRAMEBUFFER, m_nReadFramebuffer, &image, nullptr);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  int width = 0;
  int height = 0;
  m_pWindow->GetDrawableSize(&width, &height);
  const GLint sourceWidth = static_cast<GLint>(image.m_desc.m_nWidth);
  const GLint sourceHeight = static_cast<GLint>(image.m_desc.m_nHeight);
  // Scaling uses linear filtering only when the window's size differs from the back buffer's.
  const bool sameSize = sourceWidth == width && sourceHeight == height;
  // The window's first row is its bottom one.
  glBlitFramebuffer(0, 0, sourceWidth, sourceHeight, 0, height, width, 0, GL_COLOR_BUFFER_BIT,
                    sameSize ? GL_NEAREST : GL_LINEAR);
  m_pWindow->Swap();
  // Present changed the framebuffer bindings, so the flag is set for the next use of the target.
  m_bTargetChanged = true;
  return Result::Ok;
}

void GLDevice::PaintBlack() {
  DeviceLock lock(this);
  ClearWindowBlack(m_pWindow);
  // ClearWindowBlack opened the colour mask, so the game's write masks are put back.
  ApplyWriteMasks();
  m_bTargetChanged = true;
}

Result GLDevice::BeginScene() {
  DeviceLock lock(this);
  if (m_bInScene) return Result::InvalidCall;
  m_bInScene = true;
  return Result::Ok;
}

Result GLDevice::EndScene() {
  DeviceLock lock(this);
  if (!m_bInScene) return Result::InvalidCall;
  m_bInScene = false;
  return Result::Ok;
}

Result GLDevice::Clear(uint32_t flags, Color color, float z, uint32_t stencil) {
  DeviceLock lock(this);
  // Depth or stencil can be cleared only with a depth-stencil surface set.
  if ((flags & (CLEAR_ZBUFFER | CLEAR_STENCIL)) && !m_pDepthStencil) return Result::InvalidCall;
  BindTarget();
  // glClear ignores the viewport, so a scissor of the same rectangle limits it.
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(m_viewport.m_nX), static_cast<GLint>(m_viewport.m_nY),
            static_cast<GLsizei>(m_viewport.m_nWidth), static_cast<GLsizei>(m_viewport.m_nHeight));
  // All masks are opened because clears ignore the write masks; ApplyWriteMasks restores them
  // afterwards.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  // Unpacks A8R8G8B8: 0xFF804020 gives r 128/255, g 64/255, b 32/255, a 1.
  glClearColor(static_cast<float>(color >> 16 & 0xFF) / 255.0f, static_cast<float>(color >> 8 & 0xFF) / 255.0f,
               static_cast<float>(color & 0xFF) / 255.0f, static_cast<float>(color >> 24) / 255.0f);
  glClearDepth(z);
  glClearStencil(static_cast<GLint>(stencil));
  glClear(((flags & CLEAR_TARGET) ? GL_COLOR_BUFFER_BIT : 0) | ((flags & CLEAR_ZBUFFER) ? GL_DEPTH_BUFFER_BIT : 0) |
          ((flags & CLEAR_STENCIL) ? GL_STENCIL_BUFFER_BIT : 0));
  glDisable(GL_SCISSOR_TEST);
  ApplyWriteMasks();
  return Result::Ok;
}

Result GLDevice::SetViewport(const Viewport& viewport) {
  DeviceLock lock(this);
  const SurfaceDesc& target = m_pRenderTarget->GetImage().m_desc;
  // The checks subtract rather than add, so they can't overflow. On an 800-wide target, X 700 with
  // width 200 fails because 200 > 100.
  if (viewport.m_nWidth == 0 || viewport.m_nHeight == 0 || viewport.m_nX > target.m_nWidth ||
      viewport.m_nY > target.m_nHeight || viewport.m_nWidth > target.m_nWidth - viewport.m_nX ||
      viewport.m_nHeight > target.m_nHeight - viewport.m_nY) {
    return Result::InvalidCall;
  }
  m_viewport = viewport;
  // With the upper-left clip origin, window rows count from the top like the viewport's.
  glViewport(static_cast<GLint>(viewport.m_nX), static_cast<GLint>(viewport.m_nY),
             static_cast<GLsizei>(viewport.m_nWidth), static_cast<GLsizei>(viewport.m_nHeight));
  glDepthRange(viewport.m_fMinZ, viewport.m_fMaxZ);
  return Result::Ok;
}

Result GLDevice::GetViewport(Viewport* viewport) {
  DeviceLock lock(this);
  *viewport = m_viewport;
  return Result::Ok;
}

// Deleting a texture unbinds it from the context by itself.
void GLDevice::Forget(const Object* object) {
  // Matching is by pointer identity with the object being destroyed.
  if (m_pStreamBuffer == object) m_pStreamBuffer = nullptr;
  if (m_pDeclaration == object) m_pDeclaration = nullptr;
  if (m_pVertexShader == object || m_pPixelShader == object) {
    MOJOSHADER_glBindShaders(nullptr, nullptr);
    if (m_pVertexShader == object) m_pVertexShader = nullptr;
    if (m_pPixelShader == object) m_pPixelShader = nullptr;
    m_bShadersChanged = true;
  }
  if (m_pRenderTarget->GetOwner() == object) {
    // The target falls back to the back buffer, and the viewport covers it again.
    m_pRenderTarget = &m_backBuffer;
    ResetViewportTo(m_backBuffer.GetImage());
    m_bTargetChanged = true;
  }
  if (m_pDepthStencil && m_pDepthStencil->GetOwner() == object) {
    // A depth-stencil surface that goes leaves none set, not the automatic one.
    m_pDepthStencil = nullptr;
    m_bTargetChanged = true;
  }
}

void GLDevice::BindForUpload(GLuint texture) {
  // The texture is bound on unit kUploadUnit and replaces whatever that unit held.
  glActiveTexture(GL_TEXTURE0 + kUploadUnit);
  glBindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace Platform::Gfx
