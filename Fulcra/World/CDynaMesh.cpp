/*
 * Loads and plays an animated mesh. Load reads the file one sub-mesh at a time through
 * CDynaMeshReader, growing the bounding box with every vertex and taking the animation's end from
 * the first non-empty key curve. Play and Advance move a shared time between m_fStart and m_fEnd,
 * looping or clamping. Update samples every vertex and texture-coordinate curve at that time.
 * Rebuild then expands the triangles of rebuilt-mode sub-meshes into a flat vertex list, and into
 * new geometry when a material is set. Geometry is freed through the material, so it must go
 * before the material changes or is released.
 */
#include "Fulcra/World/CDynaMesh.h"

#include <iterator>

#include "Fulcra/Core/CVFSReader.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Math/Scalar.h"
#include "Fulcra/Render/CShader.h"
#include "Fulcra/Render/CShaderManager.h"

namespace {

// The box starts inverted, min at +1e6 and max at -1e6, so the first vertex sets both; a mesh with
// no vertices keeps it inverted.
const float kBoxStart = 1000000.0f;
const uint32_t kDynaNameRoom = 256;
// The five counts of a sub-mesh.
const uint32_t kSmallestSubMesh = 5 * 4;

// The file's fields, little-endian and 32-bit: the name, the version (and from version 0x68
// one more word), the sub-mesh count, then per sub-mesh: a count of words to skip and the
// words; the vertices (x, y, z) and the texture coordinates (u, v), each after its count; the
// triangles (three vertex indices) and the index triples (three texture coordinates entries),
// each after its count; then per vertex and per texture coordinates entry a key header (the
// key count and a word not used) and its keys, of three or two floats.
class CDynaMeshReader {
 public:
  explicit CDynaMeshReader(CVFSReader& in) : m_In(in) {}

  void ReadSubMesh(SDynaSubMesh& subMesh, Vector4& boxMin, Vector4& boxMax);
  // The first key count above 0, or 0.
  uint32_t GetReferenceKeyCount() const { return m_nReferenceKeys; }

 private:
  template <typename Key, typename Curve>
  std::unique_ptr<Curve> ReadCurve(const char* what);
  void ReadIndices(std::vector<std::array<uint32_t, 3>>& records, const char* what, size_t limit, const char* indexed);

