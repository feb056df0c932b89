#pragma once

// The graphics device the engine draws with: Direct3D 9's model (states, resources, shaders
// from Direct3D 9 byte code, lost device and reset) with its numeric values, over OpenGL.
//
// Conventions kept: matrices are uploaded to constant registers unchanged (the engine's are
// row-major for row vectors); depth runs 0..1; clockwise triangles face the viewer; the origin
// of viewports, rectangles and locked pixels is the top-left corner; colours are A8R8G8B8
// values, bytes B, G, R, A in memory.

#include <cstdint>

namespace Platform {
class GLSurface;
}

namespace Platform::Gfx {

enum class Result : uint32_t {
  Ok = 0,
  DriverInternalError = 0x88760827,
  DeviceLost = 0x88760868,
  DeviceNotReset = 0x88760869,
  NotFound = 0x88760866,
  NotAvailable = 0x8876086A,
  InvalidCall = 0x8876086C,
  OutOfMemory = 0x8007000E,
};

using Color = uint32_t;  // A8R8G8B8

enum Format : uint32_t {
  FMT_UNKNOWN = 0,
  FMT_A8R8G8B8 = 21,
  FMT_X8R8G8B8 = 22,
  FMT_R5G6B5 = 23,
  FMT_X1R5G5B5 = 24,
  FMT_A2R10G10B10 = 35,
  FMT_D15S1 = 73,
  FMT_D24S8 = 75,
  FMT_D24FS8 = 83,
  FMT_INDEX16 = 101,
};

enum DeviceType : uint32_t { DEVTYPE_HAL = 1, DEVTYPE_REF = 2, DEVTYPE_SW = 3 };

// Behaviour flags of CreateDevice; the vertex-processing choice changes nothing here.
enum : uint32_t {
  CREATE_MULTITHREADED = 0x4,
  CREATE_PUREDEVICE = 0x10,
  CREATE_SOFTWARE_VERTEXPROCESSING = 0x20,
  CREATE_HARDWARE_VERTEXPROCESSING = 0x40,
  CREATE_MIXED_VERTEXPROCESSING = 0x80,
};

enum : uint32_t { SWAPEFFECT_DISCARD = 1 };
enum : uint32_t { PRESENTFLAG_DISCARD_DEPTHSTENCIL = 0x2 };
enum : uint32_t { PRESENT_INTERVAL_IMMEDIATE = 0x80000000 };
// Multisample types are sample counts: 0 none, 2..16 samples.
enum : uint32_t { MULTISAMPLE_NONE = 0 };

struct PresentParameters {
  uint32_t m_nBackBufferWidth;  // 0: the window's drawable size
  uint32_t m_nBackBufferHeight;
  Format m_eBackBufferFormat;
  uint32_t m_nBackBufferCount;
  uint32_t m_nMultiSampleType;
  uint32_t m_nMultiSampleQuality;
  uint32_t m_nSwapEffect;
  GLSurface* m_pDeviceWindow;
  bool m_bWindowed;
  bool m_bEnableAutoDepthStencil;
  Format m_eAutoDepthStencilFormat;
  uint32_t m_nFlags;
  uint32_t m_nFullScreenRefreshRate;
  uint32_t m_nPresentationInterval;
};

constexpr uint32_t VertexShaderVersion(uint32_t major, uint32_t minor) { return 0xFFFE0000u | major << 8 | minor; }
constexpr uint32_t PixelShaderVersion(uint32_t major, uint32_t minor) { return 0xFFFF0000u | major << 8 | minor; }

struct Caps {
  uint32_t m_nVertexShaderVersion;  // VertexShaderVersion(2, 0)
  uint32_t m_nPixelShaderVersion;   // PixelShaderVersion(2, 0)
  uint32_t m_nMaxTextureWidth;      // known from a device; 0 before one is made
  uint32_t m_nMaxTextureHeight;
};

enum RenderStateType : uint32_t {
  RS_ZENABLE = 7,
  RS_ZWRITEENABLE = 14,
  RS_ALPHATESTENABLE = 15,
  RS_SRCBLEND = 19,
  RS_DESTBLEND = 20,
  RS_CULLMODE = 22,
  RS_ZFUNC = 23,
  RS_ALPHAREF = 24,  // 0..255
  RS_ALPHAFUNC = 25,
  RS_ALPHABLENDENABLE = 27,
  RS_CLIPPING = 136,  // always clipped here
  RS_COLORWRITEENABLE = 168,
};

enum : uint32_t { ZB_FALSE = 0, ZB_TRUE = 1 };
enum CullMode : uint32_t { CULL_NONE = 1, CULL_CW = 2, CULL_CCW = 3 };
enum CompareFunc : uint32_t {
  CMP_NEVER = 1,
  CMP_LESS = 2,
  CMP_EQUAL = 3,
  CMP_LESSEQUAL = 4,
  CMP_GREATER = 5,
  CMP_NOTEQUAL = 6,
  CMP_GREATEREQUAL = 7,
  CMP_ALWAYS = 8,
};
enum Blend : uint32_t {
  BLEND_ZERO = 1,
  BLEND_ONE = 2,
  BLEND_SRCCOLOR = 3,
  BLEND_INVSRCCOLOR = 4,
  BLEND_SRCALPHA = 5,
  BLEND_INVSRCALPHA = 6,
  BLEND_DESTALPHA = 7,
  BLEND_INVDESTALPHA = 8,
  BLEND_DESTCOLOR = 9,
  BLEND_INVDESTCOLOR = 10,
};
enum : uint32_t {
  COLORWRITEENABLE_RED = 1,
  COLORWRITEENABLE_GREEN = 2,
  COLORWRITEENABLE_BLUE = 4,
  COLORWRITEENABLE_ALPHA = 8,
};

enum SamplerStateType : uint32_t {
  SAMP_ADDRESSU = 1,
  SAMP_ADDRESSV = 2,
  SAMP_MAGFILTER = 5,
  SAMP_MINFILTER = 6,
  SAMP_MIPFILTER = 7,
};
enum TextureAddress : uint32_t {
  TADDRESS_WRAP = 1,
  TADDRESS_MIRROR = 2,
  TADDRESS_CLAMP = 3,
  TADDRESS_BORDER = 4,  // border colour 0
};
enum TextureFilter : uint32_t { TEXF_NONE = 0, TEXF_POINT = 1, TEXF_LINEAR = 2 };

// Texture stages combine colours only for draws without a pixel shader.
enum TextureStageStateType : uint32_t {
  TSS_COLOROP = 1,
  TSS_COLORARG1 = 2,
  TSS_COLORARG2 = 3,
  TSS_ALPHAOP = 4,
  TSS_ALPHAARG1 = 5,
  TSS_ALPHAARG2 = 6,
};
enum TextureOp : uint32_t { TOP_DISABLE = 1, TOP_SELECTARG1 = 2, TOP_SELECTARG2 = 3, TOP_MODULATE = 4 };
enum TextureArg : uint32_t { TA_DIFFUSE = 0, TA_CURRENT = 1, TA_TEXTURE = 2 };

enum PrimitiveType : uint32_t {
  PT_POINTLIST = 1,
  PT_LINELIST = 2,
  PT_LINESTRIP = 3,
  PT_TRIANGLELIST = 4,
  PT_TRIANGLESTRIP = 5,
  PT_TRIANGLEFAN = 6,
};

enum : uint32_t { CLEAR_TARGET = 1, CLEAR_ZBUFFER = 2, CLEAR_STENCIL = 4 };

enum : uint32_t {
  USAGE_RENDERTARGET = 0x1,
  USAGE_DEPTHSTENCIL = 0x2,
  USAGE_WRITEONLY = 0x8,
  USAGE_DYNAMIC = 0x200,
};
// Default-pool objects must all be released before Reset; managed ones survive it.
enum Pool : uint32_t { POOL_DEFAULT = 0, POOL_MANAGED = 1 };
enum : uint32_t { LOCK_READONLY = 0x10, LOCK_NOOVERWRITE = 0x1000, LOCK_DISCARD = 0x2000 };

// Fixed vertex formats: position, then normal, diffuse and specular colours, then texture
// coordinate pairs, in that order in memory.
enum : uint32_t {
  FVF_XYZ = 0x2,
  FVF_NORMAL = 0x10,
  FVF_DIFFUSE = 0x40,
  FVF_SPECULAR = 0x80,
  FVF_TEX1 = 0x100,
  FVF_TEX2 = 0x200,
  FVF_TEXCOUNT_MASK = 0xF00,
  FVF_TEXCOUNT_SHIFT = 8,
};

enum DeclType : uint8_t {
  DECLTYPE_FLOAT1 = 0,
  DECLTYPE_FLOAT2 = 1,
  DECLTYPE_FLOAT3 = 2,
  DECLTYPE_FLOAT4 = 3,
  DECLTYPE_COLOR = 4,  // A8R8G8B8, read as normalised r, g, b, a
  DECLTYPE_UBYTE4 = 5,
  DECLTYPE_UBYTE4N = 8,
  DECLTYPE_UNUSED = 17,
};
enum : uint8_t { DECLMETHOD_DEFAULT = 0 };
enum DeclUsage : uint8_t {
  DECLUSAGE_POSITION = 0,
  DECLUSAGE_BLENDWEIGHT = 1,
  DECLUSAGE_BLENDINDICES = 2,
  DECLUSAGE_NORMAL = 3,
  DECLUSAGE_TEXCOORD = 5,
  DECLUSAGE_COLOR = 10,
};

// One input of a vertex declaration; an array of them ends with DECL_END. Only stream 0 is
// drawn from.
struct VertexElement {
  uint16_t m_nStream;
  uint16_t m_nOffset;
  uint8_t m_nType;
  uint8_t m_nMethod;
  uint8_t m_nUsage;
  uint8_t m_nUsageIndex;
};
constexpr VertexElement DECL_END = {0xFF, 0, DECLTYPE_UNUSED, 0, 0, 0};

struct Rect {
  int32_t m_nLeft;
  int32_t m_nTop;
  int32_t m_nRight;   // exclusive
  int32_t m_nBottom;  // exclusive
};

struct LockedRect {
  int32_t m_nPitch;  // bytes from one row to the next
  void* m_pBits;
};

struct Viewport {
  uint32_t m_nX;
  uint32_t m_nY;
  uint32_t m_nWidth;
  uint32_t m_nHeight;
  float m_fMinZ;
  float m_fMaxZ;
};

struct SurfaceDesc {
  Format m_eFormat;
  uint32_t m_nUsage;
  Pool m_ePool;
  uint32_t m_nMultiSampleType;
  uint32_t m_nWidth;
  uint32_t m_nHeight;
};

// Every device object is reference-counted; Release returns the references left, and the
// object is gone at 0. Objects hold their device, so they may be released in any order. The
// device holds no references to what is set on it: an object that goes is unset (a render
// target that goes leaves the back buffer as the target).
class Object {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  virtual ~Object() = default;
};

// A level of a texture, the back buffer or a depth-stencil buffer.
class Surface : public Object {
 public:
  virtual Result GetDesc(SurfaceDesc* desc) = 0;
};

// One level (level 0) only. Managed textures lock; render targets don't.
class Texture : public Object {
 public:
  virtual Result GetLevelDesc(uint32_t level, SurfaceDesc* desc) = 0;
  // The surface shares the texture's reference count.
  virtual Result GetSurfaceLevel(uint32_t level, Surface** surface) = 0;
  // rect null: the whole level. The texels are B, G, R, A bytes, the top row first.
  virtual Result LockRect(uint32_t level, LockedRect* locked, const Rect* rect, uint32_t flags) = 0;
  virtual Result UnlockRect(uint32_t level) = 0;
};

// Buffers keep a copy of their contents: a lock always sees what was last written, also for
// write-only buffers, and the contents outlive a device reset in that copy.
class VertexBuffer : public Object {
 public:
  // size 0: to the end of the buffer.
  virtual Result Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) = 0;
  virtual Result Unlock() = 0;
};

