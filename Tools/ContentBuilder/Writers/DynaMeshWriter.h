#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A dynamic mesh file: its name, version (0x68 adds one word), then sub-meshes, each with
// words to skip, vertices, texture coordinates, triangles of vertex indices, index triples of
// texture coordinates entries, and per vertex and per entry its keys (none: it holds still).
// Each key list is written after a header of its count and a word the reader doesn't use.
struct SDynaMeshVertex {
  std::array<float, 3> position = {};
  std::vector<std::array<float, 3>> keys;
  uint32_t headerWord = 0;
};

struct SDynaMeshTexCoord {
  std::array<float, 2> value = {};
  std::vector<std::array<float, 2>> keys;
  uint32_t headerWord = 0;
};

struct SDynaMeshPart {
  std::vector<uint32_t> skippedWords;
  std::vector<SDynaMeshVertex> vertices;
  std::vector<SDynaMeshTexCoord> texCoords;
  std::vector<std::array<uint32_t, 3>> triangles;
  std::vector<std::array<uint32_t, 3>> indexTriples;
};

struct SDynaMeshFile {
  static const uint32_t kExtraWordVersion = 0x68;

  std::string name;
  uint32_t version = kExtraWordVersion;
  uint32_t extraWord = 0;
  std::vector<SDynaMeshPart> parts;
};

std::vector<uint8_t> WriteDynaMesh(const SDynaMeshFile& file);
