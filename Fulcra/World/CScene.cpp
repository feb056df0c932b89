/*
 * Loads a terrain scene from the asset cache entry for its path's key, else from a .bsc file.
 * CBscReader reads the file sections in stored order into the scene. ReadParts creates each
 * material's geometry at its vertex count, and ReadVertices fills it in the same part and draw
 * order while widening each part's box in stored units. The scene then derives the terrain
 * placement from the scale and origin and places the boxes with it. The cached form already holds
 * placed boxes and built geometry.
 */
#include "Fulcra/World/CScene.h"

#include <bit>
#include <memory>

#include "Fulcra/Core/CAssetCache.h"
#include "Fulcra/Core/CVFSReader.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Math/Color.h"
#include "Fulcra/Render/ByteOrder.h"
#include "Fulcra/Render/CShader.h"
#include "Fulcra/Render/CShaderManager.h"
#include "Fulcra/Render/ModelVertex.h"
#include "Fulcra/World/CachedGeometry.h"
#include "Fulcra/World/ModelKey.h"

namespace {

const uint32_t kSceneMagic = 'B' | 'S' << 8 | 'C' << 16 | ' ' << 24;
const uint16_t kGridVersion = 0x101;
const uint16_t kQuantisedVersion = 0x102;
const uint16_t kNoNormalsVersion = 0x103;
const uint16_t kFlagsVersion = 0x104;
const uint16_t kWideCountVersion = 0x105;
const uint32_t kSceneNameRoom = 256;
const uint32_t kCachedNameRoom = 511;
const uint32_t kCachedGridBlock = 28;
const float kStoredScale = 1.0f / 4096;  // stored positions are a 4096th of the file's
const float kScaleFactor = 4096;
const float kStepFactor = 16;
// A stored 16-bit step q becomes q × 0.0625 − 2048 and then a 4096th of that, q / 65536 − 0.5. For
// example, q = 32768 gives 0 and q = 65535 gives about 0.49998.
const float kQuantum = 0.0625f;
const float kQuantumOffset = 2048;
// Boxes start inverted at ± this value so the first vertex sets both corners.
const float kLargestValue = 3.4028235e38f;
const float kNoGridValues = 1e10f;

// Bytes of the records of the five skipped sections, the last one's after a name.
const uint32_t kSkippedRecordSizes[5] = {14, 18, 6, 20, 28};

// Componentwise product of x, y and z; w is set to 0.
Vector4 Times(const Vector4& a, const Vector4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, 0}; }

}  // namespace

// Reads a file in the order it is stored: header and skipped sections, the parts with their
// materials' geometry made at once, the placement, the vertices of every sub-mesh, the grid.
class CBscReader {
 public:
  CBscReader(CVFSReader& in, CScene& scene, uint16_t version, bool normals)
      : m_In(in), m_Scene(scene), m_nVersion(version), m_bNormals(normals) {}

  void SkipSections();
  void ReadParts();
  void ReadPlacement();
  void ReadVertices();
  void ReadGrid();

 private:
  // Each vertex takes 12 position bytes before 1.02 and 6 from then on, 12 for a normal when
  // present, 8 for u and v, and 4 for the colour. A 1.03 file without normals therefore has
  // 18-byte vertices.
  uint32_t VertexSize() const { return (m_nVersion < kQuantisedVersion ? 12 : 6) + (m_bNormals ? 12 : 0) + 8 + 4; }
  void ReadVertex(SModelVertex& vertex, STerrainPart& part);

  CVFSReader& m_In;
  CScene& m_Scene;
  uint16_t m_nVersion;
  bool m_bNormals;
};

void CBscReader::SkipSections() {
  // These bytes are skipped before the sections; each section is a 16-bit count followed by its
  // records.
  m_In.Skip(2 + 4 + 4);
  for (uint32_t size : kSkippedRecordSizes) {
    const uint32_t count = m_In.ReadU16();
    // Only the last section's records begin with a string, so they can't be skipped in one step
    // and are read record by record.
    if (size != kSkippedRecordSizes[4]) {
      m_In.Skip(count * size);
      continue;
    }
    for (uint32_t record = 0; record < count; ++record) {
      char name[kSceneNameRoom];
      m_In.ReadString(name, sizeof(name));
      m_In.Skip(size);
    }
  }
}

