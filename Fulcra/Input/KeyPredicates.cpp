/*
 * Wrappers that each pass one fixed virtual-key code to IsKeyPressed, so every predicate also
 * reads false while a hold count set with SetKeyHoldCount runs on its key.
 */
#include "Fulcra/Input/KeyPredicates.h"

#include "Fulcra/Input/Keyboard.h"

// Mouse buttons share the key table, so these read codes 1 and 2 like any key.
bool IsLeftButtonPressed() { return IsKeyPressed(1); }
bool IsRightButtonPressed() { return IsKeyPressed(2); }
bool IsEscapePressed() { return IsKeyPressed(27); }
bool IsSpacePressed() { return IsKeyPressed(32); }
bool IsPageUpPressed() { return IsKeyPressed(33); }
bool IsPageDownPressed() { return IsKeyPressed(34); }
bool IsEndPressed() { return IsKeyPressed(35); }
bool IsHomePressed() { return IsKeyPressed(36); }
bool IsLeftPressed() { return IsKeyPressed(37); }
bool IsUpPressed() { return IsKeyPressed(38); }
bool IsRightPressed() { return IsKeyPressed(39); }
bool IsDownPressed() { return IsKeyPressed(40); }
bool IsInsertPressed() { return IsKeyPressed(45); }
bool IsTPressed() { return IsKeyPressed(84); }
bool IsNumPad9Pressed() { return IsKeyPressed(105); }
bool IsF1Pressed() { return IsKeyPressed(112); }
bool IsF2Pressed() { return IsKeyPressed(113); }
bool IsF7Pressed() { return IsKeyPressed(118); }
bool IsF8Pressed() { return IsKeyPressed(119); }
bool IsLeftControlPressed() { return IsKeyPressed(162); }
