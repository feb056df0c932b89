/*
 * Reads a path-graph file into an SGraphFile. ReadGraphFile checks the magic, reads the header
 * words, seeks to the data and hands the rest to a CGraphReader for the storage mode. The reader
 * fills the caller's SGraphFile in place. It checks each count against the bytes left before any
 * vector is sized, and each edge end against the node table. Bad counts or indices stop the
 * program through FATAL instead of returning false.
 */
#include "Fulcra/World/AStar/GraphFile.h"

#include <cstring>

#include "Fulcra/Core/CVFSReader.h"
#include "Fulcra/Core/Error.h"

namespace AStar {

namespace {

const char kMagic[8] = {'A', '*', ' ', 'g', 'r', 'a', 'p', 'h'};
const uint32_t kNodeFields = 5 * 4;        // x, y, z, flags, weight
const uint32_t kEdgeRecord = 4 * 4;        // target, A, B, cost
const uint32_t kListedEdgeRecord = 5 * 4;  // source, target, A, B, cost

class CGraphReader {
 public:
  CGraphReader(CVFSReader& in, SGraphFile& file) : m_In(in), m_File(file) {}

  void ReadByLists(uint32_t nodeCount, uint32_t edgeCount);
  void ReadByTables(uint32_t nodeCount, uint32_t edgeCount);

 private:
  void ReadBlock(std::vector<uint8_t>& block) {
    block.resize(m_In.ReadCount(1, "block byte"));
    m_In.ReadBytes(block.data(), static_cast<uint32_t>(block.size()));
  }
  // Before room is made for the records, they must fit the rest of the file.
  void CheckRoom(uint32_t count, uint32_t recordSize, uint32_t moreBytes, const char* what) {
    // The product is widened to 64 bits because 300 million records of 20 bytes would wrap a
    // 32-bit product and pass the check.
    if (uint64_t{count} * recordSize + moreBytes > m_In.GetRemaining()) {
      FATAL("%s: %u %s can't fit the %u bytes left", m_In.GetPath(), count, what, m_In.GetRemaining());
    }
  }
  void ReadNode(SGraphFileNode& node) {
    node.m_Position = m_In.ReadVector3();
    node.m_nFlags = m_In.ReadU32();
    node.m_fWeight = m_In.ReadF32();
  }
  uint32_t ReadNodeIndex(uint32_t edge) {
    const uint32_t index = m_In.ReadU32();
    if (index >= m_File.m_aNodes.size()) {
      FATAL("%s: edge %u joins node %u of %zu", m_In.GetPath(), edge, index, m_File.m_aNodes.size());
    }
    return index;
  }
  void ReadEdgeValues(SGraphFileEdge& edge) {
    edge.m_fParamA = m_In.ReadF32();
    edge.m_fParamB = m_In.ReadF32();
    edge.m_fCost = m_In.ReadF32();
  }

  CVFSReader& m_In;
  SGraphFile& m_File;
};

// Each node lists its outgoing edges; they fill the edge table in the order they come.
void CGraphReader::ReadByLists(uint32_t nodeCount, uint32_t edgeCount) {
  ReadBlock(m_File.m_aBlockA);
  ReadBlock(m_File.m_aBlockB);
  // Each mode-1 node also carries its edge-count word, hence the extra 4 bytes. This check runs
  // first, so the node byte total passed to the next check fits in 32 bits.
  CheckRoom(nodeCount, kNodeFields + 4, 0, "nodes");
  // Edges must fit after all node records. For example, 10 nodes and 3 edges need 3 x 16 + 10 x 24
  // = 288 bytes.
  CheckRoom(edgeCount, kEdgeRecord, (kNodeFields + 4) * nodeCount, "edges");
  m_File.m_aNodes.resize(nodeCount);
  m_File.m_aEdges.resize(edgeCount);
  uint32_t next = 0;
  for (uint32_t source = 0; source < m_File.m_aNodes.size(); ++source) {
    ReadNode(m_File.m_aNodes[source]);
    const uint32_t count = m_In.ReadU32();
    // next never exceeds the table size, so the subtraction can't wrap. A node listing more edges
    // than are left is fatal, and edges that no node lists keep kNone as their source.
    if (count > m_File.m_aEdges.size() - next) {
      FATAL("%s: node %u lists %u edges past the %zu of the graph", m_In.GetPath(), source, count,
            m_File.m_aEdges.size());
    }
    for (uint32_t i = 0; i < count; ++i, ++next) {
      SGraphFileEdge& edge = m_File.m_aEdges[next];
      edge.m_nSource = source;
      // A target may be a node not read yet, since the node table is already sized.
      edge.m_nTarget = ReadNodeIndex(next);
      ReadEdgeValues(edge);
    }
  }
}

void CGraphReader::ReadByTables(uint32_t nodeCount, uint32_t edgeCount) {
  ReadBlock(m_File.m_aBlockA);
  // The 4 extra bytes are block B's count, which follows the nodes.
  CheckRoom(nodeCount, kNodeFields, 4, "nodes");
  m_File.m_aNodes.resize(nodeCount);
  for (SGraphFileNode& node : m_File.m_aNodes) ReadNode(node);
  ReadBlock(m_File.m_aBlockB);
  CheckRoom(edgeCount, kListedEdgeRecord, 0, "edges");
  m_File.m_aEdges.resize(edgeCount);
  for (uint32_t index = 0; index < m_File.m_aEdges.size(); ++index) {
    SGraphFileEdge& edge = m_File.m_aEdges[index];
    edge.m_nSource = ReadNodeIndex(index);
    edge.m_nTarget = ReadNodeIndex(index);
    ReadEdgeValues(edge);
  }
}

}  // namespace

bool ReadGraphFile(const char* path, SGraphFile& file) {
  // The file is reset first, so a false return leaves the caller an empty file.
  file = SGraphFile();
  CVFSReader in(path, EContentKind::Model);
  if (!in.IsOpen()) return false;
  char magic[sizeof(kMagic)];
  in.ReadBytes(magic, sizeof(magic));
  if (memcmp(magic, kMagic, sizeof(kMagic)) != 0) return false;
  in.ReadU32();
  const uint32_t dataOffset = in.ReadU32();
  const uint32_t mode = in.ReadU32();
  const uint32_t nodeCount = in.ReadU32();
  const uint32_t edgeCount = in.ReadU32();
  in.ReadU32();
  // The data begins at the stored offset, not right after the header.
  in.Seek(dataOffset);
  CGraphReader reader(in, file);
  if (mode == 1) {
    reader.ReadByLists(nodeCount, edgeCount);
  } else if (mode == 2) {
    reader.ReadByTables(nodeCount, edgeCount);
  } else {
    // No records back these counts, so they are capped instead of checked against the file; the
    // nodes and edges keep their defaults.
    if (nodeCount > SGraphFile::kMaxUnreadCount || edgeCount > SGraphFile::kMaxUnreadCount) {
      FATAL("%s: %u nodes and %u edges are more than a graph without records may hold", path, nodeCount, edgeCount);
    }
    file.m_aNodes.resize(nodeCount);
    file.m_aEdges.resize(edgeCount);
  }
  return true;
}

}  // namespace AStar
