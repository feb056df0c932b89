#pragma once

// The cheapest cost between two nodes of a graph by Dijkstra's search over a binary heap: the
// reference the path search is checked and measured against. Nodes whose flags meet the mask
// are not entered; infinity when the goal can't be reached. Node ids are the graph's indices.

#include <cstdint>
#include <functional>
#include <limits>
#include <queue>
#include <utility>
#include <vector>

#include "Fulcra/World/AStar/IGraph.h"

inline float DijkstraCost(const AStar::IGraph& graph, uint32_t start, uint32_t goal, uint32_t mask) {
  const float kUnreached = std::numeric_limits<float>::infinity();
  std::vector<float> costs(graph.GetNodeCount(), kUnreached);
  using SEntry = std::pair<float, uint32_t>;
  std::priority_queue<SEntry, std::vector<SEntry>, std::greater<SEntry>> open;
  costs[start] = 0;
  open.push({0, start});
  while (!open.empty()) {
    const auto [cost, index] = open.top();
    open.pop();
    if (index == goal) return cost;
    if (cost > costs[index]) continue;  // reached more cheaply since it was queued
    const AStar::INode& node = *graph.GetNode(index);
    for (uint32_t i = 0; i < node.GetEdgeCount(); ++i) {
      const AStar::IEdge& edge = *node.GetEdge(i);
      const AStar::INode& target = *edge.GetTarget();
      if ((target.GetFlags() & mask) != 0) continue;
      const uint32_t next = static_cast<uint32_t>(target.GetId());
      const float reached = cost + edge.GetCost();
      if (reached < costs[next]) {
        costs[next] = reached;
        open.push({reached, next});
      }
    }
  }
  return kUnreached;
}
