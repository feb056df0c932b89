/*
 * Turns vertex layouts into the element lists the device reads. A fixed-function format is
 * expanded into position, normal, colours and texture coordinates, packed in that order, and an
 * explicit declaration is checked element by element and kept. ElementSize gives each supported
 * type's size in bytes, and VertexSpan gives the bytes up to the end of the furthest element.
 */
#include "Platform/Gfx/GLVertexDeclaration.h"

#include <algorithm>

#include "Platform/Gfx/GLDevice.h"

namespace Platform::Gfx {

uint32_t ElementSize(uint8_t type) {
  switch (type) {
    case DECLTYPE_FLOAT1:
      return 4;
    case DECLTYPE_FLOAT2:
      return 8;
    case DECLTYPE_FLOAT3:
      return 12;
    case DECLTYPE_FLOAT4:
      return 16;
    case DECLTYPE_COLOR:
    case DECLTYPE_UBYTE4:
    case DECLTYPE_UBYTE4N:
      return 4;
    default:
      return 0;
  }
}

bool ElementsFromFVF(uint32_t fvf, std::vector<VertexElement>* elements) {
  // Any bit outside these, a missing position, or more than 8 texture sets makes the format
  // unreadable.
  const uint32_t known = FVF_XYZ | FVF_NORMAL | FVF_DIFFUSE | FVF_SPECULAR | FVF_TEXCOUNT_MASK;
  const uint32_t textureCount = (fvf & FVF_TEXCOUNT_MASK) >> FVF_TEXCOUNT_SHIFT;
  if ((fvf & ~known) != 0 || !(fvf & FVF_XYZ) || textureCount > 8) return false;
  elements->clear();
  uint16_t offset = 0;
  auto add = [&](uint8_t type, uint8_t usage, uint8_t index) {
    elements->push_back({0, offset, type, DECLMETHOD_DEFAULT, usage, index});
    offset = static_cast<uint16_t>(offset + ElementSize(type));
  };
  add(DECLTYPE_FLOAT3, DECLUSAGE_POSITION, 0);
  if (fvf & FVF_NORMAL) add(DECLTYPE_FLOAT3, DECLUSAGE_NORMAL, 0);
  if (fvf & FVF_DIFFUSE) add(DECLTYPE_COLOR, DECLUSAGE_COLOR, 0);
  if (fvf & FVF_SPECULAR) add(DECLTYPE_COLOR, DECLUSAGE_COLOR, 1);
  for (uint32_t i = 0; i < textureCount; ++i) {
    add(DECLTYPE_FLOAT2, DECLUSAGE_TEXCOORD, static_cast<uint8_t>(i));
  }
  return true;
}

uint32_t VertexSpan(const std::vector<VertexElement>& elements) {
  uint32_t span = 0;
  for (const VertexElement& element : elements) {
    // Taking the maximum rather than the sum gives the right end even when elements are out of
    // order or overlap.
    span = std::max(span, element.m_nOffset + ElementSize(element.m_nType));
  }
  return span;
}

Result GLVertexDeclaration::Create(GLDevice* device, const VertexElement* elements, VertexDeclaration** declaration) {
  // Usages beyond sample (13) mean nothing to a shader.
  const uint8_t kLastUsage = 13;
  std::vector<VertexElement> kept;
  // The list ends at the entry whose stream matches DECL_END's. Every element before it must be in
  // stream 0, with a supported type and the default method.
  for (const VertexElement* element = elements; element->m_nStream != DECL_END.m_nStream; ++element) {
    if (element->m_nStream != 0 || ElementSize(element->m_nType) == 0 || element->m_nMethod != DECLMETHOD_DEFAULT ||
        element->m_nUsage > kLastUsage) {
      return Result::InvalidCall;
    }
    kept.push_back(*element);
  }
  *declaration = new GLVertexDeclaration(device, std::move(kept));
  return Result::Ok;
}

GLVertexDeclaration::~GLVertexDeclaration() {
  DeviceLock lock(m_pDevice);
  m_pDevice->Forget(this);
}

}  // namespace Platform::Gfx
