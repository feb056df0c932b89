#pragma once

#include <cstdint>
#include <cstring>

#include "Framework/App/ksDataIniter.h"
#include "Framework/App/ksSaveInfo.h"

// A save record of the game's size for tests of the data saver.
struct SPatternRecord {
  uint8_t m_aBytes[Kestrom::CSaveInfo::kRecordSize];
};

// Defaults: every byte from its index, so that a record that kept anything else shows. Counts
// the checks after a load.
class CPatternIniter : public Kestrom::CDataIniter<SPatternRecord> {
 public:
  void InitDefaults() override {
    for (uint32_t i = 0; i < Kestrom::CSaveInfo::kRecordSize; ++i) m_pData->m_aBytes[i] = static_cast<uint8_t>(i * 7);
  }
  void AfterLoad() override { ++m_nAfterLoads; }
  int m_nAfterLoads = 0;
};

inline bool HoldsPatternDefaults(const void* record) {
  SPatternRecord defaults;
  CPatternIniter initer;
  initer.SetRecord(&defaults);
  initer.InitDefaults();
  return memcmp(record, &defaults, sizeof(defaults)) == 0;
}
