#pragma once

// Static level geometry read from a ".bsc" file, or from the asset cache when it holds the
// scene: parts, each a box and the geometry of each material inside it, placed by one scale
// and position, and a height grid. Materials come from the shader manager's base directory
// as it stands at loading; the geometry is the materials' own. RenderTerrain draws the
// terrain. Main thread only.
//
// The file's positions are quantised from 1.02 on: a stored step count q stands for origin +
// q x the file's step, which the scene keeps as the terrain's scale (the step x 65536) and
// position (the origin + half the scale), so that geometry and part boxes share one placement.
// Older files store their positions as they are (scale 4096, position 0). The cached form
// holds the scale, the origin, the parts with their boxes placed and each material's name and
// geometry, then the grid (a block of the layer count, three zero bytes, the width and depth
// as 16-bit values, the four grid floats and the smallest value, 28 bytes, then the values);
// its geometry is placed as the quantised files place theirs.

#include <cstdint>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Math/Vector4.h"
#include "Fulcra/Render/Terrain.h"

struct SHeightGrid {
  uint8_t m_nLayers = 0;
  uint32_t m_nWidth = 0;
  uint32_t m_nDepth = 0;
  std::vector<float> m_afValues;  // the value of (l, x, z) at (depth x + z) x layers + l
  float m_fSmallest = 0;          // 0 without a grid, 1e10 for a grid without values
};

class CScene : public CMemWatch {
 public:
  static const uint16_t kNewestVersion = 0x105;

  // The scene of the file (or its cache entry, under the path and the shader manager's
  // override state) into the destination. A file that isn't there, isn't a scene or is newer
  // than 1.05 is fatal, as are counts it can't back.
  static void Load(const char* path, CScene*& destination);
  // Frees the geometry and releases the materials.
  ~CScene() override;
  CScene(const CScene&) = delete;
  CScene& operator=(const CScene&) = delete;

  STerrain& GetTerrain() { return m_Terrain; }
  // The file's origin and its scale times 4096 (the quantised step x 65536; 4096 below 1.02).
  const Vector4& GetOrigin() const { return m_Origin; }
  const Vector4& GetScale() const { return m_Scale; }
  const Vector4& GetGridExtent() const { return m_GridExtent; }
  const SHeightGrid& GetGrid() const { return m_Grid; }
  // The grid's value at layer l, column x, row z; an assertion and 0 outside the grid.
  float GetGridValue(uint32_t layer, uint32_t x, uint32_t z) const;

 private:
  friend class CBscReader;

  CScene() = default;
  void LoadFile(const char* path);
  void LoadCached(const char* key);
  void SetPlacement(bool quantised);
  void PlaceBoxes();

  STerrain m_Terrain;
  Vector4 m_Origin;
  Vector4 m_Scale = {1, 1, 1, 0};
  Vector4 m_GridExtent;
  SHeightGrid m_Grid;
};
