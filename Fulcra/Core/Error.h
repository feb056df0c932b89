#pragma once

// Error reporting: the caller stores its source file and line, then reports. The macros
// store them: FATAL ends the process, REPORT and ASSERT report and let the caller go on.

using ErrorHandlerFunction = void (*)(const char* file, int line, const char* message);

// Per thread, so that a report from the loading or sound thread never takes another
// thread's file and line.
extern thread_local const char* ErrorFile;
extern thread_local int ErrorLine;

// Sees every report first; none is registered by default.
extern ErrorHandlerFunction ErrorHandler;

void ErrorHook(const char* file, int line, const char* message);
void ReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void Error(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Assert(bool condition, const char* format, ...) __attribute__((format(printf, 2, 3)));

#define FATAL(...)        \
  do {                    \
    ErrorFile = __FILE__; \
    ErrorLine = __LINE__; \
    Error(__VA_ARGS__);   \
  } while (0)

// A fault the caller survives (a missing part of the content, an unknown name): reported
// with the caller's file and line, never the stale ones of an earlier report.
#define REPORT(...)           \
  do {                        \
    ErrorFile = __FILE__;     \
    ErrorLine = __LINE__;     \
    ReportError(__VA_ARGS__); \
  } while (0)

#define ASSERT(condition, ...)    \
  do {                            \
    if (!(condition)) {           \
      ErrorFile = __FILE__;       \
      ErrorLine = __LINE__;       \
      Assert(false, __VA_ARGS__); \
    }                             \
  } while (0)
