#pragma once

#include <cstdint>
#include <vector>

#include "Framework/Resources/ksJpegStream.h"

// Resamples a decoded picture of any size to exactly 512 x 512 texels in one pass over
// its rows. Source texel (x, y) falls into cell (x * 511 / (width - 1), y * 511 /
// (height - 1)), a divisor of 0 taken as 1; a cell becomes the average of its texels,
// halves rounded up. In a smaller picture, a cell that no texel reached copies the cell on
// its left, and a row that no texel reached copies the row above. Alpha is 255.
class CResample512 : public IJpegRowTarget {
 public:
  static const int32_t kSize = 512;

  const char* Start(int32_t width, int32_t height) override;
  // Every row lands in the same scratch row; RowDone adds it to its cells.
  uint8_t* Row(int32_t y) override;
  void RowDone(int32_t y) override;

  // kSize x kSize texels B, G, R, A: the top row first, or the bottom row first with flip.
  void Write(uint8_t* texels, bool flip);

 private:
  struct SCell {
    int32_t count;
    int32_t blue;
    int32_t green;
    int32_t red;
  };

  void FillEmptyCells();

  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  std::vector<uint8_t> m_Row;
  std::vector<SCell> m_Cells;
};