  CVFSReader& m_In;
  uint32_t m_nReferenceKeys = 0;
};

// Keys are a time unit apart; a key count of 0 makes no curve.
template <typename Key, typename Curve>
std::unique_ptr<Curve> CDynaMeshReader::ReadCurve(const char* what) {
  // The key count, then a word that is read and discarded.
  const uint32_t count = m_In.ReadU32();
  m_In.ReadU32();
  if (count == 0) return nullptr;
  // The first non-zero count becomes the reference; later curves with other counts do not change
  // it.
  if (m_nReferenceKeys == 0) m_nReferenceKeys = count;
  // CheckCount is given the key size, four bytes per axis listed in SCurveAxes.
  std::vector<Key> keys(
      m_In.CheckCount(count, static_cast<uint32_t>(sizeof(float) * std::size(SCurveAxes<Key>::kAxes)), what));
  for (Key& key : keys) {
    for (float Key::*axis : SCurveAxes<Key>::kAxes) key.*axis = m_In.ReadF32();
  }
  auto curve = std::make_unique<Curve>();
  // Five keys span times 0 to 4.
  curve->Init(count, keys.data(), 0, static_cast<float>(count - 1));
  return curve;
}

void CDynaMeshReader::ReadIndices(std::vector<std::array<uint32_t, 3>>& records, const char* what, size_t limit,
                                  const char* indexed) {
  // Each record is three 32-bit indices, 12 bytes.
  records.resize(m_In.ReadCount(12, what));
  for (size_t i = 0; i < records.size(); ++i) {
    for (uint32_t& index : records[i]) {
      index = m_In.ReadU32();
      // An index out of range stops loading; with 4 vertices, index 4 is fatal.
      if (index >= limit) FATAL("%s: %s %zu uses %s %u of %zu", m_In.GetPath(), what, i, indexed, index, limit);
    }
  }
}

void CDynaMeshReader::ReadSubMesh(SDynaSubMesh& subMesh, Vector4& boxMin, Vector4& boxMax) {
  // The skipped words are 4 bytes each.
  m_In.Skip(m_In.ReadCount(4, "skipped word") * 4);
  subMesh.m_aVertices.resize(m_In.ReadCount(12, "vertex"));
  for (SDynaVertex& vertex : subMesh.m_aVertices) {
    vertex.m_Value = m_In.ReadVector3();
    // The box is the whole mesh's, so it grows across all sub-meshes.
    boxMin = Vector4::Min(boxMin, vertex.m_Value);
    boxMax = Vector4::Max(boxMax, vertex.m_Value);
  }
  subMesh.m_aTexCoords.resize(m_In.ReadCount(8, "texture coordinates"));
  for (SDynaTexCoord& entry : subMesh.m_aTexCoords) {
    const float u = m_In.ReadF32(), v = m_In.ReadF32();
    entry.m_Value = {u, v};
  }
  // Indices are checked against the counts read just above, so vertices and texture coordinates
  // must come first.
  ReadIndices(subMesh.m_aTriangles, "triangle", subMesh.m_aVertices.size(), "vertex");
  ReadIndices(subMesh.m_aIndexTriples, "index triple", subMesh.m_aTexCoords.size(), "texture coordinates entry");
  // One curve per vertex, in vertex order; a vertex with no keys gets none.
  for (SDynaVertex& vertex : subMesh.m_aVertices) vertex.m_pCurve = ReadCurve<Vector4, CSplineCurve>("position key");
  for (SDynaTexCoord& entry : subMesh.m_aTexCoords) {
    entry.m_pCurve = ReadCurve<Vector2, CSplineCurve2>("texture coordinates key");
  }
  // Sized to match their sources; Update fills them.
  subMesh.m_aPositions.resize(subMesh.m_aVertices.size());
  subMesh.m_aTexCoordsAt.resize(subMesh.m_aTexCoords.size());
}

}  // namespace

CDynaMesh::CDynaMesh() { ResetBox(); }

CDynaMesh::~CDynaMesh() {
  // Geometry is freed while the material still exists, and only then is the material released;
  // FreeGeometry needs the material.
  Clear();
  SetMaterial(nullptr);
}

void CDynaMesh::Clear() {
  for (auto& subMesh : m_aSubMeshes) FreeGeometry(*subMesh);
  m_aSubMeshes.clear();
}

void CDynaMesh::Load(const char* path) {
  Clear();
  ResetBox();
  CVFSReader in(path, EContentKind::Model);
  // A missing file is fatal.
  if (!in.IsOpen()) FATAL("Dynamic mesh \"%s\" not found", path);
  char name[kDynaNameRoom];
  in.ReadString(name, sizeof(name));
  // The condition's word is read first; the extra word is read only when the version matches.
  m_nExtraWord = in.ReadU32() == kExtraWordVersion ? in.ReadU32() : 0;
  // Each sub-mesh takes at least 20 bytes, its five counts.
  const uint32_t count = in.ReadCount(kSmallestSubMesh, "sub-mesh");
  CDynaMeshReader reader(in);
  m_aSubMeshes.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    // Held through unique_ptr, so a sub-mesh stays at one address while the vector grows.
    m_aSubMeshes.push_back(std::make_unique<SDynaSubMesh>());
    reader.ReadSubMesh(*m_aSubMeshes.back(), m_BoxMin, m_BoxMax);
  }
  m_fStart = 0;
  // A reference of 30 keys ends at time 29; a mesh with no keys ends at 0.
  m_fEnd = reader.GetReferenceKeyCount() > 0 ? static_cast<float>(reader.GetReferenceKeyCount() - 1) : 0;
}

void CDynaMesh::ResetBox() {
  m_BoxMin = {kBoxStart, kBoxStart, kBoxStart, 0};
  m_BoxMax = {-kBoxStart, -kBoxStart, -kBoxStart, 0};
}

void CDynaMesh::Play() {
  m_fTime = m_bReverse ? m_fEnd : m_fStart;
  m_bPlaying = true;
  // Samples at once, so positions match the start before the first Advance.
  Update();
}