// Every vertex count is checked with those before it against the rest of the file before the
// material makes room for it.
void CBscReader::ReadParts() {
  const bool wideCounts = m_nVersion >= kWideCountVersion;
  // The 6 is the smallest a part can be: 4 skipped bytes and a 16-bit sub-mesh count. Likewise a
  // sub-mesh is at least an empty name plus a 4-byte or 2-byte vertex count.
  const uint32_t partCount = m_In.CheckCount(m_In.ReadU16(), 6, "part");
  m_Scene.m_Terrain.m_Parts.reserve(partCount);
  uint64_t vertexTotal = 0;
  for (uint32_t i = 0; i < partCount; ++i) {
    STerrainPart& part = m_Scene.m_Terrain.m_Parts.emplace_back();
    part.m_Min = {kLargestValue, kLargestValue, kLargestValue, 0};
    part.m_Max = {-kLargestValue, -kLargestValue, -kLargestValue, 0};
    m_In.Skip(4);
    const uint32_t subMeshCount = m_In.CheckCount(m_In.ReadU16(), wideCounts ? 5 : 3, "sub-mesh");
    part.m_Draws.reserve(subMeshCount);
    for (uint32_t j = 0; j < subMeshCount; ++j) {
      char material[kSceneNameRoom];
      m_In.ReadString(material, sizeof(material));
      const uint32_t count = wideCounts ? m_In.ReadU32() : m_In.ReadU16();
      vertexTotal += count;
      // Dividing the remaining bytes rather than multiplying the total keeps the test free of
      // overflow. With 18-byte vertices and 1800 bytes left, at most 100 vertices may be declared
      // across all sub-meshes so far.
      if (vertexTotal > m_In.GetRemaining() / VertexSize()) {
        FATAL("%s: %llu vertices can't fit the %u bytes left", m_In.GetPath(),
              static_cast<unsigned long long>(vertexTotal), m_In.GetRemaining());
      }
      CShader* shader = CShaderManager::Get()->LoadMaterial(material);
      part.m_Draws.push_back({shader, shader->CreateGeometry(count, 2)});
    }
  }
}

void CBscReader::ReadPlacement() {
  if (m_nVersion >= kQuantisedVersion) {
    m_Scene.m_Origin = m_In.ReadVector3();
    m_Scene.m_Scale = m_In.ReadVector3();
    // The step is multiplied by 16 here and by 4096 below, so quantised files keep step × 65536.
    // Older files keep the default scale of 1, which becomes 4096.
    m_Scene.m_Scale = Times(m_Scene.m_Scale, {kStepFactor, kStepFactor, kStepFactor, 0});
  }
  m_Scene.m_Scale = Times(m_Scene.m_Scale, {kScaleFactor, kScaleFactor, kScaleFactor, 0});
}

void CBscReader::ReadVertex(SModelVertex& vertex, STerrainPart& part) {
  InitMaterialDefaults(vertex);
  Vector4 position;
  if (m_nVersion < kQuantisedVersion) {
    position = m_In.ReadVector3();
  } else {
    const float x = m_In.ReadU16(), y = m_In.ReadU16(), z = m_In.ReadU16();
    position = {x * kQuantum - kQuantumOffset, y * kQuantum - kQuantumOffset, z * kQuantum - kQuantumOffset, 0};
  }
  // The box is widened with this unplaced position; PlaceBoxes later applies the terrain's scale
  // and position to it.
  position = Times(position, {kStoredScale, kStoredScale, kStoredScale, 0});
  vertex.m_Position.Set(position.x, position.y, position.z);
  if (m_bNormals) {
    const Vector4 normal = m_In.ReadVector3();
    vertex.m_Normal.Set(normal.x, normal.y, normal.z);
  }
  vertex.m_fU = m_In.ReadF32();
  vertex.m_fV = m_In.ReadF32();
  const uint8_t red = m_In.ReadU8(), green = m_In.ReadU8(), blue = m_In.ReadU8(), alpha = m_In.ReadU8();
  vertex.m_nColor = ColorBytesToARGB(red, green, blue, alpha);
  part.m_Min = Vector4::Min(part.m_Min, position);
  part.m_Max = Vector4::Max(part.m_Max, position);
}

void CBscReader::ReadVertices() {
  for (STerrainPart& part : m_Scene.m_Terrain.m_Parts) {
    for (STerrainDraw& draw : part.m_Draws) {
      // The count is read back from the geometry, which ReadParts created at the sub-mesh's
      // declared vertex count.
      const uint32_t count = draw.m_pShader->GetGeometryVertexCount(draw.m_pGeometry);
      for (uint32_t i = 0; i < count; ++i) {
        SModelVertex vertex;
        ReadVertex(vertex, part);
        draw.m_pShader->SetGeometryData(draw.m_pGeometry, vertex);
      }
      // Each draw's geometry is finished as soon as its own vertices are in.
      draw.m_pShader->FinishGeometry(draw.m_pGeometry);
    }
  }
}

