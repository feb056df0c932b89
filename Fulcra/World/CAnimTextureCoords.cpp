/*
 * Precomputes the corner UVs of every cell of a rows x columns grid over the unit square, row by
 * row, so that GetCell is only a lookup.
 */
#include "Fulcra/World/CAnimTextureCoords.h"

#include "Fulcra/Core/Error.h"

namespace {

int32_t CheckedSide(int32_t count) {
  ASSERT(count > 0, "CAnimTextureCoords column and row count must be > 0");
  ASSERT(count <= CAnimTextureCoords::kMaxSide, "CAnimTextureCoords column and row count must be <= %d",
         CAnimTextureCoords::kMaxSide);
  // After the report, counts are clamped so the grid is at least 1 x 1 and at most kMaxSide on a
  // side.
  if (count < 1) return 1;
  return count > CAnimTextureCoords::kMaxSide ? CAnimTextureCoords::kMaxSide : count;
}

}  // namespace

CAnimTextureCoords::CAnimTextureCoords(int32_t columns, int32_t rows)
    : m_nColumns(CheckedSide(columns)), m_nRows(CheckedSide(rows)), m_nCellCount(m_nColumns * m_nRows) {
  m_aCells.reserve(m_nCellCount);
  for (int32_t row = 0; row < m_nRows; ++row) {
    const float top = float(row) / float(m_nRows), bottom = float(row + 1) / float(m_nRows);
    for (int32_t column = 0; column < m_nColumns; ++column) {
      const float left = float(column) / float(m_nColumns), right = float(column + 1) / float(m_nColumns);
      // Example with 4 columns and 2 rows: cell 5 is row 1, column 1, spanning u 0.25 to 0.5 and v
      // 0.5 to 1.
      m_aCells.push_back({{{left, top}, {right, top}, {right, bottom}, {left, bottom}}});
    }
  }
}

const SAtlasCell& CAnimTextureCoords::GetCell(uint32_t index) const {
  ASSERT(index < uint32_t(m_nCellCount), "texture cell %u past the %d cells", index, m_nCellCount);
  // An out-of-range index falls back to cell 0, which the clamped sides make sure exists.
  return m_aCells[index < uint32_t(m_nCellCount) ? index : 0];
}
