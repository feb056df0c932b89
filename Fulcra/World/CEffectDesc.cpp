/*
 * Collects an effect's sections and typed parameters as they are read, logging the kind of each
 * addition in order. It answers look-ups by a linear, case-insensitive search of the matching
 * list, and the section count comes from that log.
 */
#include "Fulcra/World/CEffectDesc.h"

#include <strings.h>

#include <algorithm>

#include "Fulcra/Core/Error.h"

namespace {

// Shared by every description of the process and only ever incremented, so ids are not reused
// until the counter wraps.
uint32_t g_nLastDescId = 0;

template <typename TValue>
void AddParam(CEffectDesc& desc, std::vector<SEffectParam<TValue>>& params, EEffectEntryKind kind, const char* section,
              const char* key, const TValue& value) {
  ASSERT(*section && *key, "effect parameter without section or key");
  // The log entry goes in together with the parameter, so the log's entries of each kind match the
  // parameters of that type one for one.
  desc.m_aEntryLog.push_back(kind);
  params.push_back({key, section, value});
}

// A parameter list, const or not, gives a pointer of its own constness.
template <typename TParams>
auto FindParam(TParams& params, const char* section, const char* key) -> decltype(params.data()) {
  // Scans from the front, so when a section and key were added twice the first entry wins and the
  // later ones are never returned.
  for (auto& param : params) {
    if (strcasecmp(param.m_szSection.GetText(), section) == 0 && strcasecmp(param.m_szKey.GetText(), key) == 0)
      return &param;
  }
  return nullptr;
}

}  // namespace

CEffectDesc::CEffectDesc() : m_nId(++g_nLastDescId) {}

void CEffectDesc::AddSectionKind(int32_t kind) {
  m_aEntryLog.push_back(EFFECT_ENTRY_SECTION_KIND);
  m_aSectionKinds.push_back(kind);
}

void CEffectDesc::AddSection(const char* name) {
  ASSERT(*name, "effect section without a name");
  m_aEntryLog.push_back(EFFECT_ENTRY_SECTION_NAME);
  m_aSectionNames.push_back(name);
}

void CEffectDesc::AddInt(const char* section, const char* key, int32_t value) {
  AddParam(*this, m_aInts, EFFECT_ENTRY_INT, section, key, value);
}

void CEffectDesc::AddFloat(const char* section, const char* key, float value) {
  AddParam(*this, m_aFloats, EFFECT_ENTRY_FLOAT, section, key, value);
}

void CEffectDesc::AddText(const char* section, const char* key, const char* value) {
  AddParam(*this, m_aTexts, EFFECT_ENTRY_TEXT, section, key, CStr(value));
}

bool CEffectParams::GetInt(const CEffectDesc& desc, const char* section, const char* key, int32_t& value) {
  const auto* param = FindParam(desc.m_aInts, section, key);
  if (param) value = param->m_Value;
  return param != nullptr;
}

bool CEffectParams::GetFloat(const CEffectDesc& desc, const char* section, const char* key, float& value) {
  const auto* param = FindParam(desc.m_aFloats, section, key);
  if (param) value = param->m_Value;
  return param != nullptr;
}

bool CEffectParams::GetText(const CEffectDesc& desc, const char* section, const char* key, const char*& value) {
  const auto* param = FindParam(desc.m_aTexts, section, key);
  if (param) value = param->m_Value.GetText();
  return param != nullptr;
}

void CEffectParams::SetFloat(CEffectDesc& desc, const char* section, const char* key, float value) {
  // A missing key adds nothing: only floats already read from the file can be changed this way.
  if (auto* param = FindParam(desc.m_aFloats, section, key)) param->m_Value = value;
}

int32_t CEffectParams::GetSectionKind(const CEffectDesc& desc, uint32_t i) {
  return i < desc.m_aSectionKinds.size() ? desc.m_aSectionKinds[i] : -1;
}

uint32_t CEffectParams::CountSections(const CEffectDesc& desc) {
  // Only AddSectionKind logs this entry kind, so the count equals the number of kinds pushed;
  // names added with AddSection are not counted.
  return static_cast<uint32_t>(std::count(desc.m_aEntryLog.begin(), desc.m_aEntryLog.end(), EFFECT_ENTRY_SECTION_KIND));
}
