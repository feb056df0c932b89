/*
 * Nodes of the growable graph keep their edges in pointer lists in the order they were added.
 * Fetching an edge by index therefore walks the list and takes time in proportion to the index.
 * The graph calls Reserve with 32 for both arguments when it is built.
 */
#pragma once

// A graph whose tables grow: each node keeps its edges in linked lists.

#include "Fulcra/Core/CPtrList.h"
#include "Fulcra/World/AStar/CGraphItems.h"
#include "Fulcra/World/AStar/TGraph.h"

namespace AStar {

class CDynamicNode : public CGraphNode {
 public:
  using CGraphNode::CGraphNode;

  uint32_t GetEdgeCount() const override { return m_Outgoing.GetCount(); }
  IEdge* GetEdge(uint32_t index) const override { return At(m_Outgoing, index); }
  uint32_t GetIncomingCount() const override { return m_Incoming.GetCount(); }
  IEdge* GetIncomingEdge(uint32_t index) const override { return At(m_Incoming, index); }
  void AddOutgoing(IEdge* edge) override { m_Outgoing.PushBack(edge); }
  void AddIncoming(IEdge* edge) override { m_Incoming.PushBack(edge); }

 private:
  static IEdge* At(const CPtrList<IEdge>& list, uint32_t index) {
    for (IEdge* edge : list) {
      // Counts the index down: index 2 returns the third edge, and an index past the end gives
      // null.
      if (index-- == 0) return edge;
    }
    return nullptr;
  }

  CPtrList<IEdge> m_Outgoing;
  CPtrList<IEdge> m_Incoming;
};

class CDynamicEdge : public CGraphEdge {
 public:
  using CGraphEdge::CGraphEdge;
};

class CDynamicGraph : public TGraph<CDynamicNode, CDynamicEdge> {
 public:
  static const size_t kInitialRoom = 32;

  CDynamicGraph() { Reserve(kInitialRoom, kInitialRoom); }

  int32_t GetKind() const override { return kDynamicKind; }
};

}  // namespace AStar
