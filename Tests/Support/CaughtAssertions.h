#pragma once

#include <string>
#include <vector>

#include "Fulcra/Core/Error.h"

// Catches the reports of assertions (and errors) while it lives, instead of printing them,
// with the source file each report names.
struct SCaughtAssertions {
  SCaughtAssertions() {
    messages.clear();
    files.clear();
    ErrorHandler = [](const char* file, int, const char* message) {
      messages.push_back(message);
      files.push_back(file);
    };
  }
  ~SCaughtAssertions() { ErrorHandler = nullptr; }
  SCaughtAssertions(const SCaughtAssertions&) = delete;
  SCaughtAssertions& operator=(const SCaughtAssertions&) = delete;

  static inline std::vector<std::string> messages;
  static inline std::vector<std::string> files;
};
