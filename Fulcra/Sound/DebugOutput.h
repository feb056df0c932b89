#pragma once

// A note for whoever watches the program's output; the program goes on.
void DebugOutput(const char* format, ...) __attribute__((format(printf, 1, 2)));
