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
  EffectEmitters,    // particle effects: emitter sections of one effect
  EffectParticles,   // particle effects: the particles of all of one effect's pools
  FileEffects,       // particle effect files: effects, each instanced as a whole
  GuiItems,          // GUI documents: items, those of the windows too
  LayoutObjects,     // 2D layouts: objects, and so what one frame draws of a layout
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

// What all loaded content holds in memory at once (pictures' texels, decoded sounds, effect
// instances' particle pools, models, GUI items, layout objects, documents while read), the
// bytes counted as a resource is made and returned as it is freed. A file's own bounds keep
// each file small; this keeps their sum below what the program can take. The main thread
// loads while the loading thread draws the loading screen and sounds decode on a worker: any
// thread may charge. The demo holds 28 MB at most (its first kitchen set up); a picture's texels
// take 8 bytes each (the kept copy and the device's), a decoded sound twice its samples.
constexpr uint64_t kContentMemoryBound = uint64_t(384) << 20;
uint64_t GetContentMemoryHeld();
// The most held at once since the process began.
uint64_t GetContentMemoryPeak();

// Bytes charged to what content holds for as long as the charge lives; moving it hands the
// bytes over. Charging past kContentMemoryBound is fatal, naming the file with what the total
// would become and the bound: "<path>: N bytes more would make M bytes of content, more than
// the B bytes content may hold".
class CContentCharge {
 public:
  CContentCharge() = default;
  CContentCharge(const char* path, uint64_t bytes);
  ~CContentCharge() { Return(); }
  CContentCharge(CContentCharge&& other) noexcept : m_nBytes(other.m_nBytes) { other.m_nBytes = 0; }
  CContentCharge& operator=(CContentCharge&& other) noexcept;
  CContentCharge(const CContentCharge&) = delete;
  CContentCharge& operator=(const CContentCharge&) = delete;

  uint64_t GetBytes() const { return m_nBytes; }

 private:
  void Return();

  uint64_t m_nBytes = 0;
};
