#pragma once

#include <cstdint>
#include <vector>

#include "Tools/ContentBuilder/Writers/RgbaImage.h"

// An entry of another kind, written before the "RGBA" entry (readers skip it).
struct SMptEntry {
  char tag[4];
  std::vector<uint8_t> bytes;
};

// An MPT texture: "MPT ", version 0x0100 or 0x0101 (which has one more word after the
// size), the entry table, then the entries' data.
std::vector<uint8_t> WriteMPT(const SRgbaImage& image, uint16_t version = 0x0101,
                              const std::vector<SMptEntry>& leading = {});
