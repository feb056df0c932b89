/*
 * Reads a BMO model file into an SModelFile and turns it into a CModel's nodes and meshes, unless
 * the asset cache holds an entry for the model's key, in which case the model is loaded from the
 * cache. ReadFile checks the magic and the version, then a CBmoReader reads the nodes depth first
 * and then the chunks, all chunk headers before any vertices. Each count read from the file is
 * passed through CheckCount with the smallest size its records take, and the content tallies see
 * it, before it sizes any storage. LoadFile then charges the model's memory and keeps its box and
 * nodes. BuildMeshes merges the chunks into meshes by the plans PlanMeshes returns, keeping one
 * material reference per mesh.
 */
#include "Fulcra/World/CModel.h"

#include <utility>

#include "Fulcra/Core/CAssetCache.h"
#include "Fulcra/Core/CVFSReader.h"
#include "Fulcra/Core/ContentBudget.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Math/Color.h"
#include "Fulcra/Math/Vector4.h"
#include "Fulcra/Render/CShader.h"
#include "Fulcra/Render/CShaderManager.h"
#include "Fulcra/World/CachedGeometry.h"
#include "Fulcra/World/ModelCache.h"
#include "Fulcra/World/ModelMeshPlan.h"

namespace {

// The box starts inverted, with min at the largest float and max at its negative, so the first
// vertex's Min and Max set both.
const float kLargest = 3.4028235e38f;
const uint32_t kMagic = 'B' | 'M' << 8 | 'O' << 16 | ' ' << 24;
const uint32_t kNameRoom = 512;
// Bounds the stack of pending parents in ReadNodes.
const uint32_t kMaxDepth = 4096;
// Scales a stored weight byte: 255 comes out as about 1 and 0 as 0.
const float kWeightScale = 0.003921568859368563f;

// What the version changes: the width of counts and bone indices (16-bit below 2.01, 8-bit
// in 2.01 and 2.02, 32-bit from 2.03), node spheres from 2.02, 32-bit vertex counts and four
// unused bytes a vertex below 2.01, vertex colours from 2.04.
struct SBmoLayout {
  // The version holds the major in its high byte and the minor in its low byte, so 0x203 is 2.03.
  // Thus 0x1FF reads 16-bit counts, 0x201 and 0x202 read 8-bit counts, and 0x203 and later read
  // 32-bit counts.
  explicit SBmoLayout(uint16_t version)
      : m_nCountWidth(version < 0x201   ? 2
                      : version < 0x203 ? 1
                                        : 4),
        m_bSpheres(version >= 0x202),
        m_bOldVertices(version < 0x201),
        m_bColours(version >= 0x204) {}

  // Name (at least its NUL), pivot, sphere count, child count.
  uint32_t SmallestNode() const { return 1 + 12 + (m_bSpheres ? 1 : 0) + m_nCountWidth; }
  // Material name, bone count, primitive type, vertex count.
  uint32_t SmallestChunk() const { return 1 + 1 + 1 + (m_bOldVertices ? 4 : 2); }
  // Eight floats (position, normal, U and V) plus four weight bytes, then four old bytes or four
  // colour bytes: 36 bytes for 2.03, 40 for 2.04 and 40 below 2.01.
  uint32_t VertexSize() const { return 8 * 4 + 4 + (m_bOldVertices ? 4 : 0) + (m_bColours ? 4 : 0); }

  // The bytes in a count or a bone index: 1, 2 or 4.
  uint32_t m_nCountWidth;
  bool m_bSpheres;
  bool m_bOldVertices;
  bool m_bColours;
};

class CBmoReader {
 public:
  CBmoReader(CVFSReader& in, uint16_t version, const char* path)
      : m_In(in), m_Layout(version), m_szPath(path), m_NodeRecords(path, EContentMeasure::ModelNodes) {}

  void ReadNodes(SModelFile& file);
  void ReadChunks(SModelFile& file);

 private:
  uint32_t ReadCount() {
    if (m_Layout.m_nCountWidth == 1) return m_In.ReadU8();
    return m_Layout.m_nCountWidth == 2 ? m_In.ReadU16() : m_In.ReadU32();
  }
  uint32_t ReadNode(SModelNode& node);
  uint32_t ReadChunkHeader(SModelChunk& chunk, uint32_t nodeCount, CContentTally& vertices);
  void ReadVertex(SModelVertex& vertex, uint32_t boneCount, SModelFile& file);

