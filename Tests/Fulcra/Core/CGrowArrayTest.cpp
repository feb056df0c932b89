/*
 * Checks a growable array that starts with no capacity and grows by a fixed step given to its
 * constructor, keeps its capacity across Clear, stores plain pointers with begin/end iteration,
 * and can reserve an exact capacity from which later growth continues by the same step.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Fulcra/Core/CGrowArray.h"

namespace {

// The 24-byte vertex of the 2D batches.
struct SVertex {
  float x, y, z;
  uint32_t colour;
  float u, v;
};
// The growth cases rely on this size for the 2D batch vertex.
static_assert(sizeof(SVertex) == 24);

}  // namespace

TEST(CGrowArray, GrowsByItsStep) {
  CGrowArray<SVertex> vertices(4);
  EXPECT_EQ(vertices.GetCapacity(), 0u);
  const struct {
    uint32_t adds;
    uint32_t capacity;
  } kCases[] = {{1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 12}};
  uint32_t added = 0;
  for (const auto& c : kCases) {
    for (; added < c.adds; ++added) vertices.Add(SVertex{static_cast<float>(added), 0, 0, added, 0, 0});
    EXPECT_EQ(vertices.GetCapacity(), c.capacity) << c.adds;
    EXPECT_EQ(vertices.GetCount(), c.adds);
  }
  for (uint32_t i = 0; i < vertices.GetCount(); ++i) {
    EXPECT_EQ(vertices[i].x, static_cast<float>(i));
    EXPECT_EQ(vertices[i].colour, i);
  }
}

TEST(CGrowArray, ClearKeepsTheCapacity) {
  CGrowArray<SVertex> vertices(4);
  for (int i = 0; i < 6; ++i) vertices.Add(SVertex{});
  vertices.Clear();
  EXPECT_EQ(vertices.GetCount(), 0u);
  EXPECT_EQ(vertices.GetCapacity(), 8u);
  vertices.Add(SVertex{7, 0, 0, 0, 0, 0});
  EXPECT_EQ(vertices[0].x, 7.0f);
  EXPECT_EQ(vertices.GetCapacity(), 8u);
}

TEST(CGrowArray, HoldsPointers) {
  int a = 1;
  int b = 2;
  CGrowArray<int*> pointers(4);
  pointers.PushBack(&a);
  pointers.PushBack(&b);
  EXPECT_EQ(std::vector<int*>(pointers.begin(), pointers.end()), (std::vector<int*>{&a, &b}));
}

// Room made at once holds that many records with no growth; past it the array grows by its
// step again, and asking for less room than it has changes nothing.
TEST(CGrowArray, ReservedRoomIsMadeOnceAndTheStepGoesOnFromIt) {
  CGrowArray<int*> pointers(4);
  int value = 0;
  pointers.PushBack(&value);
  pointers.Reserve(1001);
  EXPECT_EQ(pointers.GetCapacity(), 1001u);
  for (int i = 1; i < 1001; ++i) pointers.PushBack(&value);
  EXPECT_EQ(pointers.GetCapacity(), 1001u);
  EXPECT_EQ(pointers[0], &value);
  EXPECT_EQ(pointers[1000], &value);
  pointers.Reserve(10);
  EXPECT_EQ(pointers.GetCapacity(), 1001u);
  pointers.PushBack(&value);
  // Growth continues from the reserved 1001 by the step of 4, giving 1005 rather than a multiple
  // of 4.
  EXPECT_EQ(pointers.GetCapacity(), 1005u);
  EXPECT_EQ(pointers.GetCount(), 1002u);
}
