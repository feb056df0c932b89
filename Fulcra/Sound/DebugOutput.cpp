/*
 * Prints a printf-style message and a newline to stderr, flushing at once.
 */
#include "Fulcra/Sound/DebugOutput.h"

#include <cstdarg>
#include <cstdio>

void DebugOutput(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vfprintf(stderr, format, args);
  va_end(args);
  fputc('\n', stderr);
  fflush(stderr);
}
