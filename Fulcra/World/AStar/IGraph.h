#pragma once

// Directed graphs of positioned nodes and weighted edges, as the path search sees them. A node's
// id is its index in its graph.

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Math/Vector4.h"

namespace AStar {

class IEdge;

class INode : public CMemWatch {
 public:
  virtual int32_t GetId() const = 0;
  virtual float GetWeight() const = 0;
  virtual uint32_t GetFlags() const = 0;
  virtual Vector4 GetPosition() const = 0;
  // Outgoing edges, in the graph's edge order.
  virtual uint32_t GetEdgeCount() const = 0;
  virtual IEdge* GetEdge(uint32_t index) const = 0;
  virtual uint32_t GetIncomingCount() const = 0;
  virtual IEdge* GetIncomingEdge(uint32_t index) const = 0;
  virtual void SetWeight(float weight) = 0;
  virtual void SetFlags(uint32_t flags) = 0;
  virtual void SetPosition(const Vector4& position) = 0;
};

class IEdge : public CMemWatch {
 public:
  virtual int32_t GetId() const = 0;
  // None for an edge that a file left unconnected.
  virtual INode* GetSource() const = 0;
  virtual INode* GetTarget() const = 0;
  virtual float GetCost() const = 0;
  virtual float GetParamA() const = 0;
  virtual float GetParamB() const = 0;
  virtual void SetCost(float cost) = 0;
  virtual void SetParamA(float value) = 0;
  virtual void SetParamB(float value) = 0;
};

// Node and edge cursors: Next gives the item at the cursor and moves on, Prev gives it and
// moves back, both none once the cursor is outside the graph; First starts at 0 with Next,
// Last at the last item with Prev.
class IGraph : public CMemWatch {
 public:
  static const int32_t kStaticKind = 0;
  static const int32_t kDynamicKind = 1;

  virtual int32_t GetKind() const = 0;
  virtual bool IsEmpty() const = 0;
  // Reads an ".agr" file in place of what the graph held; false, and the graph empty, when
  // there is no such file or it isn't a graph file.
  virtual bool Load(const char* path) = 0;
  virtual uint32_t GetNodeCount() const = 0;
  virtual uint32_t GetEdgeCount() const = 0;
  // None past the end.
  virtual INode* GetNode(uint32_t index) const = 0;
  virtual IEdge* GetEdge(uint32_t index) const = 0;

  virtual INode* FirstNode() = 0;
  virtual INode* LastNode() = 0;
  virtual INode* NextNode() = 0;
  virtual INode* PrevNode() = 0;
  virtual IEdge* FirstEdge() = 0;
  virtual IEdge* LastEdge() = 0;
  virtual IEdge* NextEdge() = 0;
  virtual IEdge* PrevEdge() = 0;
};

}  // namespace AStar
