#pragma once

#include "Fulcra/Core/Error.h"

// A reader's fatal error is its answer to a bad input, not a crash: it leaves the fuzz
// input as an exception instead of ending the process.
struct SFatalError {};

inline void ThrowFatal(const char*, int, const char*) { throw SFatalError{}; }

template <typename Read>
void RefuseFatal(Read read) {
  ErrorHandler = ThrowFatal;
  try {
    read();
  } catch (const SFatalError&) {
  }
}
