#pragma once

#include <cstdint>
#include <vector>

#include "Framework/Scene/ksSceneNode.h"

class CFont;

namespace Kestrom {
class CResourceBuffer;
}  // namespace Kestrom

namespace Pannato {

// The hidden shape of the mini game: the "Buffer" "minigame_mask", 256 x 256 cells row by
// row from the top. A cell below kShapeLimit belongs to the shape; painting marks a cell
// kPaintedInside or kPaintedOutside. It draws nothing.
class CMaskNode : public Kestrom::ISceneNode {
 public:
  static constexpr int32_t kSide = 256;
  static constexpr int32_t kCellCount = kSide * kSide;
  static constexpr uint8_t kShapeLimit = 40;
  static constexpr uint8_t kPaintedInside = 240;
  static constexpr uint8_t kPaintedOutside = 241;

  CMaskNode();

  // The "system" font (none without it) and the mask; a missing mask or one of another
  // size than kCellCount bytes is fatal and names it.
  void Init();
  // The mask read again: every mark gone.
  void Reset() override;
  void Render() override {}

  uint8_t GetCell(int32_t column, int32_t row) const { return m_aCells[size_t(row * kSide + column)]; }
  void SetCell(int32_t column, int32_t row, uint8_t value) { m_aCells[size_t(row * kSide + column)] = value; }
  const std::vector<uint8_t>& GetCells() const { return m_aCells; }

  CFont* m_pFont = nullptr;
  int32_t m_nFirstUnpainted = -1;  // -1 for none

 private:
  Kestrom::CResourceBuffer* m_pResource = nullptr;
  std::vector<uint8_t> m_aCells;
};

}  // namespace Pannato
