/*
 * Formats a report, hands it to the registered handler or else writes it to stderr with file, line
 * and kind, then calls ErrorHook; Error then ends the process, while ReportError and Assert
 * return.
 */
#include "Fulcra/Core/Error.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

thread_local const char* ErrorFile = "";
thread_local int ErrorLine = 0;
ErrorHandlerFunction ErrorHandler = nullptr;

namespace {

const int kMessageSize = 4096;

void Report(const char* kind, const char* format, va_list args) {
  char message[kMessageSize];
  // A longer message is cut to 4095 characters plus the terminator.
  vsnprintf(message, sizeof(message), format, args);
  const char* file = ErrorFile ? ErrorFile : "";
  if (ErrorHandler) {
    ErrorHandler(file, ErrorLine, message);
  } else {
    fprintf(stderr, "%s(%d): %s%s\n", file, ErrorLine, kind, message);
    fflush(stderr);
  }
  ErrorHook(file, ErrorLine, message);
}

}  // namespace

void ErrorHook(const char*, int, const char*) {}

void ReportError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Report("", format, args);
  va_end(args);
}

void Error(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Report("", format, args);
  va_end(args);
  // Flushes every output stream, since _Exit doesn't.
  fflush(nullptr);
  // Other threads may still be running: leave without running static destructors under them.
  std::_Exit(1);
}

void Assert(bool condition, const char* format, ...) {
  if (condition) return;
  va_list args;
  va_start(args, format);
  Report("assertion: ", format, args);
  va_end(args);
}