void CBscReader::ReadGrid() {
  SHeightGrid& grid = m_Scene.m_Grid;
  grid.m_nLayers = m_In.ReadU8();
  grid.m_nWidth = m_In.ReadU16();
  grid.m_nDepth = m_In.ReadU16();
  m_Scene.m_GridExtent = m_In.ReadVector3();
  m_Scene.m_GridExtent.w = m_In.ReadF32();
  // 64-bit arithmetic keeps the product in range: even 255 × 65535 × 65535 fits.
  const uint64_t count = uint64_t{grid.m_nLayers} * grid.m_nWidth * grid.m_nDepth;
  if (count > m_In.GetRemaining() / 4) {
    FATAL("%s: a grid of %llu values can't fit the %u bytes left", m_In.GetPath(),
          static_cast<unsigned long long>(count), m_In.GetRemaining());
  }
  grid.m_afValues.resize(count);
  // Starting at 1e10 means a grid with zero values keeps 1e10 as its smallest.
  grid.m_fSmallest = kNoGridValues;
  for (uint32_t layer = 0; layer < grid.m_nLayers; ++layer) {
    for (uint32_t x = 0; x < grid.m_nWidth; ++x) {
      for (uint32_t z = 0; z < grid.m_nDepth; ++z) {
        const float value = m_In.ReadF32();
        // The file stores layer, then x, then z outermost to innermost, but the array keeps the
        // layer innermost. With depth 3 and 2 layers, (l 1, x 2, z 0) lands at (3 × 2 + 0) × 2 + 1
        // = 13.
        grid.m_afValues[(size_t{grid.m_nDepth} * x + z) * grid.m_nLayers + layer] = value;
        if (value < grid.m_fSmallest) grid.m_fSmallest = value;
      }
    }
  }
}

void CScene::Load(const char* path, CScene*& destination) {
  char key[1024];
  MakeModelKey(path, key);
  // The destination is written only after loading has returned. The cache entry closes before
  // that, at the end of this block.
  std::unique_ptr<CScene> scene(new CScene);
  {
    CAssetCacheEntry cache(key);
    if (cache.HasEntry()) {
      scene->LoadCached(key);
    } else {
      scene->LoadFile(path);
    }
  }
  destination = scene.release();
}

CScene::~CScene() {
  for (STerrainPart& part : m_Terrain.m_Parts) {
    for (STerrainDraw& draw : part.m_Draws) {
      // Each draw's geometry is freed through its own material before that material is released.
      draw.m_pShader->FreeGeometry(draw.m_pGeometry);
      CShaderManager::Get()->ReleaseMaterial(draw.m_pShader);
    }
  }
}

float CScene::GetGridValue(uint32_t layer, uint32_t x, uint32_t z) const {
  if (layer >= m_Grid.m_nLayers || x >= m_Grid.m_nWidth || z >= m_Grid.m_nDepth) {
    ASSERT(false, "grid value (%u, %u, %u) is outside the %u x %u x %u grid", layer, x, z, m_Grid.m_nLayers,
           m_Grid.m_nWidth, m_Grid.m_nDepth);
    return 0;
  }
  // Uses the same layout as ReadGrid.
  return m_Grid.m_afValues[(size_t{m_Grid.m_nDepth} * x + z) * m_Grid.m_nLayers + layer];
}

void CScene::LoadFile(const char* path) {
  CVFSReader in(path, EContentKind::Model);
  if (!in.IsOpen()) FATAL("Failed init scene with file \"%s\".", path);
  if (in.ReadU32() != kSceneMagic) FATAL("Wrong scene file format \"%s\".", path);
  const uint16_t version = in.ReadU16();
  // The version prints as major.minor, so 0x106 reads "1.06".
  if (version > kNewestVersion) FATAL("%s: Unsupported version %d.%02d", path, version >> 8, version & 0xFF);
  const uint32_t flags = version >= kFlagsVersion ? in.ReadU32() : 0;
  // From 1.04 on, bit 0 of the flags says whether normals are stored. Before that, 1.01 and 1.02
  // store normals and 1.03 does not.
  const bool normals = version >= kFlagsVersion ? (flags & 1) != 0 : version < kNoNormalsVersion;
  CBscReader reader(in, *this, version, normals);
  reader.SkipSections();
  reader.ReadParts();
  reader.ReadPlacement();
  reader.ReadVertices();
  // The placement needs the scale and origin from ReadPlacement, and the boxes need both the
  // placement and the vertices that widened them.
  SetPlacement(version >= kQuantisedVersion);
  PlaceBoxes();
  // Files before 1.01 have no grid, leaving it empty with a smallest value of 0.
  if (version >= kGridVersion) reader.ReadGrid();
}