class IndexBuffer : public Object {
 public:
  virtual Result Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) = 0;
  virtual Result Unlock() = 0;
};

class VertexDeclaration : public Object {};
class VertexShader : public Object {};
class PixelShader : public Object {};

// Every call takes the device lock, a recursive lock shared by all devices, and makes the
// window's context current on the calling thread for its duration. A thread that draws a
// frame holds the lock around it (DeviceLock) so that no other thread's call lands inside.
class Device : public Object {
 public:
  virtual void Lock() = 0;
  virtual void Unlock() = 0;

  virtual Result GetDeviceCaps(Caps* caps) = 0;

  // Ok, DeviceLost or DeviceNotReset (lost and ready for Reset).
  virtual Result TestCooperativeLevel() = 0;
  // Fails with InvalidCall while default-pool objects are alive. Every state returns to its
  // default, as after creation.
  virtual Result Reset(PresentParameters* parameters) = 0;
  // Shows the back buffer; DeviceLost once the device is lost.
  virtual Result Present() = 0;
  // Makes the device lost, as losing the display would: for tests of the recovery path.
  virtual void SimulateDeviceLoss() = 0;

  virtual Result BeginScene() = 0;
  virtual Result EndScene() = 0;
  // Clears the viewport's area of the render target, depth and stencil buffers, whatever the
  // write masks.
  virtual Result Clear(uint32_t flags, Color color, float z, uint32_t stencil) = 0;
  virtual Result SetViewport(const Viewport& viewport) = 0;
  virtual Result GetViewport(Viewport* viewport) = 0;

