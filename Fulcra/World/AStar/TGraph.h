/*
 * Implements IGraph over vectors of owned Node and Edge objects. Node and Edge must be built from
 * an int32 id and offer the setters, Connect, AddOutgoing and AddIncoming that Build calls. Load
 * clears the graph, reads the file through ReadGraphFile and builds one object per record, so
 * every id equals its index. The node and edge cursors are separate int64 positions that the
 * First, Last, Next and Prev calls share.
 */
#pragma once

// The part both graph kinds share: their nodes and edges in id order, the file's two data
// blocks, the cursors, and loading, which makes a node and an edge per file record and links
// each edge into its nodes' lists in edge order.

#include <memory>
#include <vector>

#include "Fulcra/World/AStar/GraphFile.h"
#include "Fulcra/World/AStar/IGraph.h"

namespace AStar {

template <typename Node, typename Edge>
class TGraph : public IGraph {
 public:
  bool IsEmpty() const override { return m_aNodes.empty(); }

  bool Load(const char* path) override {
    // The graph is cleared before reading, so a failed load leaves it empty.
    Clear();
    SGraphFile file;
    if (!ReadGraphFile(path, file)) return false;
    Build(file);
    return true;
  }

  uint32_t GetNodeCount() const override { return static_cast<uint32_t>(m_aNodes.size()); }
  uint32_t GetEdgeCount() const override { return static_cast<uint32_t>(m_aEdges.size()); }
  // An out-of-range index gives null instead of reaching past the vector.
  INode* GetNode(uint32_t index) const override { return index < m_aNodes.size() ? m_aNodes[index].get() : nullptr; }
  IEdge* GetEdge(uint32_t index) const override { return index < m_aEdges.size() ? m_aEdges[index].get() : nullptr; }

  INode* FirstNode() override {
    m_nNodeCursor = 0;
    return NextNode();
  }
  INode* LastNode() override {
    // The cursor is signed, so an empty graph puts it at -1 and PrevNode returns none.
    m_nNodeCursor = static_cast<int64_t>(m_aNodes.size()) - 1;
    return PrevNode();
  }
  INode* NextNode() override { return Step(m_aNodes, m_nNodeCursor, 1); }
  INode* PrevNode() override { return Step(m_aNodes, m_nNodeCursor, -1); }
  IEdge* FirstEdge() override {
    m_nEdgeCursor = 0;
    return NextEdge();
  }
  IEdge* LastEdge() override {
    m_nEdgeCursor = static_cast<int64_t>(m_aEdges.size()) - 1;
    return PrevEdge();
  }
  IEdge* NextEdge() override { return Step(m_aEdges, m_nEdgeCursor, 1); }
  IEdge* PrevEdge() override { return Step(m_aEdges, m_nEdgeCursor, -1); }

  const std::vector<uint8_t>& GetBlockA() const { return m_aBlockA; }
  const std::vector<uint8_t>& GetBlockB() const { return m_aBlockB; }

 protected:
  // The room a new graph starts with.
  void Reserve(size_t nodes, size_t edges) {
    m_aNodes.reserve(nodes);
    m_aEdges.reserve(edges);
  }

 private:
  void Clear() {
    m_aBlockA.clear();
    m_aBlockB.clear();
    m_aEdges.clear();
    m_aNodes.clear();
    m_nNodeCursor = m_nEdgeCursor = 0;
  }

  void Build(SGraphFile& file) {
    m_aBlockA = std::move(file.m_aBlockA);
    m_aBlockB = std::move(file.m_aBlockB);
    for (const SGraphFileNode& record : file.m_aNodes) {
      // The size is read before emplace_back adds the node, so the first node gets id 0 and each
      // id matches its index.
      Node& node = *m_aNodes.emplace_back(std::make_unique<Node>(static_cast<int32_t>(m_aNodes.size())));
      node.SetPosition(record.m_Position);
      node.SetFlags(record.m_nFlags);
      node.SetWeight(record.m_fWeight);
    }
    for (const SGraphFileEdge& record : file.m_aEdges) {
      Edge& edge = *m_aEdges.emplace_back(std::make_unique<Edge>(static_cast<int32_t>(m_aEdges.size())));
      edge.SetParamA(record.m_fParamA);
      edge.SetParamB(record.m_fParamB);
      edge.SetCost(record.m_fCost);
      // An edge that no record connected stays in the table, keeping later ids aligned, but it
      // joins no node's lists. The indices used below were range-checked by ReadGraphFile.
      if (record.m_nSource == SGraphFileEdge::kNone) continue;
      Node& source = *m_aNodes[record.m_nSource];
      Node& target = *m_aNodes[record.m_nTarget];
      // Edges are visited in id order, so each node's outgoing and incoming lists come out in edge
      // order.
      edge.Connect(&source, &target);
      source.AddOutgoing(&edge);
      target.AddIncoming(&edge);
    }
  }

  template <typename Item>
  static Item* Step(const std::vector<std::unique_ptr<Item>>& items, int64_t& cursor, int64_t by) {
    // Example with 3 items: LastNode sets the cursor to 2 and gives item 2. Two PrevNode calls
    // give items 1 and 0 and leave the cursor at -1. After that every step gives none until First
    // or Last resets the cursor.
    if (cursor < 0 || cursor >= static_cast<int64_t>(items.size())) return nullptr;
    Item* item = items[cursor].get();
    cursor += by;
    return item;
  }

  std::vector<uint8_t> m_aBlockA;
  std::vector<uint8_t> m_aBlockB;
  std::vector<std::unique_ptr<Node>> m_aNodes;
  std::vector<std::unique_ptr<Edge>> m_aEdges;
  int64_t m_nNodeCursor = 0;
  int64_t m_nEdgeCursor = 0;
};

}  // namespace AStar
