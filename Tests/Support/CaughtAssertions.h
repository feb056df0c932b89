#pragma once

#include <string>
#include <vector>

#include "Fulcra/Core/Error.h"

// Catches the reports of assertions (and errors) while it lives, instead of printing them.
struct SCaughtAssertions {
  SCaughtAssertions() {
    messages.clear();
    ErrorHandler = [](const char*, int, const char* message) { messages.push_back(message); };
  }
  ~SCaughtAssertions() { ErrorHandler = nullptr; }
  SCaughtAssertions(const SCaughtAssertions&) = delete;
  SCaughtAssertions& operator=(const SCaughtAssertions&) = delete;

  static inline std::vector<std::string> messages;
};
