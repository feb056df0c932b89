/*
 * Formats, selects and steps the components of the vector debug variables, and formats the 4x4
 * matrix variable. One file-scope index is shared by the vectors of both lengths: SelectComponent
 * moves it on key presses, Step changes only the component it names, and Format brackets that
 * component. Only three- and four-component vectors are instantiated.
 */
#include "Fulcra/Debug/CDebugVarVector.h"

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Input/Keyboard.h"

namespace {

const uint8_t kVkNumPad1 = 97;
const uint8_t kVkNumPad2 = 98;

uint32_t g_nSelectedComponent = 0;

}  // namespace

template <uint32_t Count>
uint32_t CDebugVarVector<Count>::GetSelectedComponent() {
  return g_nSelectedComponent;
}

template <uint32_t Count>
void CDebugVarVector<Count>::SetSelectedComponent(uint32_t component) {
  g_nSelectedComponent = component;
}

template <uint32_t Count>
void CDebugVarVector<Count>::Format(bool selected, char (&text)[kTextSize]) const {
  SCharBuf out(text);
  out.data[0] = '\0';
  const bool valid = g_nSelectedComponent < Count;
  char component[32];
  for (uint32_t i = 0; i < Count; ++i) {
    const bool bracketed = selected && valid && i == g_nSelectedComponent;
    // Each component after the first is preceded by a space, e.g. "+1.0000 [+2.5000] +0.0000" for
    // a selected Vector3 at index 1.
    SCharBuf(component).Format(bracketed ? "%s[%+6.4f]" : "%s%+6.4f", i == 0 ? "" : " ",
                               static_cast<double>(m_pComponents[i]));
    out.Append(component);
  }
  if (selected && !valid) out.Append(" (BUG)");
}

template <uint32_t Count>
bool CDebugVarVector<Count>::SelectComponent() {
  if (KeyWentDown(kVkNumPad2)) {
    // Wraps both ways. With Count 3, pressing 2 at index 2 gives 0, and pressing 1 at 0 gives 2;
    // an index of 3 left by a Vector4 becomes 0 on 2 and 2 on 1. If both keys are pressed in one
    // call, they cancel.
    g_nSelectedComponent = g_nSelectedComponent + 1 >= Count ? 0 : g_nSelectedComponent + 1;
  }
  if (KeyWentDown(kVkNumPad1)) {
    g_nSelectedComponent = g_nSelectedComponent == 0 ? Count - 1 : g_nSelectedComponent - 1;
  }
  // Always true, telling the caller that this type has components.
  return true;
}

template <uint32_t Count>
void CDebugVarVector<Count>::Step(float delta) {
  if (g_nSelectedComponent >= Count) return;
  float& component = m_pComponents[g_nSelectedComponent];
  component = StepWithin(component, delta, m_fMinimum, m_fMaximum);
}

template <uint32_t Count>
void CDebugVarVector<Count>::StepUp(float timeStep) {
  Step(m_fStep * timeStep);
}

template <uint32_t Count>
void CDebugVarVector<Count>::StepDown(float timeStep) {
  Step(-m_fStep * timeStep);
}

template class CDebugVarVector<3>;
template class CDebugVarVector<4>;

// The selection is ignored. Each row after the first starts on a new line indented by 31 spaces.
void CDebugVarMatrix4::Format(bool, char (&text)[kTextSize]) const {
  SCharBuf out(text);
  out.data[0] = '\0';
  char row[128];
  for (int r = 0; r < 4; ++r) {
    if (r > 0) {
      out.Append("\n");
      SCharBuf(row).Format("%-31s", "");
      out.Append(row);
    }
    // Row r reads the matrix's m array from element 4r, four floats per row.
    const float* e = m_pValue->m + 4 * r;
    SCharBuf(row).Format("%+6.2f %+6.2f %+6.2f %+6.2f", static_cast<double>(e[0]), static_cast<double>(e[1]),
                         static_cast<double>(e[2]), static_cast<double>(e[3]));
    out.Append(row);
  }
}