  CVFSReader& m_In;
  SBmoLayout m_Layout;
  const char* m_szPath;
  CContentTally m_NodeRecords;  // nodes and their spheres
};

// Returns the node's child count.
uint32_t CBmoReader::ReadNode(SModelNode& node) {
  char name[kNameRoom];
  m_In.ReadString(name, sizeof(name));
  node.m_szName = name;
  node.m_Pivot = m_In.ReadVector3();
  if (m_Layout.m_bSpheres) {
    // The sphere count is added to the node tally and checked against 16 bytes per sphere (a
    // centre of three floats plus a radius) before it sizes the array.
    node.m_aSpheres.resize(m_In.CheckCount(m_NodeRecords.Add(m_In.ReadU8()), 16, "sphere"));
    for (SModelSphere& sphere : node.m_aSpheres) {
      sphere.m_Centre = m_In.ReadVector3();
      sphere.m_fRadius = m_In.ReadF32();
    }
  }
  return ReadCount();
}

// Records come depth first: a stack of the child counts still to read, with their parents,
// gives each record its parent.
void CBmoReader::ReadNodes(SModelFile& file) {
  // The node count is weighed against the bytes left, at the smallest node record, before it sizes
  // anything.
  const uint32_t nodeCount = m_In.CheckCount(m_NodeRecords.Add(ReadCount()), m_Layout.SmallestNode(), "node");
  const uint32_t topLevel = ReadCount();
  if (topLevel == 0) FATAL("\"%s\" has no top-level node", m_szPath);
  file.m_aNodes.reserve(nodeCount);  // the parents on the stack point into it
  // Each entry holds the children still to read and their parent. The top level has no parent.
  std::vector<std::pair<uint32_t, SModelNode*>> pending = {{topLevel, nullptr}};
  while (!pending.empty()) {
    // This check comes before emplace_back, so the vector never grows past its reserve, which
    // would move the nodes the stack points to.
    if (file.m_aNodes.size() == nodeCount)
      FATAL("\"%s\" holds more node records than its %u nodes", m_szPath, nodeCount);
    SModelNode& node = file.m_aNodes.emplace_back();
    node.m_pParent = pending.back().second;
    const uint32_t children = ReadNode(node);
    // A leaf finishes one child at each level whose count it brings to zero. With pending [(1,
    // root), (2, A)], a leaf leaves [(1, root), (1, A)]. A second leaf pops A and then root, which
    // ends the loop.
    if (children != 0) {
      if (pending.size() == kMaxDepth) FATAL("\"%s\": nodes nest deeper than %u levels", m_szPath, kMaxDepth);
      pending.emplace_back(children, &node);
      continue;
    }
    while (!pending.empty() && --pending.back().first == 0) pending.pop_back();
  }
  // Fewer records than the count means the top level ran out before nodeCount nodes were read.
  if (file.m_aNodes.size() != nodeCount) {
    FATAL("\"%s\" holds %zu node records for its %u nodes", m_szPath, file.m_aNodes.size(), nodeCount);
  }
}

// Returns the chunk's vertex count, counted with the chunks' before.
uint32_t CBmoReader::ReadChunkHeader(SModelChunk& chunk, uint32_t nodeCount, CContentTally& vertices) {
  char material[kNameRoom];
  m_In.ReadString(material, sizeof(material));
  chunk.m_szMaterial = material;
  // The bone count is always one byte, but each bone index takes a count width, so that width is
  // the check's smallest size.
  chunk.m_anBones.resize(m_In.CheckCount(m_In.ReadU8(), m_Layout.m_nCountWidth, "bone"));
  for (uint32_t& bone : chunk.m_anBones) {
    bone = ReadCount();
    // Bones index nodes, so each must be below the node count already read.
    if (bone >= nodeCount) FATAL("\"%s\": bone %u is no node of the %u", m_szPath, bone, nodeCount);
  }
  chunk.m_nPrimitiveType = m_In.ReadU8();
  // The tally keeps the running total over all chunks for the check in ReadChunks.
  const uint32_t count = vertices.Add(m_Layout.m_bOldVertices ? m_In.ReadU32() : m_In.ReadU16());
  return m_In.CheckCount(count, m_Layout.VertexSize(), "vertex");
}

// The bone slots aren't stored: every vertex of a chunk addresses the chunk's first bones.
void CBmoReader::ReadVertex(SModelVertex& vertex, uint32_t boneCount, SModelFile& file) {
  InitMaterialDefaults(vertex);
  const Vector4 position = m_In.ReadVector3();
  const Vector4 normal = m_In.ReadVector3();
  vertex.m_Position.Set(position.x, position.y, position.z);
  vertex.m_Normal.Set(normal.x, normal.y, normal.z);
  vertex.m_fU = m_In.ReadF32();
  vertex.m_fV = m_In.ReadF32();
  // Each weight byte is scaled into 0..1.
  for (float& weight : vertex.m_afWeights) weight = m_In.ReadU8() * kWeightScale;
  if (m_Layout.m_bOldVertices) m_In.ReadU32();
  if (m_Layout.m_bColours) {
    const uint8_t red = m_In.ReadU8(), green = m_In.ReadU8(), blue = m_In.ReadU8(), alpha = m_In.ReadU8();
    vertex.m_nColor = ColorBytesToARGB(red, green, blue, alpha);
  }
  // Slot n names the chunk's bone n while the chunk has that many bones; later slots name bone 0.
  // With 2 bones the slots are 0, 1, 0, 0.
  for (uint32_t slot = 0; slot < 4; ++slot) vertex.m_anBones[slot] = static_cast<uint8_t>(boneCount > slot ? slot : 0);
  file.m_BoxMin = Vector4::Min(file.m_BoxMin, position);
  file.m_BoxMax = Vector4::Max(file.m_BoxMax, position);
}

// All chunk headers come first, then the vertices of every chunk in header order.
void CBmoReader::ReadChunks(SModelFile& file) {
  const uint32_t nodeCount = static_cast<uint32_t>(file.m_aNodes.size());
  // The chunk count is 16-bit whatever the count width.
  const uint32_t chunkCount = m_In.ReadU16();
  CheckContentBudget(m_szPath, EContentMeasure::ModelMeshes, chunkCount);
  file.m_aChunks.resize(m_In.CheckCount(chunkCount, m_Layout.SmallestChunk(), "chunk"));
  std::vector<uint32_t> vertexCounts;
  vertexCounts.reserve(chunkCount);
  CContentTally vertices(m_szPath, EContentMeasure::ModelVertices);
  for (SModelChunk& chunk : file.m_aChunks) vertexCounts.push_back(ReadChunkHeader(chunk, nodeCount, vertices));
  // Dividing the remaining bytes avoids multiplying the total, and every vertex is counted before
  // any vertex storage is made.
  if (vertices.GetTotal() > m_In.GetRemaining() / m_Layout.VertexSize()) {
    FATAL("\"%s\": %llu vertices can't fit the rest of the file", m_szPath,
          static_cast<unsigned long long>(vertices.GetTotal()));
  }
  for (size_t i = 0; i < file.m_aChunks.size(); ++i) {
    SModelChunk& chunk = file.m_aChunks[i];
    chunk.m_aVertices.resize(vertexCounts[i]);
    for (SModelVertex& vertex : chunk.m_aVertices)
      ReadVertex(vertex, static_cast<uint32_t>(chunk.m_anBones.size()), file);
  }
}

}  // namespace

