/*
 * Builds a complete WAVE file in memory: the RIFF header, the PCM format chunk, then the data
 * chunk.
 */
#include "Tools/ContentBuilder/Writers/WaveWriter.h"

#include "Tools/ContentBuilder/Writers/ByteWriter.h"

std::vector<uint8_t> MakeWave(uint16_t channels, uint32_t rate, uint16_t bitsPerSample,
                              const std::vector<uint8_t>& samples) {
  const uint16_t blockAlign = static_cast<uint16_t>(channels * bitsPerSample / 8);
  const uint32_t padding = samples.size() & 1;
  ByteWriter out;
  out.Tag("RIFF");
  // The RIFF size counts everything after this field: "WAVE" (4), the fmt header (8) and body
  // (16), the data header (8), the samples, and the pad byte.
  out.U32(static_cast<uint32_t>(4 + 8 + 16 + 8 + samples.size() + padding));
  out.Tag("WAVE");
  out.Tag("fmt ");
  out.U32(16);
  out.U16(1);
  out.U16(channels);
  out.U32(rate);
  out.U32(rate * blockAlign);
  out.U16(blockAlign);
  out.U16(bitsPerSample);
  out.Tag("data");
  out.U32(static_cast<uint32_t>(samples.size()));
  out.Bytes(samples);
  if (padding) out.U8(0);
  return out.Take();
}
