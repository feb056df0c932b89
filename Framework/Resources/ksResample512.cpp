/*
 * Sums the rows a JPEG decoder delivers into a 512 x 512 grid of colour totals, then writes the
 * grid out as averaged texels. Start must come first. It records the size, sizes the scratch row
 * and zeroes every cell, so one object can serve another picture. Each RowDone folds the scratch
 * row into one grid row. Write then fills the cells no texel reached and divides each sum by its
 * count.
 */
#include "Framework/Resources/ksResample512.h"

#include <algorithm>

const char* CResample512::Start(int32_t width, int32_t height) {
  m_nWidth = width;
  m_nHeight = height;
  // Each texel takes four bytes; RowDone reads blue, green and red at offsets 0 to 2 and ignores
  // the fourth.
  m_Row.assign(size_t(width) * 4, 0);
  m_Cells.assign(size_t(kSize) * kSize, SCell{});
  return nullptr;
}

uint8_t* CResample512::Row(int32_t) { return m_Row.data(); }

void CResample512::RowDone(int32_t y) {
  const int32_t xDivisor = std::max(m_nWidth - 1, 1);
  // With height 1024, y 1023 gives 1023 * 511 / 1023 = 511, the last cell row, and y 2 gives 1022
  // / 1023 = 0, so source rows 0 to 2 share cell row 0.
  const int32_t cellRow = y * (kSize - 1) / std::max(m_nHeight - 1, 1);
  SCell* cells = m_Cells.data() + size_t(cellRow) * kSize;
  for (int32_t x = 0; x < m_nWidth; ++x) {
    const uint8_t* texel = m_Row.data() + size_t(x) * 4;
    SCell& cell = cells[x * (kSize - 1) / xDivisor];
    ++cell.count;
    cell.blue += texel[0];
    cell.green += texel[1];
    cell.red += texel[2];
  }
}

// Column 0 of every row that received texels has one (x = 0 lands there), and row 0
// always receives texels, so nothing is copied from outside the grid.
void CResample512::FillEmptyCells() {
  for (int32_t row = 0; row < kSize; ++row) {
    SCell* cells = m_Cells.data() + size_t(row) * kSize;
    const bool rowReceivedNothing = cells[0].count == 0;
    for (int32_t column = 0; column < kSize; ++column) {
      // cells[column - kSize] is the same column one row up, already filled because rows are
      // visited top to bottom.
      if (cells[column].count == 0) cells[column] = rowReceivedNothing ? cells[column - kSize] : cells[column - 1];
    }
  }
}

void CResample512::Write(uint8_t* texels, bool flip) {
  FillEmptyCells();
  for (int32_t row = 0; row < kSize; ++row) {
    const SCell* cells = m_Cells.data() + size_t(row) * kSize;
    // With flip, grid row 0 goes to the last output row.
    uint8_t* out = texels + size_t(flip ? kSize - 1 - row : row) * kSize * 4;
    for (int32_t column = 0; column < kSize; ++column, out += 4) {
      const SCell& cell = cells[column];
      // Adding half the count before dividing rounds halves up: a sum of 3 over 2 texels gives (3
      // + 1) / 2 = 2.
      const int32_t half = cell.count / 2;
      out[0] = uint8_t((cell.blue + half) / cell.count);
      out[1] = uint8_t((cell.green + half) / cell.count);
      out[2] = uint8_t((cell.red + half) / cell.count);
      out[3] = 255;
    }
  }
}
