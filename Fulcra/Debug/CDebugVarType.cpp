#include "Fulcra/Debug/CDebugVarType.h"

#include <algorithm>

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Debug/CDebugVarManager.h"

namespace {

// Adds in a wider type first, so a step near a limit never overflows.
template <typename T>
void StepClamped(T* value, int64_t delta, T minimum, T maximum) {
  *value = static_cast<T>(std::clamp<int64_t>(*value + delta, minimum, maximum));
}

int64_t IntDelta(int32_t step) {
  return static_cast<int64_t>(step) * CDebugVarManager::Get().GetSpeedFactor();
}

void FormatWhole(bool selected, int value, char (&text)[CDebugVarType::kTextSize]) {
  SCharBuf(text).Format(selected ? "[%+8d]" : "%+8d", value);
}

}  // namespace

float CDebugVarType::StepWithin(float value, float delta, float minimum, float maximum) {
  return std::clamp(value + delta, minimum, maximum);
}

void CDebugVarInt::Format(bool selected, char (&text)[kTextSize]) const { FormatWhole(selected, *m_pValue, text); }
void CDebugVarInt::StepUp(float) { StepClamped(m_pValue, IntDelta(m_step), m_minimum, m_maximum); }
void CDebugVarInt::StepDown(float) { StepClamped(m_pValue, -IntDelta(m_step), m_minimum, m_maximum); }

void CDebugVarChar::Format(bool selected, char (&text)[kTextSize]) const { FormatWhole(selected, *m_pValue, text); }
void CDebugVarChar::StepUp(float) { StepClamped(m_pValue, IntDelta(m_step), m_minimum, m_maximum); }
void CDebugVarChar::StepDown(float) { StepClamped(m_pValue, -IntDelta(m_step), m_minimum, m_maximum); }

void CDebugVarFloat::Format(bool selected, char (&text)[kTextSize]) const {
  SCharBuf(text).Format(selected ? "[%+6.4f]" : "%+6.4f", static_cast<double>(*m_pValue));
}
void CDebugVarFloat::StepUp(float timeStep) { *m_pValue = StepWithin(*m_pValue, m_step * timeStep, m_minimum, m_maximum); }
void CDebugVarFloat::StepDown(float timeStep) {
  *m_pValue = StepWithin(*m_pValue, -m_step * timeStep, m_minimum, m_maximum);
}

void CDebugVarBool::Format(bool selected, char (&text)[kTextSize]) const {
  SCharBuf(text).Format(selected ? "[%8s]" : "%8s", *m_pValue ? "true" : "false");
}
void CDebugVarBool::StepUp(float) { *m_pValue = !*m_pValue; }
void CDebugVarBool::StepDown(float) { *m_pValue = !*m_pValue; }
