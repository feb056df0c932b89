/*
 * Checks a read-only stream over a caller's byte buffer: Seek, Skip and SeekFromEnd keep the
 * position within 0 to the size, Read returns only the bytes left, and a null, zero-size buffer
 * keeps every position at 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "Fulcra/Core/CMemFileStream.h"

TEST(CMemFileStream, PositionsStayWithinTheBuffer) {
  const char kData[] = "0123456789";
  CMemFileStream stream(kData, 10);
  enum EMove { kSeek, kSkip, kFromEnd };
  // Seek(15) on 10 bytes clamps to 10; SeekFromEnd(3) lands at 10 - 3 = 7 and SeekFromEnd(30)
  // clamps to 0; Skip from 4 by -9 stops at 0, and from 8 by 5 stops at 10.
  struct {
    uint32_t start;
    EMove move;
    int64_t amount;
    uint32_t position;
  } const kCases[] = {{0, kSeek, 15, 10},   {0, kSeek, 9, 9},  {0, kFromEnd, 3, 7}, {0, kFromEnd, 0, 10},
                      {0, kFromEnd, 30, 0}, {4, kSkip, -9, 0}, {4, kSkip, 3, 7},    {8, kSkip, 5, 10}};
  for (const auto& c : kCases) {
    stream.Seek(c.start);
    if (c.move == kSeek) stream.Seek(static_cast<uint32_t>(c.amount));
    if (c.move == kSkip) stream.Skip(static_cast<int32_t>(c.amount));
    if (c.move == kFromEnd) stream.SeekFromEnd(static_cast<uint32_t>(c.amount));
    EXPECT_EQ(stream.Tell(), c.position) << c.start << " " << c.move << " " << c.amount;
  }
  EXPECT_EQ(stream.GetSize(), 10u);
}

TEST(CMemFileStream, ReadsStopAtTheEnd) {
  const char kData[] = "0123456789";
  CMemFileStream stream(kData, 10);
  char bytes[8] = {};
  stream.Seek(6);
  // Asked for 8 bytes at position 6, it returns the 4 that remain.
  EXPECT_EQ(stream.Read(bytes, 8), 4u);
  EXPECT_EQ(std::string(bytes, 4), "6789");
  EXPECT_EQ(stream.Read(bytes, 8), 0u);
  stream.Rewind();
  EXPECT_EQ(stream.Read(bytes, 2), 2u);
  EXPECT_EQ(std::string(bytes, 2), "01");
}

TEST(CMemFileStream, EmptyStreamStaysAtZero) {
  CMemFileStream stream(nullptr, 0);
  stream.Seek(5);
  EXPECT_EQ(stream.Tell(), 0u);
  stream.SeekFromEnd(0);
  EXPECT_EQ(stream.Tell(), 0u);
  stream.Skip(-1);
  EXPECT_EQ(stream.Tell(), 0u);
  char byte = 0;
  EXPECT_EQ(stream.Read(&byte, 1), 0u);
}
