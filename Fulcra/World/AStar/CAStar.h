#pragma once

// The cheapest path between two nodes of a graph, skipping nodes whose flags meet a mask. The
// open nodes are taken by the smallest total (cost so far plus the straight distance to the
// goal), the earliest opened first among equal totals. The found path stays until the next
// search or Reset; its edges belong to the graph. Node ids must be the graph's indices.

#include <cstdint>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"

namespace AStar {

class IEdge;
class IGraph;
class INode;

class CAStar : public CMemWatch {
 public:
  explicit CAStar(IGraph* graph) : m_pGraph(graph) {}

  // True when the goal is reached; the path then runs from the start to the goal (empty when
  // they are the same node). Strict: a start or goal whose flags meet the mask fails at once;
  // otherwise a blocked goal is still entered.
  bool FindPath(INode* start, INode* goal, uint32_t mask, bool strict);
  // False when either index is no node of the graph.
  bool FindPathByIndex(uint32_t start, uint32_t goal, uint32_t mask, bool strict);
  void Reset();

  const std::vector<IEdge*>& GetPath() const { return m_aPath; }
  // Sums over the path's edges from the second one on: the first edge, leaving the start,
  // is not counted, so a path of one edge gives 0.
  float GetPathLength() const;
  float GetPathSquaredLength() const;
  float GetPathCost() const;

 private:
  static constexpr uint32_t kNone = ~0u;

  struct SRecord {
    float m_fCost;       // from the start
    float m_fHeuristic;  // to the goal
    float m_fTotal;
    INode* m_pNode;
    IEdge* m_pEdge;        // by which the node was reached; none for the start
    uint32_t m_nHeapSlot;  // kNone once closed
  };

  // The record of a node id, or kNone.
  uint32_t& RecordOf(const INode* node);
  // The record of a node that was expanded, or kNone.
  uint32_t FindClosed(const INode* node) const;
  bool HasValidIds(const INode* start, const INode* goal) const;
  void Open(INode* node, float cost, IEdge* edge, const INode* goal);
  void Expand(uint32_t record, const INode* goal, uint32_t mask, bool strict);
  void BuildPath(uint32_t goalRecord, const INode* start);

  // The open list as a heap ordered by total, then by record number: records are numbered in
  // the order they were opened.
  bool Before(uint32_t a, uint32_t b) const;
  void SiftUp(uint32_t slot);
  void SiftDown(uint32_t slot);
  void Place(uint32_t slot, uint32_t record);
  uint32_t TakeFirst();

  IGraph* m_pGraph;
  std::vector<SRecord> m_aRecords;
  std::vector<uint32_t> m_aRecordOfNode;
  std::vector<uint32_t> m_aOpen;
  std::vector<IEdge*> m_aPath;
};

}  // namespace AStar