SModelFile::SModelFile() : m_BoxMin{kLargest, kLargest, kLargest, 0}, m_BoxMax{-kLargest, -kLargest, -kLargest, 0} {}
SModelFile::SModelFile(SModelFile&&) noexcept = default;
SModelFile::~SModelFile() = default;

SModelFile CModel::ReadFile(const char* path) {
  CVFSReader in(path, EContentKind::Model);
  if (!in.IsOpen()) FATAL("Failed to load model from \"%s\"!", path);
  if (in.ReadU32() != kMagic) FATAL("CModel::CModel - \"%s\" not a BMO file!", path);
  const uint16_t version = in.ReadU16();
  // Printed as major.minor: 0x204 shows as 2.04.
  if (version > kNewestVersion) FATAL("%s: Unsupported version %d.%02d", path, version >> 8, version & 0xFF);
  char name[kNameRoom];
  // Reading the name moves the reader on to the node records.
  in.ReadString(name, sizeof(name));
  SModelFile file;
  CBmoReader reader(in, version, path);
  reader.ReadNodes(file);
  reader.ReadChunks(file);
  return file;
}

CModel::CModel(const char* key, const char* path)
    : m_BoxMin{kLargest, kLargest, kLargest, 0}, m_BoxMax{-kLargest, -kLargest, -kLargest, 0}, m_szKey(key) {
  // An entry in the asset cache for the key decides between LoadCached and parsing the file.
  CAssetCacheEntry cache(key);
  if (cache.HasEntry()) {
    LoadCached();
  } else {
    LoadFile(path);
  }
}

