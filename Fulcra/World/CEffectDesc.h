#pragma once

// One particle effect as read from an effect file: its sections (one per element, each with
// the kind of element it makes) and their typed parameters, looked up by section and key.
// Elements read their parameters when they load, never per frame.

#include <cstdint>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CStr.h"

// What each step of reading an effect added, in file order.
enum EEffectEntryKind : uint32_t {
  EFFECT_ENTRY_INT = 0,
  EFFECT_ENTRY_FLOAT = 1,
  EFFECT_ENTRY_TEXT = 2,
  EFFECT_ENTRY_SECTION_NAME = 3,
  EFFECT_ENTRY_SECTION_KIND = 4,
};

template <typename TValue>
struct SEffectParam {
  CStr m_szKey;
  CStr m_szSection;
  TValue m_Value;
};

class CEffectDesc : public CMemWatch {
 public:
  // Takes the next id of the process (the first is 1).
  CEffectDesc();

  void AddSectionKind(int32_t kind);
  void AddSection(const char* name);
  void AddInt(const char* section, const char* key, int32_t value);
  void AddFloat(const char* section, const char* key, float value);
  void AddText(const char* section, const char* key, const char* value);

  CStr m_szName;
  CStr m_szFile;  // read from; what the effect's instances hold is charged to it
  uint32_t m_nId;
  std::vector<uint32_t> m_aEntryLog;  // EEffectEntryKind values
  std::vector<SEffectParam<int32_t>> m_aInts;
  std::vector<SEffectParam<float>> m_aFloats;
  std::vector<SEffectParam<CStr>> m_aTexts;
  std::vector<CStr> m_aSectionNames;
  std::vector<int32_t> m_aSectionKinds;
};

// Parameter look-ups: the first entry whose section and key equal the arguments, both
// compared without regard to case, gives its value and true; none leaves the value alone.
class CEffectParams {
 public:
  static bool GetInt(const CEffectDesc& desc, const char* section, const char* key, int32_t& value);
  static bool GetFloat(const CEffectDesc& desc, const char* section, const char* key, float& value);
  // The text lives as long as the description.
  static bool GetText(const CEffectDesc& desc, const char* section, const char* key, const char*& value);
  // Overwrites the first matching float; nothing when there is none.
  static void SetFloat(CEffectDesc& desc, const char* section, const char* key, float value);
  // The kind of the i-th section; -1, which makes no element, past the last.
  static int32_t GetSectionKind(const CEffectDesc& desc, uint32_t i);
  static uint32_t CountSections(const CEffectDesc& desc);
};
