/*
 * Checks a singly linked list of pointers. PushFront puts each pointer at the head, so iteration
 * runs newest first. Remove unlinks just one node holding the pointer and reports whether it found
 * one. Clear empties the list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Fulcra/Core/CPtrSList.h"

namespace {

std::vector<int*> Values(const CPtrSList<int>& list) {
  std::vector<int*> values;
  for (int* value : list) values.push_back(value);
  return values;
}

}  // namespace

TEST(CPtrSList, ListsNewestFirstAndRemovesTheFirstHolder) {
  int a = 0, b = 0, c = 0;
  CPtrSList<int> list;
  list.PushFront(&a);
  list.PushFront(&b);
  list.PushFront(&a);
  list.PushFront(&c);
  EXPECT_EQ(Values(list), (std::vector<int*>{&c, &a, &b, &a}));

  int stranger = 0;
  EXPECT_FALSE(list.Remove(&stranger));
  // &a is held twice, and only the newer copy, nearer the head, goes; the older one after &b
  // stays.
  EXPECT_TRUE(list.Remove(&a));
  EXPECT_EQ(Values(list), (std::vector<int*>{&c, &b, &a}));
  EXPECT_TRUE(list.Remove(&c));
  EXPECT_TRUE(list.Remove(&a));
  EXPECT_EQ(Values(list), std::vector<int*>{&b});
  EXPECT_EQ(list.GetCount(), 1u);
  list.Clear();
  EXPECT_EQ(list.GetFirst(), nullptr);
  EXPECT_EQ(list.GetCount(), 0u);
}
