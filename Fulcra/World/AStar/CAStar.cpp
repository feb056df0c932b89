/*
 * Runs A* over a graph through its node and edge interfaces. Each opened node gets a record in
 * m_aRecords, and m_aRecordOfNode maps a node id to its record. m_aOpen is a binary heap of record
 * numbers, and each record tracks its slot in it; when a record is expanded it leaves the heap and
 * its slot becomes kNone. FindPath sets these up, takes records off the heap and expands them, and
 * on reaching the goal walks the recorded edges back into m_aPath.
 */
#include "Fulcra/World/AStar/CAStar.h"

#include <algorithm>

#include "Fulcra/Core/Error.h"
#include "Fulcra/Math/Scalar.h"
#include "Fulcra/World/AStar/IGraph.h"

namespace AStar {

namespace {

float SquaredDistance(const INode& a, const INode& b) {
  // Only x, y and z count; w is ignored.
  const Vector4 p = a.GetPosition(), q = b.GetPosition();
  const float x = q.x - p.x, y = q.y - p.y, z = q.z - p.z;
  return x * x + y * y + z * z;
}

float Distance(const INode& a, const INode& b) { return Sqrt(SquaredDistance(a, b)); }

}  // namespace

bool CAStar::FindPathByIndex(uint32_t start, uint32_t goal, uint32_t mask, bool strict) {
  INode* startNode = m_pGraph->GetNode(start);
  INode* goalNode = m_pGraph->GetNode(goal);
  return startNode && goalNode && FindPath(startNode, goalNode, mask, strict);
}

void CAStar::Reset() {
  m_aRecords.clear();
  m_aRecordOfNode.clear();
  m_aOpen.clear();
  m_aPath.clear();
}

bool CAStar::HasValidIds(const INode* start, const INode* goal) const {
  const int64_t count = m_pGraph->GetNodeCount();
  for (const INode* node : {start, goal}) {
    if (node->GetId() < 0 || node->GetId() >= count) {
      ASSERT(false, "node id %d is no index of the graph's %lld nodes", node->GetId(), static_cast<long long>(count));
      return false;
    }
  }
  return true;
}

bool CAStar::FindPath(INode* start, INode* goal, uint32_t mask, bool strict) {
  const bool blocked = (start->GetFlags() & mask) != 0 || (goal->GetFlags() & mask) != 0;
  // A strict refusal returns before Reset, so the previous path and records remain.
  if (strict && blocked) return false;
  Reset();
  if (!HasValidIds(start, goal)) return false;
  // One slot per node id, each kNone until that node is opened.
  m_aRecordOfNode.assign(m_pGraph->GetNodeCount(), kNone);
  Open(start, 0, nullptr, goal);
  while (!m_aOpen.empty()) {
    const uint32_t record = TakeFirst();
    // The goal is tested when taken from the heap, not when opened, so a cheaper route found in
    // the meantime still wins.
    if (m_aRecords[record].m_pNode->GetId() == goal->GetId()) {
      BuildPath(record, start);
      return true;
    }
    Expand(record, goal, mask, strict);
  }
  return false;
}

// No bounds check here: callers have already checked the id against the table.
uint32_t& CAStar::RecordOf(const INode* node) { return m_aRecordOfNode[static_cast<uint32_t>(node->GetId())]; }

uint32_t CAStar::FindClosed(const INode* node) const {
  const int32_t id = node->GetId();
  if (id < 0 || id >= static_cast<int64_t>(m_aRecordOfNode.size())) return kNone;
  const uint32_t record = m_aRecordOfNode[static_cast<uint32_t>(id)];
  return record != kNone && m_aRecords[record].m_nHeapSlot == kNone ? record : kNone;
}

void CAStar::Open(INode* node, float cost, IEdge* edge, const INode* goal) {
  const uint32_t record = static_cast<uint32_t>(m_aRecords.size());
  const float heuristic = Distance(*node, *goal);
  m_aRecords.push_back({cost, heuristic, cost + heuristic, node, edge, kNone});
  RecordOf(node) = record;
  m_aOpen.push_back(record);
  m_aRecords[record].m_nHeapSlot = static_cast<uint32_t>(m_aOpen.size() - 1);
  SiftUp(m_aRecords[record].m_nHeapSlot);
}

void CAStar::Expand(uint32_t from, const INode* goal, uint32_t mask, bool strict) {
  // A copy, because Open pushes onto m_aRecords and may move the vector's storage.
  const SRecord current = m_aRecords[from];
  const INode& node = *current.m_pNode;
  const uint32_t count = node.GetEdgeCount();
  for (uint32_t i = 0; i < count; ++i) {
    IEdge* edge = node.GetEdge(i);
    INode* target = edge->GetTarget();
    const bool isGoal = target->GetId() == goal->GetId();
    // A flagged target is skipped, except the goal when strict is false, so a blocked goal is
    // still opened in that case.
    if ((target->GetFlags() & mask) != 0 && !(isGoal && !strict)) continue;
    const int32_t id = target->GetId();
    if (id < 0 || id >= static_cast<int64_t>(m_aRecordOfNode.size())) {
      ASSERT(false, "node id %d is no index of the graph's %zu nodes", id, m_aRecordOfNode.size());
      continue;
    }
    const float cost = current.m_fCost + edge->GetCost();
    const uint32_t existing = RecordOf(target);
    if (existing == kNone) {
      Open(target, cost, edge, goal);
      continue;
    }
    SRecord& record = m_aRecords[existing];
    // Closed records are never reopened, and an equal cost keeps the first edge found.
    if (record.m_nHeapSlot == kNone || !(cost < record.m_fCost)) continue;  // closed, or no cheaper
    record.m_fCost = cost;
    record.m_pEdge = edge;
    record.m_fTotal = cost + record.m_fHeuristic;
    // The heuristic is fixed, so a lower cost lowers the total and the record can only move up.
    SiftUp(record.m_nHeapSlot);
  }
}

// Back from the goal along the edges that reached each node, to the start.
void CAStar::BuildPath(uint32_t goalRecord, const INode* start) {
  IEdge* edge = m_aRecords[goalRecord].m_pEdge;
  if (!edge) return;  // the goal is the start
  m_aPath.push_back(edge);
  for (;;) {
    // Each edge's source is closed, because only expanded records open their targets.
    const uint32_t record = FindClosed(edge->GetSource());
    if (record == kNone || m_aRecords[record].m_pNode->GetId() == start->GetId()) break;
    edge = m_aRecords[record].m_pEdge;
    m_aPath.push_back(edge);
  }
  std::reverse(m_aPath.begin(), m_aPath.end());
}

float CAStar::GetPathLength() const {
  float sum = 0;
  for (size_t i = 1; i < m_aPath.size(); ++i) sum += Distance(*m_aPath[i]->GetSource(), *m_aPath[i]->GetTarget());
  return sum;
}

float CAStar::GetPathSquaredLength() const {
  float sum = 0;
  for (size_t i = 1; i < m_aPath.size(); ++i)
    sum += SquaredDistance(*m_aPath[i]->GetSource(), *m_aPath[i]->GetTarget());
  return sum;
}

float CAStar::GetPathCost() const {
  float sum = 0;
  for (size_t i = 1; i < m_aPath.size(); ++i) sum += m_aPath[i]->GetCost();
  return sum;
}

bool CAStar::Before(uint32_t a, uint32_t b) const {
  const float totalA = m_aRecords[a].m_fTotal, totalB = m_aRecords[b].m_fTotal;
  if (totalA < totalB) return true;
  // Equal totals go to the lower record number: totals of 5 and 5 on records 3 and 7 put 3 first.
  // If either total is NaN, both tests fail and record order decides.
  return !(totalB < totalA) && a < b;
}

void CAStar::Place(uint32_t slot, uint32_t record) {
  m_aOpen[slot] = record;
  m_aRecords[record].m_nHeapSlot = slot;
}

void CAStar::SiftUp(uint32_t slot) {
  const uint32_t record = m_aOpen[slot];
  while (slot > 0) {
    const uint32_t parent = (slot - 1) / 2;
    // The record waits aside while its parents move down, and is placed only once at the end.
    if (!Before(record, m_aOpen[parent])) break;
    Place(slot, m_aOpen[parent]);
    slot = parent;
  }
  Place(slot, record);
}

void CAStar::SiftDown(uint32_t slot) {
  const uint32_t record = m_aOpen[slot];
  const uint32_t count = static_cast<uint32_t>(m_aOpen.size());
  for (;;) {
    uint32_t child = slot * 2 + 1;
    if (child >= count) break;
    // Picks whichever child comes first.
    if (child + 1 < count && Before(m_aOpen[child + 1], m_aOpen[child])) ++child;
    if (!Before(m_aOpen[child], record)) break;
    Place(slot, m_aOpen[child]);
    slot = child;
  }
  Place(slot, record);
}

uint32_t CAStar::TakeFirst() {
  const uint32_t first = m_aOpen.front();
  const uint32_t last = m_aOpen.back();
  m_aOpen.pop_back();
  if (!m_aOpen.empty()) {
    Place(0, last);
    SiftDown(0);
  }
  // A kNone slot marks the record closed for FindClosed and Expand.
  m_aRecords[first].m_nHeapSlot = kNone;
  return first;
}

}  // namespace AStar
