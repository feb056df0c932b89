/*
 * Formats and steps the scalar debug variables. Whole numbers move by their step times the
 * manager's speed factor, floats move by their step times the frame's time step, and bools toggle.
 */
#include "Fulcra/Debug/CDebugVarType.h"

#include <algorithm>

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Debug/CDebugVarManager.h"

float CDebugVarType::StepWithin(float value, float delta, float minimum, float maximum) {
  return std::clamp(value + delta, minimum, maximum);
}

template <typename T>
void CDebugVarWhole<T>::Format(bool selected, char (&text)[CDebugVarType::kTextSize]) const {
  // %+8d pads the signed value to eight characters, so 5 shows as "      +5", or "[      +5]" when
  // selected; int8_t values widen to int first.
  SCharBuf(text).Format(selected ? "[%+8d]" : "%+8d", static_cast<int>(*this->m_pValue));
}

// Added in a wider type first, so a step near a limit never overflows.
template <typename T>
void CDebugVarWhole<T>::StepBy(int64_t direction) {
  // A speed of 10.0 gives a factor of 10, so a step of 2 moves the value by 20 per call; the speed
  // is truncated, so a speed below 1.0 gives a factor of 0 and nothing moves.
  const int64_t delta = direction * this->m_step * CDebugVarManager::Get().GetSpeedFactor();
  *this->m_pValue = static_cast<T>(std::clamp<int64_t>(*this->m_pValue + delta, this->m_minimum, this->m_maximum));
}

template <typename T>
void CDebugVarWhole<T>::StepUp(float) {
  StepBy(1);
}

template <typename T>
void CDebugVarWhole<T>::StepDown(float) {
  StepBy(-1);
}

// Instantiated only for the int32_t and int8_t that CDebugVarInt and CDebugVarChar use.
template class CDebugVarWhole<int32_t>;
template class CDebugVarWhole<int8_t>;

void CDebugVarFloat::Format(bool selected, char (&text)[kTextSize]) const {
  SCharBuf(text).Format(selected ? "[%+6.4f]" : "%+6.4f", static_cast<double>(*m_pValue));
}
void CDebugVarFloat::StepUp(float timeStep) {
  *m_pValue = StepWithin(*m_pValue, m_step * timeStep, m_minimum, m_maximum);
}
void CDebugVarFloat::StepDown(float timeStep) {
  *m_pValue = StepWithin(*m_pValue, -m_step * timeStep, m_minimum, m_maximum);
}

void CDebugVarBool::Format(bool selected, char (&text)[kTextSize]) const {
  SCharBuf(text).Format(selected ? "[%8s]" : "%8s", *m_pValue ? "true" : "false");
}
void CDebugVarBool::StepUp(float) { *m_pValue = !*m_pValue; }
void CDebugVarBool::StepDown(float) { *m_pValue = !*m_pValue; }
