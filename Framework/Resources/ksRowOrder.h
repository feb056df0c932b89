#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

// Swaps row r with row count - 1 - r, so that the first row becomes the last.
inline void ReverseRows(uint8_t* rows, size_t rowBytes, size_t count) {
  for (size_t r = 0; r < count / 2; ++r) {
    std::swap_ranges(rows + r * rowBytes, rows + (r + 1) * rowBytes, rows + (count - 1 - r) * rowBytes);
  }
}

// Where row y of a picture counted from the top is stored when rows are stored bottom row
// first (or, without bottomFirst, top row first).
inline int32_t StoredRow(int32_t y, int32_t height, bool bottomFirst) { return bottomFirst ? height - 1 - y : y; }
