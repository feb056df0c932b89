/*
 * Parses the body of a material from a text reader into texture names, sampler states and a 2x3
 * coordinate transform, then turns those names into texture records and pushes the states to the
 * device. Read only stores names. LoadTextures must follow to load each non-empty name through the
 * global texture manager. ReleaseTextures hands the records back and nulls them.
 * ApplySamplerStates and Transform only read what Read left, or the defaults when no body was
 * read.
 */
#include "Fulcra/Render/SMaterialBody.h"

#include <cstdlib>

#include "Fulcra/Core/CParser.h"
#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Core/ContentName.h"

using namespace Platform::Gfx;

namespace {

float ReadNumber(CParser& reader) { return strtof(reader.ReadWord(), nullptr); }

// A label, then the rest of the line: its first letter names the mode.
uint32_t ReadAddressMode(CParser& reader) {
  reader.ReadWord();
  // Only the first letter of the rest of the line counts, in either case: "Clamp" gives clamp, and
  // "Wrap" or any other unrecognised word gives wrap.
  switch (reader.ReadLine()[0]) {
    case 'B':
    case 'b':
      return TADDRESS_BORDER;
    case 'C':
    case 'c':
      return TADDRESS_CLAMP;
    case 'M':
    case 'm':
      return TADDRESS_MIRROR;
    default:
      return TADDRESS_WRAP;
  }
}

void ReadQuotedName(CParser& reader, char (&name)[256]) {
  reader.ReadWord();
  // The quoted text goes into the fixed 256-byte field through a "%s" format, so the name itself
  // is never read as a format.
  SCharBuf(name).Format("%s", reader.ReadQuoted());
}

float Clamp01(float value) {
  // The negated test sends NaN as well as negatives to 0; for example 1.7 gives 1 and -0.2 gives
  // 0.
  if (!(value > 0.0f)) return 0.0f;
  return value < 1.0f ? value : 1.0f;
}

TextureRecord* LoadNamedTexture(const char* materialName, const char* textureName) {
  // The name is checked before anything is loaded, so a rejected name never reaches the texture
  // manager.
  if (!IsContentRelativeName(textureName)) FATAL("%s: bad texture name \"%s\"", materialName, textureName);
  return g_pTextureManager->Load(textureName);
}

}  // namespace

void SMaterialBody::Read(CParser& reader, float version, bool environment) {
  ReadQuotedName(reader, m_szTexture);
  // The 0.005 margin absorbs parse rounding: 1.0099999 passes, while 1.0 + 0.005 = 1.005 stays
  // below 1.01 and skips the extra pair.
  if (version + 0.005f >= 1.01f) {
    reader.ReadWord();
    ReadNumber(reader);
  }
  m_aSamplerStates[0].m_nValue = ReadAddressMode(reader);
  m_aSamplerStates[1].m_nValue = ReadAddressMode(reader);
  reader.ReadLine();
  reader.ReadWord();
  const bool linear = reader.ReadInt() != 0;
  // The indices follow the default table: 2 and 3 are min and mag and 4 is mip. A zero flag gives
  // point min/mag and no mip filtering; any non-zero value gives linear for all three.
  m_aSamplerStates[2].m_nValue = m_aSamplerStates[3].m_nValue = linear ? TEXF_LINEAR : TEXF_POINT;
  m_aSamplerStates[4].m_nValue = linear ? TEXF_LINEAR : TEXF_NONE;
  for (int row = 0; row < 2; ++row) {
    reader.ReadWord();
    // Row 0 fills a, b, c (for u) and row 1 fills d, e, f (for v).
    for (int column = 0; column < 3; ++column) m_afTransform[row * 3 + column] = ReadNumber(reader);
  }
  // Bodies without an environment stop here, leaving the environment name empty and the blend at
  // 0.
  if (!environment) return;
  ReadQuotedName(reader, m_szEnvironmentTexture);
  reader.ReadWord();
  m_fEnvironmentBlend = Clamp01(ReadNumber(reader));
}

void SMaterialBody::LoadTextures(const char* materialName) {
  if (m_szTexture[0]) m_pDiffuse = LoadNamedTexture(materialName, m_szTexture);
  if (m_szEnvironmentTexture[0]) m_pEnvironment = LoadNamedTexture(materialName, m_szEnvironmentTexture);
}

void SMaterialBody::ReleaseTextures() {
  for (TextureRecord** texture : {&m_pDiffuse, &m_pEnvironment}) {
    // Each pointer is nulled even when it was already null, so a second call releases nothing
    // twice.
    if (*texture) g_pTextureManager->Release(*texture);
    *texture = nullptr;
  }
}

void SMaterialBody::ApplySamplerStates(uint32_t sampler) const {
  for (const SSamplerState& state : m_aSamplerStates) {
    g_pDevice->SetSamplerState(sampler, state.m_eType, state.m_nValue);
  }
}

void SMaterialBody::Transform(float u, float v, float& transformedU, float& transformedV) const {
  // For example, the transform {2, 0, 0.5, 0, 1, 0} with u = 0.25 and v = 0.3 gives u' = 1.0 and
  // v' = 0.3.
  transformedU = m_afTransform[0] * u + m_afTransform[1] * v + m_afTransform[2];
  transformedV = m_afTransform[3] * u + m_afTransform[4] * v + m_afTransform[5];
}
