#include "Fulcra/World/CTimeLine.h"

#include <cstring>
#include <string>

#include "Fulcra/Core/DecimalText.h"
#include "Fulcra/Core/Error.h"

namespace {

const float kFirstSampleTime = 0.0001f;

uint32_t SampleCount(float duration) {
  const float count = duration * 50.0f;
  if (!(count >= 1.0f)) return 1;
  return count >= float(CTimeLine::kMaxCount) ? CTimeLine::kMaxCount : static_cast<uint32_t>(count);
}

}  // namespace

float Lerp(float a, float b, float t) { return t * b + (1 - t) * a; }

std::vector<CTimeLine::SKey> CTimeLine::ReadKeys(const char* text, float duration) {
  std::string keys(text);
  for (char& c : keys) {
    if (c == ',') c = '.';
  }
  std::vector<SKey> result;
  for (char* key = keys.data(); *key;) {
    const size_t length = strcspn(key, ";");
    char* end = key + length;
    const bool last = *end == '\0';
    *end = '\0';
    if (char* bar = strchr(key, '|')) {
      *bar = '\0';
      result.push_back({ReadDecimalFloat(key) * duration, ReadDecimalFloat(bar + 1)});
    }
    key = last ? end : end + 1;
  }
  return result;
}

bool CTimeLine::Create(const char* text, float duration) {
  const std::vector<SKey> keys = ReadKeys(text, duration);
  if (keys.empty()) return false;
  m_fDuration = duration;
  m_nCount = SampleCount(duration);
  m_fStep = m_nCount == kMaxCount ? duration / float(kMaxCount) : kStep;
  m_nLastIndex = 0;
  m_aTable.assign(m_nCount, 0.0f);
  if (duration > kFirstSampleTime) Sample(keys);
  m_aTable[m_nCount - 1] = keys.back().value;
  return true;
}

// Passes over the spans of the curve (before the first key, between each key and the next,
// after the last) write each sample the span holds, in span order; the next pass starts
// from the first span again. A pass that writes nothing (a full table, or times that match
// no span) ends the sampling.
void CTimeLine::Sample(const std::vector<SKey>& keys) {
  const size_t last = keys.size() - 1;
  float t = kFirstSampleTime;
  uint32_t index = 0;
  while (m_fDuration > t) {
    bool wrote = false;
    for (size_t span = 0; span <= keys.size(); ++span) {
      float value;
      if (span == 0) {
        if (!(t <= keys[0].time)) continue;
        value = keys[0].value;
      } else if (span == keys.size()) {
        if (!(t >= keys[last].time)) continue;
        value = keys[last].value;
      } else {
        const SKey& from = keys[span - 1];
        const SKey& to = keys[span];
        if (!(from.time <= t && t <= to.time)) continue;
        value = to.time > from.time ? Lerp(from.value, to.value, (t - from.time) / (to.time - from.time)) : to.value;
      }
      if (index + 1 < m_nCount) {
        m_aTable[index] = value;
        wrote = true;
      }
      ++index;
      t = m_fStep * float(index);
    }
    if (!wrote) break;
  }
}

float CTimeLine::Lookup(float t) {
  ASSERT(t >= 0.0f && t <= 1.0f, "time line looked up at %g, outside 0..1", t);
  const float position = float(m_nCount - 1) * t;
  if (!(position > 0.0f)) {
    m_nLastIndex = 0;
  } else {
    m_nLastIndex = position >= float(m_nCount - 1) ? m_nCount - 1 : static_cast<uint32_t>(position);
  }
  return m_aTable[m_nLastIndex];
}
