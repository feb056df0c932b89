/*
 * Makes Ogg Vorbis images of a 1 kHz tone for sound tests, in memory or as files.
 */
#include "OggTestKit.h"

#include <gtest/gtest.h>

#include "Tools/ContentBuilder/Writers/ByteBuffer.h"
#include "Tools/ContentBuilder/Writers/OggWriter.h"
#include "Tools/ContentBuilder/Writers/Tone.h"
#include "Support/ScratchFolder.h"

std::vector<uint8_t> EncodeToneOgg(double seconds, uint16_t channels, double amplitude, uint32_t rate) {
  std::vector<int16_t> interleaved;
  for (int16_t sample : MakeTone(1000, seconds, rate, amplitude))
    interleaved.insert(interleaved.end(), channels, sample);
  return EncodeOggVorbis(interleaved, channels, rate);
}

std::string WriteToneOgg(const char* name, double seconds, uint16_t channels, double amplitude, uint32_t rate) {
  // The name is appended as given, with no separator added.
  const std::string path = TestScratchFolder() + name;
  // A failed save fails the test; the path is returned all the same.
  EXPECT_TRUE(SaveBytes(path.c_str(), EncodeToneOgg(seconds, channels, amplitude, rate)));
  return path;
}
