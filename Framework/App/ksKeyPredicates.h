#pragma once

namespace Kestrom {

// Key predicates for input actions besides the engine's: each answers whether its key is
// down now and not held back.
bool NeverDown();
bool AlwaysDown();
bool IsReturnPressed();
bool IsDigit1Pressed();
bool IsDigit2Pressed();

}  // namespace Kestrom
