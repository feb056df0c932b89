/*
 * Translates render, sampler and texture stage states into GL calls. Each enum value is mapped
 * through a small table that yields 0 outside its range, and the setters reject such values.
 * Values that GL takes in pairs are cached in the device so either half can be changed alone.
 * Texture stages are kept as plain values and applied in full to the fixed-function combiners on
 * each change. ApplyDefaultStates drives the same setters to return the device to its starting
 * state and default targets.
 */
#include <iterator>

#include "Platform/Gfx/GLDevice.h"
#include "Platform/Gfx/GLTexture.h"

namespace Platform::Gfx {

namespace {

// 0 for a value outside the enumeration.
GLenum CompareFunction(uint32_t value) {
  // Indexed by value - CMP_NEVER in enumeration order; the static_assert fails the build if the
  // table and the enumeration span differ in length.
  static const GLenum kFunctions[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                      GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
  static_assert(std::size(kFunctions) == CMP_ALWAYS - CMP_NEVER + 1);
  // CMP_NEVER maps to the first entry and CMP_ALWAYS to the last; anything outside that span
  // returns 0 without indexing the table.
  return value >= CMP_NEVER && value <= CMP_ALWAYS ? kFunctions[value - CMP_NEVER] : 0;
}

GLenum BlendFactor(uint32_t value) {
  static const GLenum kFactors[] = {GL_ZERO,      GL_ONE,
                                    GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                    GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                    GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                                    GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR};
  static_assert(std::size(kFactors) == BLEND_INVDESTCOLOR - BLEND_ZERO + 1);
  return value >= BLEND_ZERO && value <= BLEND_INVDESTCOLOR ? kFactors[value - BLEND_ZERO] : 0;
}

GLenum AddressMode(uint32_t value) {
  static const GLenum kModes[] = {GL_REPEAT, GL_MIRRORED_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER};
  static_assert(std::size(kModes) == TADDRESS_BORDER - TADDRESS_WRAP + 1);
  return value >= TADDRESS_WRAP && value <= TADDRESS_BORDER ? kModes[value - TADDRESS_WRAP] : 0;
}

GLenum StageSource(uint32_t argument) {
  if (argument == TA_DIFFUSE) return GL_PRIMARY_COLOR;
  if (argument == TA_TEXTURE) return GL_TEXTURE;
  // Any other argument, TA_CURRENT included, reads the previous stage's result.
  return GL_PREVIOUS;
}

// One half (colour or alpha) of a texture stage's combiner. A disabled alpha op passes the
// previous stage's alpha on.
void SetCombiner(GLenum combine, GLenum source0, GLenum source1, uint32_t op, uint32_t argument1, uint32_t argument2) {
  // Modulate is the only two-argument op; every other op, whether a select or disable, becomes
  // replace, which reads source0 alone.
  glTexEnvi(GL_TEXTURE_ENV, combine, op == TOP_MODULATE ? GL_MODULATE : GL_REPLACE);
  // SELECTARG2 moves argument2 into source0 so that replace picks it; a stage with TOP_SELECTARG1
  // and TA_TEXTURE replaces with the texture.
  const GLenum first = op == TOP_DISABLE ? GL_PREVIOUS : StageSource(op == TOP_SELECTARG2 ? argument2 : argument1);
  glTexEnvi(GL_TEXTURE_ENV, source0, static_cast<GLint>(first));
  // Source1 is always argument2 and matters only when modulating.
  glTexEnvi(GL_TEXTURE_ENV, source1, static_cast<GLint>(StageSource(argument2)));
}

}  // namespace

void GLDevice::ApplyDefaultStates() {
  // The upper-left origin puts a surface's top row first in memory, as every surface of the
  // device has it; facing is judged as seen on the screen.
  glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
  glFrontFace(GL_CW);
  glDisable(GL_DITHER);
  // Targets go back to the back buffer and to the automatic depth buffer if there is one, and
  // m_bTargetChanged marks them for rebinding.
  m_pRenderTarget = &m_backBuffer;
  m_pDepthStencil = m_bAutoDepthStencil ? &m_autoDepthStencil : nullptr;
  m_bTargetChanged = true;
  ResetViewportTo(m_backBuffer.GetImage());
  m_bInScene = false;

  // Sent through SetRenderState so the cached blend, alpha and write-mask members match GL; depth
  // testing starts on only when there is an automatic depth buffer.
  const std::pair<RenderStateType, uint32_t> kRenderStates[] = {
      {RS_ZENABLE, m_bAutoDepthStencil ? ZB_TRUE : ZB_FALSE},
      {RS_ZWRITEENABLE, 1},
      {RS_ALPHATESTENABLE, 0},
      {RS_SRCBLEND, BLEND_ONE},
      {RS_DESTBLEND, BLEND_ZERO},
      {RS_CULLMODE, CULL_CCW},
      {RS_ZFUNC, CMP_LESSEQUAL},
      {RS_ALPHAREF, 0},
      {RS_ALPHAFUNC, CMP_ALWAYS},
      {RS_ALPHABLENDENABLE, 0},
      {RS_COLORWRITEENABLE, 0xF},
  };
  for (const auto& [state, value] : kRenderStates) SetRenderState(state, value);
  // All samplers return to wrapped, point-filtered, mipmap-free sampling with no texture bound.
  for (uint32_t sampler = 0; sampler < kSamplerCount; ++sampler) {
    SetSamplerState(sampler, SAMP_ADDRESSU, TADDRESS_WRAP);
    SetSamplerState(sampler, SAMP_ADDRESSV, TADDRESS_WRAP);
    SetSamplerState(sampler, SAMP_MAGFILTER, TEXF_POINT);
    SetSamplerState(sampler, SAMP_MINFILTER, TEXF_POINT);
    SetSamplerState(sampler, SAMP_MIPFILTER, TEXF_NONE);
    SetTexture(sampler, nullptr);
  }
  for (uint32_t stage = 0; stage < kTextureStageCount; ++stage) {
    // Stage 0 multiplies the texture by the incoming colour and takes the texture's alpha, and
    // later stages start disabled. Values are written directly and applied once, since
    // SetTextureStageState would rerun ApplyStages for each one.
    Stage& values = m_aStages[stage];
    values.m_aValues[TSS_COLOROP] = stage == 0 ? TOP_MODULATE : TOP_DISABLE;
    values.m_aValues[TSS_ALPHAOP] = stage == 0 ? TOP_SELECTARG1 : TOP_DISABLE;
    values.m_aValues[TSS_COLORARG1] = values.m_aValues[TSS_ALPHAARG1] = TA_TEXTURE;
    values.m_aValues[TSS_COLORARG2] = values.m_aValues[TSS_ALPHAARG2] = TA_CURRENT;
  }
  ApplyStages();
  // No layout, shaders or stream source remain, so draws fail until new ones are set;
  // m_bShadersChanged forces the next bind.
  m_pDeclaration = nullptr;
  m_fvfElements.clear();
  m_pVertexShader = nullptr;
  m_pPixelShader = nullptr;
  m_bShadersChanged = true;
  m_pStreamBuffer = nullptr;
}

Result GLDevice::SetRenderState(RenderStateType state, uint32_t value) {
  DeviceLock lock(this);
  switch (state) {
    case RS_ZENABLE:
      value ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
      return Result::Ok;
    case RS_ZWRITEENABLE:
      // Stored because ApplyWriteMasks sets the depth and colour masks together.
      m_bDepthWrite = value != 0;
      ApplyWriteMasks();
      return Result::Ok;
    case RS_ALPHATESTENABLE:
      value ? glEnable(GL_ALPHA_TEST) : glDisable(GL_ALPHA_TEST);
      return Result::Ok;
    case RS_SRCBLEND:
    case RS_DESTBLEND:
      if (BlendFactor(value) == 0) return Result::InvalidCall;
      (state == RS_SRCBLEND ? m_nSrcBlend : m_nDestBlend) = value;
      glBlendFunc(BlendFactor(m_nSrcBlend), BlendFactor(m_nDestBlend));
      return Result::Ok;
    case RS_CULLMODE:
      if (value < CULL_NONE || value > CULL_CCW) return Result::InvalidCall;
      // CULL_CCW, the default, culls counter-clockwise faces; with the clockwise front face set in
      // ApplyDefaultStates, these are the back faces.
      value == CULL_NONE ? glDisable(GL_CULL_FACE) : glEnable(GL_CULL_FACE);
      // Front faces are the clockwise ones.
      glCullFace(value == CULL_CW ? GL_FRONT : GL_BACK);
      return Result::Ok;
    case RS_ZFUNC:
      if (CompareFunction(value) == 0) return Result::InvalidCall;
      glDepthFunc(CompareFunction(value));
      return Result::Ok;
    case RS_ALPHAREF:
    case RS_ALPHAFUNC:
      // Any reference value is accepted; only the function is checked.
      if (state == RS_ALPHAFUNC && CompareFunction(value) == 0) return Result::InvalidCall;
      (state == RS_ALPHAFUNC ? m_nAlphaFunc : m_nAlphaRef) = value;
      // Only the reference's low byte counts, scaled to 0..1: 0x180 keeps 0x80 and gives 128/255,
      // about 0.502.
      glAlphaFunc(CompareFunction(m_nAlphaFunc), static_cast<float>(m_nAlphaRef & 0xFF) / 255.0f);
      return Result::Ok;
    case RS_ALPHABLENDENABLE:
      value ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
      return Result::Ok;
    case RS_CLIPPING:
      return Result::Ok;
    case RS_COLORWRITEENABLE:
      m_nColorWrite = value;
      ApplyWriteMasks();
      return Result::Ok;
  }
  return Result::InvalidCall;
}

void GLDevice::ApplyWriteMasks() {
  // Each COLORWRITEENABLE bit gates one channel; a clear bit leaves that channel unwritten.
  glColorMask((m_nColorWrite & COLORWRITEENABLE_RED) != 0, (m_nColorWrite & COLORWRITEENABLE_GREEN) != 0,
              (m_nColorWrite & COLORWRITEENABLE_BLUE) != 0, (m_nColorWrite & COLORWRITEENABLE_ALPHA) != 0);
  glDepthMask(m_bDepthWrite);
}

Result GLDevice::SetSamplerState(uint32_t index, SamplerStateType type, uint32_t value) {
  // Checked before locking so that an index past kSamplerCount never reaches m_aSamplers.
  if (index >= kSamplerCount) return Result::InvalidCall;
  DeviceLock lock(this);
  Sampler& sampler = m_aSamplers[index];
  switch (type) {
    case SAMP_ADDRESSU:
    case SAMP_ADDRESSV:
      if (AddressMode(value) == 0) return Result::InvalidCall;
      glSamplerParameteri(sampler.m_nName, type == SAMP_ADDRESSU ? GL_TEXTURE_WRAP_S : GL_TEXTURE_WRAP_T,
                          static_cast<GLint>(AddressMode(value)));
      return Result::Ok;
    case SAMP_MAGFILTER:
      // Every value other than TEXF_LINEAR, TEXF_POINT included, gives nearest filtering.
      glSamplerParameteri(sampler.m_nName, GL_TEXTURE_MAG_FILTER, value == TEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
      return Result::Ok;
    case SAMP_MINFILTER:
    case SAMP_MIPFILTER:
      (type == SAMP_MINFILTER ? sampler.m_nMinFilter : sampler.m_nMipFilter) = value;
      ApplySamplerFilters(sampler);
      return Result::Ok;
  }
  return Result::InvalidCall;
}

// Textures have one level, so a mip filter only chooses the GL filter name.
void GLDevice::ApplySamplerFilters(const Sampler& sampler) {
  const bool linear = sampler.m_nMinFilter == TEXF_LINEAR;
  GLenum filter = linear ? GL_LINEAR : GL_NEAREST;
  // Min LINEAR with mip POINT gives GL_LINEAR_MIPMAP_NEAREST; a mip filter of TEXF_NONE, or any
  // other value, leaves plain GL_LINEAR.
  if (sampler.m_nMipFilter == TEXF_POINT) filter = linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  if (sampler.m_nMipFilter == TEXF_LINEAR) filter = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
  glSamplerParameteri(sampler.m_nName, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
}

Result GLDevice::SetTextureStageState(uint32_t stage, TextureStageStateType type, uint32_t value) {
  // The type range keeps the index within m_aValues, which is sized TSS_ALPHAARG2 + 1.
  if (stage >= kTextureStageCount || type < TSS_COLOROP || type > TSS_ALPHAARG2) return Result::InvalidCall;
  DeviceLock lock(this);
  m_aStages[stage].m_aValues[type] = value;
  ApplyStages();
  return Result::Ok;
}

// The fixed combiners colour the pixels of draws without a pixel shader; a disabled stage
// ends the chain.
void GLDevice::ApplyStages() {
  bool enabled = true;
  for (uint32_t stage = 0; stage < kTextureStageCount; ++stage) {
    const uint32_t* values = m_aStages[stage].m_aValues;
    // Once a stage's colour op is disabled, every later stage is off too: disabling stage 2
    // switches off stages 3 to 7 whatever their values.
    enabled = enabled && values[TSS_COLOROP] != TOP_DISABLE;
    // Selects the unit that the enable and glTexEnvi calls below apply to; the last unit stays
    // active afterwards.
    glActiveTexture(GL_TEXTURE0 + stage);
    if (!enabled) {
      glDisable(GL_TEXTURE_2D);
      continue;
    }
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    SetCombiner(GL_COMBINE_RGB, GL_SRC0_RGB, GL_SRC1_RGB, values[TSS_COLOROP], values[TSS_COLORARG1],
                values[TSS_COLORARG2]);
    SetCombiner(GL_COMBINE_ALPHA, GL_SRC0_ALPHA, GL_SRC1_ALPHA, values[TSS_ALPHAOP], values[TSS_ALPHAARG1],
                values[TSS_ALPHAARG2]);
  }
}

Result GLDevice::SetTexture(uint32_t sampler, Texture* texture) {
  if (sampler >= kSamplerCount) return Result::InvalidCall;
  DeviceLock lock(this);
  glActiveTexture(GL_TEXTURE0 + sampler);
  // Only the GL name is bound, with no reference taken; a null texture binds 0 and leaves the unit
  // without a texture.
  glBindTexture(GL_TEXTURE_2D, texture ? static_cast<GLTexture*>(texture)->GetName() : 0);
  return Result::Ok;
}

}  // namespace Platform::Gfx
