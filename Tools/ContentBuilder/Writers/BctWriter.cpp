/*
 * Builds a bounding-box tree over the triangles of an SBctFile and writes it in the ".bct" layout.
 * CTreeBuilder does all the work in its constructor: it recursively splits an index order of the
 * triangles, appends nodes in preorder and copies each leaf's triangle corners into one shared
 * index list. WriteBCT then writes the vertices with their normals, that index list, the node
 * records and, from 1.01, one leaf flag per node.
 */
#include "Tools/ContentBuilder/Writers/BctWriter.h"

#include <algorithm>
#include <limits>

#include "Tools/ContentBuilder/Writers/ByteBuffer.h"

namespace {

// Fills both child slots of a leaf.
const uint32_t kNoChild = 0xFFFFFFFF;
const uint8_t kLeafFlag = 1;

struct SNode {
  std::array<float, 3> min;
  std::array<float, 3> max;
  uint32_t children[2] = {kNoChild, kNoChild};
  // firstIndex and indexCount count corners in m_Indices, three per triangle.
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class CTreeBuilder {
 public:
  explicit CTreeBuilder(const SBctFile& file) : m_File(file) {
    for (uint32_t i = 0; i < file.triangles.size(); ++i) m_Order.push_back(i);
    // With no triangles the tree has no nodes and no indices.
    if (!m_Order.empty()) Build(0, static_cast<uint32_t>(m_Order.size()));
  }

  std::vector<SNode> m_Nodes;
  std::vector<uint32_t> m_Indices;

 private:
  // Returns the sum of the corners rather than the mean; dividing by three would not change the
  // ordering.
  float Centre(uint32_t triangle, int axis) const {
    float sum = 0;
    for (uint32_t corner : m_File.triangles[triangle]) sum += m_File.positions[corner][axis];
    return sum;
  }

  // Builds the node of triangles m_Order[first, end) and returns its index.
  uint32_t Build(uint32_t first, uint32_t end) {
    // The node's index is taken before its children are built, so parents precede children and the
    // root is node 0.
    const uint32_t index = static_cast<uint32_t>(m_Nodes.size());
    SNode node;
    node.min.fill(std::numeric_limits<float>::max());
    node.max.fill(std::numeric_limits<float>::lowest());
    for (uint32_t i = first; i < end; ++i) {
      for (uint32_t corner : m_File.triangles[m_Order[i]]) {
        for (int axis = 0; axis < 3; ++axis) {
          node.min[axis] = std::min(node.min[axis], m_File.positions[corner][axis]);
          node.max[axis] = std::max(node.max[axis], m_File.positions[corner][axis]);
        }
      }
    }
    m_Nodes.push_back(node);
    // A leafSize of 0 acts as 1. For example, 10 triangles with leafSize 4 split into 5 and 5,
    // then each into 2 and 3, giving four leaves.
    if (end - first <= std::max(m_File.leafSize, 1u)) {
      m_Nodes[index].firstIndex = static_cast<uint32_t>(m_Indices.size());
      m_Nodes[index].indexCount = (end - first) * 3;
      for (uint32_t i = first; i < end; ++i) {
        for (uint32_t corner : m_File.triangles[m_Order[i]]) m_Indices.push_back(corner);
      }
      return index;
    }
    int axis = 0;
    for (int other = 1; other < 3; ++other) {
      if (node.max[other] - node.min[other] > node.max[axis] - node.min[axis]) axis = other;
    }
    const uint32_t middle = first + (end - first) / 2;
    // Puts the triangle with the median centre at middle, with smaller centres before it. Both
    // halves are non-empty because a split only happens with at least two triangles.
    std::nth_element(m_Order.begin() + first, m_Order.begin() + middle, m_Order.begin() + end,
                     [&](uint32_t a, uint32_t b) { return Centre(a, axis) < Centre(b, axis); });
    const uint32_t firstChild = Build(first, middle);
    const uint32_t secondChild = Build(middle, end);
    // The children are stored by index rather than through a reference taken earlier, because the
    // recursive push_back calls may reallocate m_Nodes.
    m_Nodes[index].children[0] = firstChild;
    m_Nodes[index].children[1] = secondChild;
    return index;
  }

  const SBctFile& m_File;
  std::vector<uint32_t> m_Order;
};

void AppendRawBlock(std::vector<uint8_t>& out, const std::vector<uint8_t>& block) {
  AppendBytes(out, block.data(), block.size());
}

}  // namespace

std::vector<uint8_t> WriteBCT(const SBctFile& file) {
  const CTreeBuilder tree(file);
  std::vector<uint8_t> out;
  AppendTag(out, "BCT ");
  AppendU16(out, file.version);
  if (file.version >= 0x102) {
    out.push_back(static_cast<uint8_t>(file.extraData.size()));
    AppendRawBlock(out, file.extraData);
    AppendU32(out, static_cast<uint32_t>(file.secondBlock.size()));
    AppendRawBlock(out, file.secondBlock);
  }
  AppendU32(out, static_cast<uint32_t>(file.positions.size()));
  for (size_t i = 0; i < file.positions.size(); ++i) {
    AppendFloats(out, file.positions[i]);
    // Vertices beyond the end of normals get (0, 0, 1).
    const std::array<float, 3> normal = i < file.normals.size() ? file.normals[i] : std::array<float, 3>{0, 0, 1};
    AppendFloats(out, normal);
  }
  AppendU32(out, static_cast<uint32_t>(tree.m_Indices.size()));
  for (uint32_t index : tree.m_Indices) AppendU32(out, index);
  AppendU32(out, static_cast<uint32_t>(tree.m_Nodes.size()));
  for (const SNode& node : tree.m_Nodes) {
    AppendFloats(out, node.min);
    AppendFloats(out, node.max);
    for (uint32_t value : {node.children[0], node.children[1], node.firstIndex, node.indexCount}) AppendU32(out, value);
    // 24 zero bytes end each node record.
    out.resize(out.size() + 24, 0);
  }
  if (file.version >= 0x101) {
    // A node is flagged as a leaf when its first child slot is empty.
    for (const SNode& node : tree.m_Nodes) out.push_back(node.children[0] == kNoChild ? kLeafFlag : 0);
  }
  return out;
}
