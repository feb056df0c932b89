/*
 * Checks a pointer array whose Reserve sets room without dropping held entries, whose pushes grow
 * past the reserved room, whose Clear keeps the capacity, and whose Free releases everything while
 * still allowing later pushes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Fulcra/Core/CPtrArray.h"

TEST(CPtrArray, ReserveKeepsWhatIsHeldAndPushesGrowPastIt) {
  int values[40] = {};
  CPtrArray<int> array;
  array.Reserve(3);
  EXPECT_EQ(array.GetCapacity(), 3u);
  std::vector<int*> expected;
  for (int& value : values) {
    array.PushBack(&value);
    expected.push_back(&value);
  }
  EXPECT_EQ(std::vector<int*>(array.begin(), array.end()), expected);
  // Only a lower bound is checked, since the growth amount past a reservation is not fixed here.
  EXPECT_GE(array.GetCapacity(), 40u);

  const uint32_t capacity = array.GetCapacity();
  array.Clear();
  array.Reserve(2);
  // After Clear, reserving less than the current capacity leaves that capacity in place.
  EXPECT_EQ(array.GetCapacity(), capacity);
  array.PushBack(&values[5]);
  EXPECT_EQ(array.GetCount(), 1u);
  EXPECT_EQ(array[0], &values[5]);
}

TEST(CPtrArray, FreeGivesEverythingBackAndTheArrayCanGrowAgain) {
  int value = 0;
  CPtrArray<int> array;
  array.Reserve(8);
  array.PushBack(&value);
  array.Free();
  EXPECT_EQ(array.GetCapacity(), 0u);
  EXPECT_EQ(array.GetCount(), 0u);
  EXPECT_EQ(array.begin(), array.end());
  array.PushBack(&value);
  EXPECT_EQ(array[0], &value);
}
