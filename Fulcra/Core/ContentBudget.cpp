#include "Fulcra/Core/ContentBudget.h"

#include <atomic>
#include <iterator>
#include <string>

#include "Fulcra/Core/Error.h"

namespace {

// By EContentMeasure. The demo content's largest figures: a font page of 231,424 texels, a
// phrase dictionary of 3,023 XML nodes, an effect of 19 records, models of 3 nodes (4 with
// their spheres), 2 chunks and 108 vertices, an animation of 83 records, effects of one emitter
// and 24 particles, an effect file of 2 effects, a GUI document of 29 items, a layout of 117
// objects. Memory figures are the test build's, under AddressSanitizer.
// clang-format off
const SContentBudget kBudgets[] = {
    {"pictures", "texels", 4096 * 4096},
    {"documents", "XML nodes", 1 << 19},  // a parsed node takes 240 bytes
    {"effects", "records", 1 << 16},      // a pass takes 320 bytes
    {"models", "nodes and spheres", 1 << 16},
    {"models", "chunks", 1 << 10},        // chunks are merged pair by pair
    {"models", "vertices", 1 << 19},
    {"animations", "records", 1 << 20},
    {"effects", "emitters", 64},
    {"effects", "particles", 1 << 16},     // a particle takes 160 bytes: 10 MB an instance
    {"effect files", "effects", 256},     // each device's instance of the file makes them all
    {"GUI documents", "items", 1024},    // an item and its nodes take a few kilobytes
    {"layouts", "objects", 1024},         // a full-screen sprite takes a millisecond to draw
};
// clang-format on
static_assert(std::size(kBudgets) == static_cast<size_t>(EContentMeasure::Count));

// Set by the main thread when it makes a device, read by the picture readers of whichever
// thread loads.
std::atomic<uint32_t> LargestPictureSide{0};

[[noreturn]] void Refuse(const char* path, const std::string& claim, const SContentBudget& budget) {
  FATAL("%s: %s %s, more than the %llu %s %s may have", path, claim.c_str(), budget.m_szUnit,
        static_cast<unsigned long long>(budget.m_nCount), budget.m_szUnit, budget.m_szName);
}

std::atomic<uint64_t> g_nContentHeld = 0;
std::atomic<uint64_t> g_nContentPeak = 0;

void RaiseContentPeak(uint64_t held) {
  uint64_t peak = g_nContentPeak.load();
  while (held > peak && !g_nContentPeak.compare_exchange_weak(peak, held)) {
  }
}

}  // namespace

const SContentBudget& GetContentBudget(EContentMeasure measure) { return kBudgets[static_cast<int>(measure)]; }

bool FitsContentBudget(EContentMeasure measure, uint64_t count) { return count <= GetContentBudget(measure).m_nCount; }

void CheckContentBudget(const char* path, EContentMeasure measure, uint64_t count) {
  if (!FitsContentBudget(measure, count)) Refuse(path, std::to_string(count), GetContentBudget(measure));
}

// Sides of up to 32 bits each: their product can't wrap.
void CheckPictureBudget(const char* path, uint64_t width, uint64_t height) {
  const EContentMeasure texels = EContentMeasure::PictureTexels;
  if (!FitsContentBudget(texels, width * height)) {
    Refuse(path, std::to_string(width) + " x " + std::to_string(height), GetContentBudget(texels));
  }
  const uint32_t largest = LargestPictureSide;
  if (largest == 0 || (width <= largest && height <= largest)) return;
  FATAL("%s: %llu x %llu texels, wider or taller than the %u x %u texels the device takes", path,
        static_cast<unsigned long long>(width), static_cast<unsigned long long>(height), largest, largest);
}

void SetLargestPictureSide(uint32_t side) { LargestPictureSide = side; }

uint32_t CContentTally::Add(uint32_t count) {
  m_nTotal += count;
  CheckContentBudget(m_szPath, m_Measure, m_nTotal);
  return count;
}

uint64_t GetContentMemoryHeld() { return g_nContentHeld.load(); }

uint64_t GetContentMemoryPeak() { return g_nContentPeak.load(); }

CContentCharge::CContentCharge(const char* path, uint64_t bytes) {
  uint64_t held = g_nContentHeld.load();
  do {
    if (bytes > kContentMemoryBound - held) {
      const uint64_t total = bytes > UINT64_MAX - held ? UINT64_MAX : held + bytes;
      FATAL("%s: %llu bytes more would make %llu bytes of content, more than the %llu bytes content may hold", path,
            static_cast<unsigned long long>(bytes), static_cast<unsigned long long>(total),
            static_cast<unsigned long long>(kContentMemoryBound));
    }
  } while (!g_nContentHeld.compare_exchange_weak(held, held + bytes));
  RaiseContentPeak(held + bytes);
  m_nBytes = bytes;
}

CContentCharge& CContentCharge::operator=(CContentCharge&& other) noexcept {
  if (this != &other) {
    Return();
    m_nBytes = other.m_nBytes;
    other.m_nBytes = 0;
  }
  return *this;
}

void CContentCharge::Return() {
  g_nContentHeld -= m_nBytes;
  m_nBytes = 0;
}