void CDynaMesh::Advance(float dt) {
  if (!m_bPlaying) return;
  if (m_bReverse) dt = -dt;
  // Speed 1, rate 30 and a dt of 0.5 move the time by 15.
  m_fTime += m_fSpeed * dt * m_fRate;
  const float span = m_fEnd - m_fStart;
  if (m_bLoop) {
    // From the start every time, so that wrapping adds no drift; backwards wraps to the end.
    m_fTime = span > 0 ? WrapMod(m_fTime - m_fStart, span) + m_fStart : m_fStart;
  } else {
    m_fTime = Clamp(m_fTime, m_fStart, m_fEnd);
    // Playing stops once the far end is reached; this update still runs, and later Advance calls
    // return early.
    m_bPlaying = m_bReverse ? m_fTime > m_fStart : m_fTime < m_fEnd;
  }
  Update();
}

void CDynaMesh::Update() {
  for (auto& subMesh : m_aSubMeshes) {
    subMesh->m_fTime = m_fTime;
    for (size_t i = 0; i < subMesh->m_aVertices.size(); ++i) {
      subMesh->m_aPositions[i] = subMesh->m_aVertices[i].Evaluate(m_fTime);
    }
    for (size_t i = 0; i < subMesh->m_aTexCoords.size(); ++i) {
      subMesh->m_aTexCoordsAt[i] = subMesh->m_aTexCoords[i].Evaluate(m_fTime);
    }
  }
  Rebuild();
}

void CDynaMesh::Rebuild() {
  for (auto& subMesh : m_aSubMeshes) {
    // Sub-meshes in any other mode keep their last list and geometry.
    if (subMesh->m_nMode != SDynaSubMesh::kRebuilt) continue;
    BuildTriangleList(*subMesh);
    // Without a material the list is still built, but no geometry is made.
    if (!m_pMaterial) continue;
    FreeGeometry(*subMesh);
    // The count given is the list's vertex count, three per triangle.
    subMesh->m_pGeometry = m_pMaterial->CreateGeometry(static_cast<uint32_t>(subMesh->m_aTriangleList.size()), 2);
    for (const SModelVertex& vertex : subMesh->m_aTriangleList)
      m_pMaterial->SetGeometryData(subMesh->m_pGeometry, vertex);
    m_pMaterial->FinishGeometry(subMesh->m_pGeometry);
  }
}

void CDynaMesh::BuildTriangleList(SDynaSubMesh& subMesh) {
  subMesh.m_aTriangleList.clear();
  subMesh.m_aTriangleList.reserve(subMesh.m_aTriangles.size() * 3);
  for (size_t t = 0; t < subMesh.m_aTriangles.size(); ++t) {
    for (uint32_t corner = 0; corner < 3; ++corner) {
      SModelVertex& vertex = subMesh.m_aTriangleList.emplace_back();
      InitMaterialDefaults(vertex);
      const Vector4& position = subMesh.m_aPositions[subMesh.m_aTriangles[t][corner]];
      vertex.m_Position.Set(position.x, position.y, position.z);
      // Triangles beyond the index triples keep the texture coordinates set by
      // InitMaterialDefaults.
      if (t >= subMesh.m_aIndexTriples.size()) continue;
      const Vector2& texCoord = subMesh.m_aTexCoordsAt[subMesh.m_aIndexTriples[t][corner]];
      vertex.m_fU = texCoord.x;
      vertex.m_fV = texCoord.y;
    }
  }
}

void CDynaMesh::SetMaterial(const char* name) {
  for (auto& subMesh : m_aSubMeshes) FreeGeometry(*subMesh);
  // The old material is released before the new one is loaded, even when the name is the same.
  if (m_pMaterial) CShaderManager::Get()->ReleaseMaterial(m_pMaterial);
  m_pMaterial = name ? CShaderManager::Get()->LoadMaterial(name) : nullptr;
}

void CDynaMesh::FreeGeometry(SDynaSubMesh& subMesh) {
  // Geometry exists only while a material is set, because it is made only then and freed before
  // the material changes.
  if (subMesh.m_pGeometry) m_pMaterial->FreeGeometry(subMesh.m_pGeometry);
  subMesh.m_pGeometry = nullptr;
}
