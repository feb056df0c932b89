#pragma once

#include "Fulcra/Core/CStr.h"

namespace Pannato {

// A numbered name of a layout object, item or resource ("root/Star/star%d"), cut to fit.
struct SObjectName {
  char text[64];
};

template <typename... Args>
SObjectName ObjectName(const char* format, Args... args) {
  SObjectName name;
  SCharBuf(name.text).Format(format, args...);
  return name;
}

}  // namespace Pannato
