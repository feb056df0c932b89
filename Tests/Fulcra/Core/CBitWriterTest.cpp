/*
 * Tests CBitWriter, which packs bits most significant first into a CMemOutputBuffer, and
 * CBitReader, which reads them back from a CMemFileStream. Flush pads the last partial byte with
 * zero bits. The output buffer drops bytes past its capacity, and the reader yields zero bits past
 * its input.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Fulcra/Core/CBitReader.h"
#include "Fulcra/Core/CBitWriter.h"
#include "Fulcra/Core/CMemFileStream.h"
#include "Fulcra/Core/CMemOutputBuffer.h"

TEST(CBitWriter, WritesMostSignificantBitFirstAndFlushesTheLastByte) {
  uint8_t bytes[4] = {};
  CMemOutputBuffer buffer(bytes, sizeof(bytes));
  CBitWriter writer(buffer);
  writer.WriteBit(true);
  writer.WriteBit(false);
  writer.WriteBit(true);
  // After three bits, the byte straddles a boundary: its top five bits complete 0xBF and its last
  // three start the next byte.
  writer.WriteByte(0xFF);
  EXPECT_EQ(buffer.GetPosition(), 1u) << "a byte goes out once it is full";
  writer.Flush();
  // A second Flush must add no byte.
  writer.Flush();
  EXPECT_EQ(buffer.GetPosition(), 2u) << "the last byte ends with zero bits, once";
  EXPECT_EQ(bytes[0], 0xBF);  // 101 11111
  EXPECT_EQ(bytes[1], 0xE0);  // 111 00000
}

TEST(CBitWriter, BytesRoundTripThroughTheReader) {
  const uint8_t kSource[] = {0x00, 0x5A, 0xFF, 0x81, 0x7E};
  uint8_t bytes[16] = {};
  CMemOutputBuffer buffer(bytes, sizeof(bytes));
  CBitWriter writer(buffer);
  // One leading bit misaligns every following byte, and 1 + 40 bits round up to 6 bytes.
  writer.WriteBit(true);
  writer.WriteBytes(kSource, sizeof(kSource));
  writer.Flush();
  ASSERT_EQ(buffer.GetPosition(), 6u);

  CMemFileStream stream(bytes, buffer.GetPosition());
  CBitReader reader(stream);
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_TRUE(reader.ReadBit());
    uint8_t read[sizeof(kSource)] = {};
    reader.ReadBytes(read, sizeof(read));
    EXPECT_EQ(memcmp(read, kSource, sizeof(kSource)), 0) << pass;
    // Reset rewinds so the second pass reads the same bits again.
    reader.Reset();
  }
}

TEST(CBitWriter, OutputBufferDropsWhatDoesNotFit) {
  uint8_t bytes[3] = {};
  // Capacity 2 in a 3-byte array, so bytes[2] shows nothing spilled past the limit.
  CMemOutputBuffer buffer(bytes, 2);
  EXPECT_EQ(buffer.Write("abc", 3), 2u);
  EXPECT_EQ(buffer.Write("d", 1), 0u);
  EXPECT_EQ(bytes[2], 0);
  EXPECT_EQ(buffer.GetPosition(), 2u);
}

TEST(CBitReader, ReadsZeroBitsPastTheEnd) {
  const uint8_t kOne = 0x80;
  CMemFileStream stream(&kOne, 1);
  CBitReader reader(stream);
  EXPECT_EQ(reader.ReadByte(), 0x80);
  EXPECT_EQ(reader.ReadByte(), 0x00);
}