// A step count q is stored as q / 65536 - 0.5: half the scale past the origin is where 0 lands.
void CScene::SetPlacement(bool quantised) {
  m_Terrain.m_Scale = m_Scale;
  // For example, origin 10 and step 0.5 give a scale of 32768 and a position of 16394. Then q = 0,
  // stored as −0.5, lands at 16394 − 16384 = 10.
  m_Terrain.m_Position = quantised ? Vector4::AddScaled(m_Origin, m_Scale, 0.5f) : Vector4();
}

// Boxes are placed as the geometry is: stored units times the scale, plus the position.
void CScene::PlaceBoxes() {
  for (STerrainPart& part : m_Terrain.m_Parts) {
    const Vector4 a = Vector4::AddScaled(m_Terrain.m_Position, Times(part.m_Min, m_Scale), 1);
    const Vector4 b = Vector4::AddScaled(m_Terrain.m_Position, Times(part.m_Max, m_Scale), 1);
    // For example, with scale −2 and position 0, a box from 1 to 3 becomes −6 to −2.
    part.m_Min = Vector4::Min(a, b);  // a negative scale turns the box over
    part.m_Max = Vector4::Max(a, b);
  }
}

// Parts are added one by one and the grid's values read a block at a time: counts the entry
// can't back end at its end.
void CScene::LoadCached(const char* key) {
  CAssetCache& cache = *CAssetCache::Get();
  m_Scale = cache.ReadVector3();
  m_Origin = cache.ReadVector3();
  // Cached geometry is always placed as quantised files place theirs.
  SetPlacement(true);
  const uint32_t partCount = cache.ReadU32();
  for (uint32_t i = 0; i < partCount; ++i) {
    STerrainPart& part = m_Terrain.m_Parts.emplace_back();
    // Each axis is stored as a min, max pair; w keeps its default. The boxes are already placed,
    // so PlaceBoxes isn't run on them.
    for (float Vector4::*axis : {&Vector4::x, &Vector4::y, &Vector4::z}) {
      part.m_Min.*axis = cache.ReadF32();
      part.m_Max.*axis = cache.ReadF32();
    }
    const uint32_t subMeshCount = cache.ReadU32();
    for (uint32_t j = 0; j < subMeshCount; ++j) {
      char material[kCachedNameRoom];
      cache.ReadString(material, sizeof(material));
      STerrainDraw draw;
      LoadCachedGeometry(key, material, draw.m_pShader, draw.m_pGeometry);
      part.m_Draws.push_back(draw);
    }
  }
  // Layout: byte 0 is the layer count, bytes 1–3 are unused, 4–5 the width and 6–7 the depth, 8–23
  // the four grid floats and 24–27 the smallest value, all little-endian.
  uint8_t block[kCachedGridBlock];
  cache.ReadBytes(sizeof(block), block);
  m_Grid.m_nLayers = block[0];
  m_Grid.m_nWidth = ReadU16LE(block + 4);
  m_Grid.m_nDepth = ReadU16LE(block + 6);
  m_GridExtent = {std::bit_cast<float>(ReadU32LE(block + 8)), std::bit_cast<float>(ReadU32LE(block + 12)),
                  std::bit_cast<float>(ReadU32LE(block + 16)), std::bit_cast<float>(ReadU32LE(block + 20))};
  m_Grid.m_fSmallest = std::bit_cast<float>(ReadU32LE(block + 24));
  const std::vector<uint8_t> bytes =
      cache.ReadByteArray(uint64_t{m_Grid.m_nLayers} * m_Grid.m_nWidth * m_Grid.m_nDepth * sizeof(float));
  // The value count comes from the bytes actually returned, which may be fewer than the dimensions
  // ask for when the entry ends early.
  m_Grid.m_afValues.resize(bytes.size() / sizeof(float));
  for (size_t i = 0; i < m_Grid.m_afValues.size(); ++i)
    m_Grid.m_afValues[i] = std::bit_cast<float>(ReadU32LE(&bytes[i * 4]));
}
