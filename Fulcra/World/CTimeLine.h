#pragma once

// A curve over a duration, given as a text of keys "fraction|value" separated by ';' (a ','
// in a number is its decimal point): "0|0;0.5|1;1|0" rises from 0 to 1 at half time and
// falls back. The keys are sampled once, at 50 samples a second of the duration, into a
// table; a look-up is then one index computation, without interpolation. A duration too long
// for the table at that rate is sampled more coarsely, so that the table still spans it all.

#include <cstdint>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"

class CTimeLine : public CMemWatch {
 public:
  static constexpr float kStep = 0.02f;  // seconds a sample
  // Longer durations are sampled more coarsely, in this many samples.
  static constexpr uint32_t kMaxCount = 65536;

  // Samples the keys over the duration: trunc(duration x 50) samples, at least one and at
  // most kMaxCount, duration / kMaxCount seconds apart at the most. Between
  // two keys the value runs linearly, before the first key it is the first key's value and
  // after the last the last's; the last sample is always the last key's value. False, with
  // nothing sampled, when the text holds no key.
  bool Create(const char* text, float duration);

  // The sample at t (0..1) of the duration; t outside is reported and clamped.
  float Lookup(float t);

  uint32_t GetCount() const { return m_nCount; }
  uint32_t GetLastIndex() const { return m_nLastIndex; }
  float GetDuration() const { return m_fDuration; }

 private:
  struct SKey {
    float time;  // seconds
    float value;
  };

  static std::vector<SKey> ReadKeys(const char* text, float duration);
  void Sample(const std::vector<SKey>& keys);

  std::vector<float> m_aTable;
  float m_fStep = kStep;
  float m_fDuration = 0;
  uint32_t m_nCount = 0;
  uint32_t m_nLastIndex = 0;
};

// t b + (1 - t) a.
float Lerp(float a, float b, float t);