CModel::~CModel() {
  for (SModelMesh& mesh : m_aMeshes) {
    // Each mesh hands its geometry back to its material before dropping the one material reference
    // BuildMeshes left it.
    mesh.m_pMaterial->FreeGeometry(mesh.m_pGeometry);
    CShaderManager::Get()->ReleaseMaterial(mesh.m_pMaterial);
  }
}

void CModel::LoadFile(const char* path) {
  SModelFile file = ReadFile(path);
  uint64_t vertices = 0;
  for (const SModelChunk& chunk : file.m_aChunks) vertices += chunk.m_aVertices.size();
  // The charge counts node and vertex storage: 10 nodes and 1000 vertices charge 10 ×
  // sizeof(SModelNode) + 1000 × sizeof(SModelVertex) bytes.
  m_Charge = CContentCharge(path, file.m_aNodes.size() * sizeof(SModelNode) + vertices * sizeof(SModelVertex));
  m_BoxMin = file.m_BoxMin;
  m_BoxMax = file.m_BoxMax;
  // The nodes move out here, but the chunks stay in file, because BuildMeshes rewrites their bone
  // slots in place.
  m_aNodes = std::move(file.m_aNodes);
  BuildMeshes(file.m_aChunks, path);
}

// Chunks that join a mesh give their material reference back; the mesh keeps its head's.
void CModel::BuildMeshes(std::vector<SModelChunk>& chunks, const char* path) {
  // With no chunks there are no meshes, and the shader manager is never asked for anything.
  if (chunks.empty()) return;
  CShaderManager& shaders = *CShaderManager::Get();
  std::vector<CShader*> materials;
  std::vector<SChunkMaterial> merging;
  materials.reserve(chunks.size());
  merging.reserve(chunks.size());
  for (const SModelChunk& chunk : chunks) {
    // Each chunk takes its own material reference, even when several chunks name the same
    // material. PlanMeshes receives each chunk's material together with its bone limit per batch.
    CShader* material = shaders.LoadMaterial(chunk.m_szMaterial.GetText());
    materials.push_back(material);
    merging.push_back({material, material->GetMaxBonesPerBatch()});
  }
  const std::vector<SMeshPlan> plans = PlanMeshes(chunks, merging, path);
  for (const SMeshPlan& plan : plans) {
    for (size_t i = 1; i < plan.m_anChunks.size(); ++i) shaders.ReleaseMaterial(materials[plan.m_anChunks[i]]);
  }
  m_aMeshes.reserve(plans.size());
  for (const SMeshPlan& plan : plans) {
    const SModelChunk& head = chunks[plan.m_anChunks[0]];
    SModelMesh& mesh = m_aMeshes.emplace_back();
    mesh.m_pMaterial = materials[plan.m_anChunks[0]];
    mesh.m_anBones = plan.m_anBones;
    // The head chunk's primitive type stands for the whole mesh.
    mesh.m_pGeometry = mesh.m_pMaterial->CreateGeometry(plan.m_nVertexCount, head.m_nPrimitiveType);
    for (uint32_t index : plan.m_anChunks) {
      // Each chunk's bone slots are remapped against the plan's bone list before its vertices go
      // into the geometry.
      RemapBoneSlots(chunks[index], plan.m_anBones);
      for (const SModelVertex& vertex : chunks[index].m_aVertices)
        mesh.m_pMaterial->SetGeometryData(mesh.m_pGeometry, vertex);
    }
    mesh.m_pMaterial->FinishGeometry(mesh.m_pGeometry);
  }
}

// A cached mesh is built already: its material reads the finished geometry.
void CModel::LoadCached() {
  // The callback fills a mesh's material and geometry from the cached data stored under the
  // model's key.
  SCachedModel cached = ReadCachedModel(*CAssetCache::Get(), GetKey(), [this](SModelMesh& mesh, const char* material) {
    LoadCachedGeometry(GetKey(), material, mesh.m_pMaterial, mesh.m_pGeometry);
  });
  m_BoxMin = cached.m_BoxMin;
  m_BoxMax = cached.m_BoxMax;
  m_aNodes = std::move(cached.m_aNodes);
  m_aMeshes = std::move(cached.m_aMeshes);
}
