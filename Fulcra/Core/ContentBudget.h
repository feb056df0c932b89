#pragma once

#include <cstdint>

// What a content file becomes in memory, counted from the figures it claims. A file's byte
// bound (ContentKind) keeps a file small, not what it turns into: a small picture can claim
// sides of thousands of texels, a small document millions of elements. Each measure has a
// bound far above what a file of its kind needs and far below what would take the program's
// memory; a reader checks a file's figures against it before it takes the memory, so that the
// file is refused by name.
enum class EContentMeasure {
  PictureTexels,     // every picture reader: texture files, JPEG streams, font pages
  DocumentNodes,     // XML: elements, attributes, texts, comments and declarations
  EffectRecords,     // compiled effects: techniques, passes, their records, constants, samplers
  ModelNodes,        // models: nodes and their spheres
  ModelMeshes,       // models: chunks, each at most one mesh
  ModelVertices,     // models: vertices of all chunks
  AnimationRecords,  // animations: tracks, keys and events
  Count              // of the measures: each has its row in the table of bounds
};

struct SContentBudget {
  const char* m_szName;  // of the files, plural
  const char* m_szUnit;  // of what is counted, plural
  uint64_t m_nCount;
};

const SContentBudget& GetContentBudget(EContentMeasure measure);

// Whether that many fit the measure's bound; CheckContentBudget refuses what doesn't.
bool FitsContentBudget(EContentMeasure measure, uint64_t count);
// Fatal when the count passes the measure's bound, naming the file with both figures:
// "<path>: N <unit>, more than the M <unit> <files> may have".
void CheckContentBudget(const char* path, EContentMeasure measure, uint64_t count);
// The same for a picture's sides: "<path>: W x H texels, more than ..."; and fatal for a side
// longer than the device's largest texture: "<path>: W x H texels, wider or taller than the
// S x S texels the device takes".
void CheckPictureBudget(const char* path, uint64_t width, uint64_t height);
// The side of the device's largest texture, once a device is made; 0 takes any side.
void SetLargestPictureSide(uint32_t side);

// A file's records counted as they are read, the running total checked at every count.
class CContentTally {
 public:
  CContentTally(const char* path, EContentMeasure measure) : m_szPath(path), m_Measure(measure) {}

  // Adds the count and returns it.
  uint32_t Add(uint32_t count);
  uint64_t GetTotal() const { return m_nTotal; }

 private:
  const char* m_szPath;
  EContentMeasure m_Measure;
  uint64_t m_nTotal = 0;
};
