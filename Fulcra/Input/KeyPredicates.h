#pragma once

// Key predicates for binding input actions: each is true while its key is down and
// not held back (IsKeyPressed).
bool IsLeftButtonPressed();
bool IsRightButtonPressed();
bool IsEscapePressed();
bool IsSpacePressed();
bool IsPageUpPressed();
bool IsPageDownPressed();
bool IsEndPressed();
bool IsHomePressed();
bool IsLeftPressed();
bool IsUpPressed();
bool IsRightPressed();
bool IsDownPressed();
bool IsInsertPressed();
bool IsTPressed();
bool IsNumPad9Pressed();
bool IsF1Pressed();
bool IsF2Pressed();
bool IsF7Pressed();
bool IsF8Pressed();
bool IsLeftControlPressed();
