/*
 * Nodes of the load-once graph keep their edges in vectors in the order they were added, so
 * fetching an edge by index is direct. Both getters give null for an index past the end, as the
 * list-based dynamic node does, and GetKind tells the two graph kinds apart.
 */
#pragma once

// A graph loaded once: each node keeps its edges in arrays.

#include <vector>

#include "Fulcra/World/AStar/CGraphItems.h"
#include "Fulcra/World/AStar/TGraph.h"

namespace AStar {

class CStaticNode : public CGraphNode {
 public:
  using CGraphNode::CGraphNode;

  uint32_t GetEdgeCount() const override { return static_cast<uint32_t>(m_aOutgoing.size()); }
  IEdge* GetEdge(uint32_t index) const override { return index < m_aOutgoing.size() ? m_aOutgoing[index] : nullptr; }
  uint32_t GetIncomingCount() const override { return static_cast<uint32_t>(m_aIncoming.size()); }
  IEdge* GetIncomingEdge(uint32_t index) const override {
    return index < m_aIncoming.size() ? m_aIncoming[index] : nullptr;
  }
  void AddOutgoing(IEdge* edge) override { m_aOutgoing.push_back(edge); }
  void AddIncoming(IEdge* edge) override { m_aIncoming.push_back(edge); }

 private:
  std::vector<IEdge*> m_aOutgoing;
  std::vector<IEdge*> m_aIncoming;
};

class CStaticEdge : public CGraphEdge {
 public:
  using CGraphEdge::CGraphEdge;
};

class CStaticGraph : public TGraph<CStaticNode, CStaticEdge> {
 public:
  int32_t GetKind() const override { return kStaticKind; }
};

}  // namespace AStar
