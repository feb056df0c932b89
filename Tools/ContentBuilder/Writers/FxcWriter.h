#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A compiled effect file (".fxc"): techniques of passes, each pass a vertex and a pixel
// program of Direct3D 9 byte code with their constant tables and the pixel program's samplers.

struct SFxcConstant {
  std::string name;
  uint32_t reg = 0;
  uint32_t second = 0;  // kept by the reader, used by nothing
  std::vector<uint8_t> data;
};

struct SFxcProgram {
  std::vector<uint8_t> code;  // empty: the program has no code, no tables follow
  // The reader looks constants up in the third table; the first two are only kept.
  std::array<std::vector<SFxcConstant>, 3> tables;
};

struct SFxcSampler {
  std::string name;
  uint32_t reg = 0;
};

struct SFxcPass {
  // Version 1.01 only: records of two and three words, kept by the reader.
  std::vector<std::array<uint32_t, 2>> pairs;
  std::array<std::vector<std::array<uint32_t, 3>>, 2> triples;
  SFxcProgram vertex;
  SFxcProgram pixel;
  std::vector<SFxcSampler> samplers;  // written only when the pixel program has code
};

struct SFxcTechnique {
  std::string name;
  std::vector<SFxcPass> passes;
};

struct SFxcEffect {
  static const uint16_t kVersion100 = 0x0100;
  static const uint16_t kVersion101 = 0x0101;

  uint32_t tag = 0x20435846;  // "FXC "
  uint16_t version = kVersion101;
  std::vector<SFxcTechnique> techniques;
};

std::vector<uint8_t> WriteFXC(const SFxcEffect& effect);
