#pragma once

// A texture split into rows x columns equal cells, numbered row by row from the top left;
// particles show one cell at a time.

#include <cstdint>
#include <vector>

struct STexCoord {
  float u;
  float v;
};

// The corners of one cell: top left, top right, bottom right, bottom left.
struct SAtlasCell {
  STexCoord m_aCorners[4];
};

class CAnimTextureCoords {
 public:
  static constexpr int32_t kMaxSide = 256;

  // Counts outside 1..kMaxSide are reported and brought inside.
  CAnimTextureCoords(int32_t columns, int32_t rows);

  int32_t GetColumns() const { return m_nColumns; }
  int32_t GetCellCount() const { return m_nCellCount; }
  // A cell past the count is reported and gives cell 0.
  const SAtlasCell& GetCell(uint32_t index) const;

 private:
  int32_t m_nColumns;
  int32_t m_nRows;
  int32_t m_nCellCount;
  std::vector<SAtlasCell> m_aCells;
};
