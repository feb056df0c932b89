#pragma once

#include <cstdint>

namespace Pannato {

// A money figure as the interface prints it: truncated toward zero, held within int32_t,
// not a number as 0.
inline int32_t WholeNumber(float value) {
  if (!(value == value)) return 0;
  if (value >= 2147483648.0f) return INT32_MAX;
  if (value <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace Pannato
