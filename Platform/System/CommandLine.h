#pragma once

namespace Platform {

// The program's arguments as main received them; argument 0 is the program itself.
void SetCommandLine(int argumentCount, const char* const* arguments);
int GetArgumentCount();
// Null outside 0..count - 1.
const char* GetArgument(int index);
// The arguments after the program's own name, each followed by one blank (empty when
// there are none).
const char* GetCommandLineText();

}  // namespace Platform
