// Any bytes read as a path-graph file give a graph of both kinds or a fatal error, never a read
// outside the file or an allocation the file can't back; every graph read is walked by its
// cursors and searched once from its first node to its last.
#include <cstddef>
#include <cstdint>

#include "Fulcra/World/AStar/CAStar.h"
#include "Fulcra/World/AStar/CDynamicGraph.h"
#include "Fulcra/World/AStar/CStaticGraph.h"
#include "Tests/Fuzz/LooseInput.h"
#include "Tests/Fuzz/RefuseFatal.h"

namespace {

void ReadAndSearch(AStar::IGraph& graph) {
  if (!graph.Load("Fuzz.agr")) return;
  for (AStar::INode* node = graph.FirstNode(); node; node = graph.NextNode()) {
    for (uint32_t i = 0; i < node->GetIncomingCount(); ++i) node->GetIncomingEdge(i)->GetSource();
  }
  for (AStar::IEdge* edge = graph.LastEdge(); edge; edge = graph.PrevEdge()) edge->GetCost();
  if (graph.IsEmpty()) return;
  AStar::CAStar search(&graph);
  if (search.FindPathByIndex(0, graph.GetNodeCount() - 1, 1, false)) search.GetPathLength();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteLooseInput("PannatoGraphFuzz", "Fuzz.agr", data, size);
  RefuseFatal([] {
    AStar::CStaticGraph graph;
    ReadAndSearch(graph);
  });
  RefuseFatal([] {
    AStar::CDynamicGraph graph;
    ReadAndSearch(graph);
  });
  return 0;
}
