/*
 * Predicates that answer with a constant, or with IsKeyPressed for one fixed key code each, so
 * that they can be bound to input actions such as a logo's skip.
 */
#include "Framework/App/ksKeyPredicates.h"

#include "Fulcra/Input/Keyboard.h"

namespace Kestrom {

namespace {

const uint32_t kVkReturn = 0x0D;
const uint32_t kVkDigit1 = '1';
const uint32_t kVkDigit2 = '2';

}  // namespace

bool NeverDown() { return false; }
bool AlwaysDown() { return true; }
bool IsReturnPressed() { return IsKeyPressed(kVkReturn); }
bool IsDigit1Pressed() { return IsKeyPressed(kVkDigit1); }
bool IsDigit2Pressed() { return IsKeyPressed(kVkDigit2); }

}  // namespace Kestrom
