/*
 * Checks a doubly linked list of pointer entries: insertion by priority, insertion before or after
 * a given entry, removal, Clear, and unlinking and relinking the same entry objects. Each check
 * walks the list forward and then backward from the tail through m_pPrev, so both link directions
 * are verified. The entries are the ones PushBack and the insert calls hand back, and tests keep
 * those pointers to move or remove them later.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Fulcra/Core/CPtrList.h"

namespace {

struct SModule {
  int32_t m_nPriority;
};

int32_t PriorityOf(const SModule* module) { return module->m_nPriority; }

std::vector<SModule*> Values(const CPtrList<SModule>& list) {
  std::vector<SModule*> values;
  for (SModule* value : list) values.push_back(value);
  return values;
}

std::vector<SModule*> ValuesBackwards(const CPtrList<SModule>& list) {
  std::vector<SModule*> values;
  // Inserting each value at the front turns the backward walk into forward order, so the result
  // can be compared with the same expected vector.
  for (auto* entry = list.GetTail(); entry; entry = entry->m_pPrev) values.insert(values.begin(), entry->m_pValue);
  return values;
}

}  // namespace

TEST(CPtrList, InsertByPriorityRunsHighestFirstAndKeepsTiesInOrder) {
  // Sorted highest first, 8, 8, 5, 3, 3, -1, -2 gives modules 1, 5, 4, 0, 2, 3, 6, with each tie
  // kept in insertion order.
  SModule modules[] = {{3}, {8}, {3}, {-1}, {5}, {8}, {-2}};
  CPtrList<SModule> list;
  for (SModule& module : modules) list.InsertByPriority(&module, PriorityOf);
  const std::vector<SModule*> expected = {&modules[1], &modules[5], &modules[4], &modules[0],
                                          &modules[2], &modules[3], &modules[6]};
  EXPECT_EQ(Values(list), expected);
  EXPECT_EQ(ValuesBackwards(list), expected);
  EXPECT_EQ(list.GetCount(), 7u);
}

TEST(CPtrList, InsertsNextToEntriesAndRemovesThem) {
  SModule a{0}, b{0}, c{0}, d{0};
  CPtrList<SModule> list;
  auto* entryB = list.PushBack(&b);
  list.InsertBefore(entryB, &a);
  auto* entryC = list.InsertAfter(entryB, &c);
  list.InsertAfter(entryC, &d);
  EXPECT_EQ(Values(list), (std::vector<SModule*>{&a, &b, &c, &d}));

  const struct {
    SModule* removed;
    std::vector<SModule*> rest;
  } kCases[] = {{&a, {&b, &c, &d}}, {&c, {&b, &d}}, {&d, {&b}}, {&b, {}}};
  for (const auto& c : kCases) {
    auto* entry = list.GetHead();
    while (entry->m_pValue != c.removed) entry = entry->m_pNext;
    list.Remove(entry);
    EXPECT_EQ(Values(list), c.rest);
    EXPECT_EQ(ValuesBackwards(list), c.rest);
    EXPECT_EQ(list.GetCount(), c.rest.size());
  }
  EXPECT_EQ(list.GetHead(), nullptr);
  EXPECT_EQ(list.GetTail(), nullptr);
}

TEST(CPtrList, ClearLeavesTheValues) {
  SModule a{1}, b{2};
  CPtrList<SModule> list;
  list.PushBack(&a);
  list.PushBack(&b);
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0u);
  EXPECT_EQ(list.GetHead(), nullptr);
  list.PushBack(&b);
  EXPECT_EQ(Values(list), std::vector<SModule*>{&b});
  // Clear drops only the entries, and the pointed-to values stay as they were.
  EXPECT_EQ(a.m_nPriority, 1);
}

TEST(CPtrList, UnlinkAndRelinkMoveTheSameEntriesHeadAndTailIncluded) {
  enum { A, B, C, D };
  SModule modules[4] = {};
  CPtrList<SModule> list;
  SPtrListEntry<SModule>* entries[4];
  for (int i = A; i <= D; ++i) entries[i] = list.PushBack(&modules[i]);

  const struct {
    int moved;
    // Relink with null appends at the tail, so moving D there from D A B C gives A B C D.
    int before;  // -1: to the end
    std::vector<int> order;
  } kMoves[] = {
      {D, A, {D, A, B, C}},   // tail to head
      {D, -1, {A, B, C, D}},  // head to tail
      {A, D, {B, C, A, D}},   // head into the middle
      {C, -1, {B, A, D, C}},  // middle to tail
      {B, C, {A, D, B, C}},   // head to before the tail
  };
  for (const auto& m : kMoves) {
    list.Unlink(entries[m.moved]);
    EXPECT_EQ(list.GetCount(), 3u);
    list.Relink(entries[m.moved], m.before < 0 ? nullptr : entries[m.before]);
    std::vector<SModule*> order;
    for (int i : m.order) order.push_back(&modules[i]);
    EXPECT_EQ(Values(list), order);
    EXPECT_EQ(ValuesBackwards(list), order);
    EXPECT_EQ(list.GetCount(), 4u);
  }
  // The list still holds the very entries it handed out.
  std::vector<SPtrListEntry<SModule>*> held;
  for (auto* entry = list.GetHead(); entry; entry = entry->m_pNext) held.push_back(entry);
  // Relinking reuses the handed-out entry objects rather than making new ones.
  EXPECT_EQ(held, (std::vector<SPtrListEntry<SModule>*>{entries[A], entries[D], entries[B], entries[C]}));

  // An entry unlinked from a one-entry list leaves it empty and can come back.
  CPtrList<SModule> single;
  // Unlinking the only entry clears both head and tail, and relinking it with null makes it head
  // and tail again.
  auto* only = single.PushBack(&modules[A]);
  single.Unlink(only);
  EXPECT_EQ(single.GetHead(), nullptr);
  EXPECT_EQ(single.GetTail(), nullptr);
  single.Relink(only, nullptr);
  EXPECT_EQ(single.GetHead(), only);
  EXPECT_EQ(single.GetTail(), only);
}
