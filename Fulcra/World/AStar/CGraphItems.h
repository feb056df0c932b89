/*
 * Base classes holding the values both graph kinds share: a node's id, flags, weight and position,
 * and an edge's id, cost, two parameters and two end nodes. Each node kind adds its own edge
 * storage behind AddOutgoing, AddIncoming and the INode edge getters.
 */
#pragma once

// What the nodes and edges of both graph kinds share: their values. The kinds differ in how a
// node keeps its edges.

#include "Fulcra/World/AStar/IGraph.h"

namespace AStar {

class CGraphNode : public INode {
 public:
  explicit CGraphNode(int32_t id) : m_nId(id) {}

  int32_t GetId() const override { return m_nId; }
  float GetWeight() const override { return m_fWeight; }
  // CAStar skips a node whose flags meet its search mask.
  uint32_t GetFlags() const override { return m_nFlags; }
  // CAStar's heuristic and path lengths use this position.
  Vector4 GetPosition() const override { return m_Position; }
  void SetWeight(float weight) override { m_fWeight = weight; }
  void SetFlags(uint32_t flags) override { m_nFlags = flags; }
  void SetPosition(const Vector4& position) override { m_Position = position; }

  // Edges are added in the graph's edge order.
  virtual void AddOutgoing(IEdge* edge) = 0;
  virtual void AddIncoming(IEdge* edge) = 0;

 private:
  Vector4 m_Position;
  int32_t m_nId;
  uint32_t m_nFlags = 0;
  float m_fWeight = 1.0f;
};

class CGraphEdge : public IEdge {
 public:
  explicit CGraphEdge(int32_t id) : m_nId(id) {}

  int32_t GetId() const override { return m_nId; }
  INode* GetSource() const override { return m_pSource; }
  INode* GetTarget() const override { return m_pTarget; }
  // CAStar adds this cost at each step to the cost from the start.
  float GetCost() const override { return m_fCost; }
  float GetParamA() const override { return m_fParamA; }
  float GetParamB() const override { return m_fParamB; }
  void SetCost(float cost) override { m_fCost = cost; }
  void SetParamA(float value) override { m_fParamA = value; }
  void SetParamB(float value) override { m_fParamB = value; }

  // Only sets the ends; the nodes' edge lists are filled separately through AddOutgoing and
  // AddIncoming.
  void Connect(CGraphNode* source, CGraphNode* target) {
    m_pSource = source;
    m_pTarget = target;
  }

 private:
  int32_t m_nId;
  float m_fParamA = 0;
  float m_fParamB = 0;
  float m_fCost = 1.0f;
  CGraphNode* m_pSource = nullptr;
  CGraphNode* m_pTarget = nullptr;
};

}  // namespace AStar
