#include "OggTestKit.h"

#include <gtest/gtest.h>

#include "Tools/ContentBuilder/Writers/ByteBuffer.h"
#include "Tools/ContentBuilder/Writers/OggWriter.h"
#include "Tools/ContentBuilder/Writers/Tone.h"
#include "Support/ScratchFolder.h"

std::string WriteToneOgg(const char* name, double seconds, uint16_t channels, double amplitude) {
  const std::vector<int16_t> tone = MakeTone(1000, seconds, 44100, amplitude);
  const std::string path = TestScratchFolder() + name;
  EXPECT_TRUE(SaveBytes(path.c_str(), EncodeOggVorbis(channels == 2 ? Interleave(tone, tone) : tone, channels, 44100)));
  return path;
}