  virtual Result SetRenderState(RenderStateType state, uint32_t value) = 0;
  virtual Result SetSamplerState(uint32_t sampler, SamplerStateType type, uint32_t value) = 0;
  virtual Result SetTextureStageState(uint32_t stage, TextureStageStateType type, uint32_t value) = 0;
  virtual Result SetTexture(uint32_t sampler, Texture* texture) = 0;

  virtual Result CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                               Pool pool, Texture** texture) = 0;
  virtual Result CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                                    VertexBuffer** buffer) = 0;
  virtual Result CreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool, IndexBuffer** buffer) = 0;
  virtual Result CreateVertexDeclaration(const VertexElement* elements, VertexDeclaration** declaration) = 0;
  // Direct3D 9 shader byte code (vs_1_1..vs_3_0, ps_1_1..ps_3_0).
  virtual Result CreateVertexShader(const void* code, uint32_t size, VertexShader** shader) = 0;
  virtual Result CreatePixelShader(const void* code, uint32_t size, PixelShader** shader) = 0;
  virtual Result CreateDepthStencilSurface(uint32_t width, uint32_t height, Format format, uint32_t multiSampleType,
                                           uint32_t multiSampleQuality, bool discard, Surface** surface) = 0;

  // A declaration and a fixed vertex format replace each other.
  virtual Result SetVertexDeclaration(VertexDeclaration* declaration) = 0;
  virtual Result SetFVF(uint32_t fvf) = 0;
  virtual Result SetVertexShader(VertexShader* shader) = 0;
  // None: the texture stages colour the pixels.
  virtual Result SetPixelShader(PixelShader* shader) = 0;
  virtual Result SetVertexShaderConstantF(uint32_t startRegister, const float* data, uint32_t registerCount) = 0;
  virtual Result SetPixelShaderConstantF(uint32_t startRegister, const float* data, uint32_t registerCount) = 0;
  virtual Result SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride) = 0;

  virtual Result DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) = 0;
  virtual Result DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices,
                                 uint32_t stride) = 0;
  virtual Result DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t minVertexIndex, uint32_t vertexCount,
                                        uint32_t primitiveCount, const void* indices, Format indexFormat,
                                        const void* vertices, uint32_t stride) = 0;

  // Back buffer 0 of the swap chain.
  virtual Result GetBackBuffer(Surface** surface) = 0;
  // Only target 0. Setting a target makes the viewport its whole area.
  virtual Result GetRenderTarget(uint32_t index, Surface** surface) = 0;
  virtual Result SetRenderTarget(uint32_t index, Surface* surface) = 0;
  // NotFound when none is set.
  virtual Result GetDepthStencilSurface(Surface** surface) = 0;
  virtual Result SetDepthStencilSurface(Surface* surface) = 0;
  // Copies (and scales) a rectangle of the back buffer or a render target into a render-target
  // texture's level; null rectangles are whole surfaces.
  virtual Result StretchRect(Surface* source, const Rect* sourceRect, Surface* destination, const Rect* destinationRect,
                             TextureFilter filter) = 0;

  // The back buffer's pixels, A8R8G8B8 values, the top row first.
  virtual Result ReadBackBuffer(void* pixels, uint32_t pitch) = 0;
  // The same of any render target (the back buffer or a render-target texture's level); a
  // surface that is no render target is an InvalidCall.
  virtual Result ReadRenderTarget(Surface* surface, void* pixels, uint32_t pitch) = 0;
};

// Holds the device lock for a scope.
class DeviceLock {
 public:
  explicit DeviceLock(Device* device) : m_pDevice(device) { m_pDevice->Lock(); }
  ~DeviceLock() { m_pDevice->Unlock(); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  Device* m_pDevice;
};

// What the display adapter offers, before a device exists. Only the HAL device type exists.
Result GetDeviceCaps(DeviceType type, Caps* caps);
bool CheckDeviceType(DeviceType type, Format displayFormat, Format backBufferFormat, bool windowed);
bool CheckDepthStencilFormat(DeviceType type, Format displayFormat, Format backBufferFormat, Format depthStencilFormat);

// One device per window at a time. NotAvailable for a multisample count the driver can't give.
Result CreateDevice(DeviceType type, uint32_t behaviourFlags, PresentParameters* parameters, Device** device);

// Fills the window with black and shows it, with or without a device: the picture while the
// game doesn't draw.
void PaintSurfaceBlack(GLSurface* surface);

// For tests of the multisample fallback: counts above the limit are refused (0: no limit).
void SetMultiSampleLimit(uint32_t maxSamples);

}  // namespace Platform::Gfx
