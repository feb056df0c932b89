/*
 * Turns an SDynaMeshFile into bytes with the ByteBuffer append helpers. WriteDynaMesh writes the
 * name and version, then the extra word (only when the version is kExtraWordVersion), then a count
 * of parts. AppendPart writes each part's counted sections. After all of them it writes every
 * vertex's key list, then every texture coordinate's key list.
 */
#include "Tools/ContentBuilder/Writers/DynaMeshWriter.h"

#include "Tools/ContentBuilder/Writers/ByteBuffer.h"

namespace {

// Every count in the file is one 32-bit word.
void AppendCount(std::vector<uint8_t>& out, size_t count) { AppendU32(out, static_cast<uint32_t>(count)); }

// A count and then three words per record: two triangles take 7 words.
void AppendIndices(std::vector<uint8_t>& out, const std::vector<std::array<uint32_t, 3>>& records) {
  AppendCount(out, records.size());
  for (const auto& record : records) {
    for (uint32_t index : record) AppendU32(out, index);
  }
}

template <typename Entry>
void AppendKeys(std::vector<uint8_t>& out, const Entry& entry) {
  AppendCount(out, entry.keys.size());
  AppendU32(out, entry.headerWord);
  for (const auto& key : entry.keys) AppendFloats(out, key);
}

void AppendPart(std::vector<uint8_t>& out, const SDynaMeshPart& part) {
  AppendCount(out, part.skippedWords.size());
  for (uint32_t word : part.skippedWords) AppendU32(out, word);
  AppendCount(out, part.vertices.size());
  for (const SDynaMeshVertex& vertex : part.vertices) AppendFloats(out, vertex.position);
  AppendCount(out, part.texCoords.size());
  for (const SDynaMeshTexCoord& entry : part.texCoords) AppendFloats(out, entry.value);
  AppendIndices(out, part.triangles);
  AppendIndices(out, part.indexTriples);
  // The key lists come after all positions, coordinates and indices, so the vertices are walked a
  // second time here, and vertex keys precede texture coordinate keys.
  for (const SDynaMeshVertex& vertex : part.vertices) AppendKeys(out, vertex);
  for (const SDynaMeshTexCoord& entry : part.texCoords) AppendKeys(out, entry);
}

}  // namespace

std::vector<uint8_t> WriteDynaMesh(const SDynaMeshFile& file) {
  std::vector<uint8_t> out;
  AppendText(out, file.name);
  AppendU32(out, file.version);
  // Any other version has no word here.
  if (file.version == SDynaMeshFile::kExtraWordVersion) AppendU32(out, file.extraWord);
  AppendCount(out, file.parts.size());
  for (const SDynaMeshPart& part : file.parts) AppendPart(out, part);
  return out;
}
