#include "Fulcra/Core/ContentBudget.h"

#include <atomic>
#include <iterator>
#include <string>

#include "Fulcra/Core/Error.h"

namespace {

// By EContentMeasure. The demo content's largest figures: a font page of 231,424 texels, a
// phrase dictionary of 3,023 XML nodes, an effect of 19 records, models of 3 nodes (4 with
// their spheres), 2 chunks and 108 vertices, an animation of 83 records. Memory figures are
// the test build's, under AddressSanitizer.
// clang-format off
const SContentBudget kBudgets[] = {
    {"pictures", "texels", 4096 * 4096},
    {"documents", "XML nodes", 1 << 19},  // a parsed node takes 240 bytes
    {"effects", "records", 1 << 16},      // a pass takes 320 bytes
    {"models", "nodes and spheres", 1 << 16},
    {"models", "chunks", 1 << 10},        // chunks are merged pair by pair
    {"models", "vertices", 1 << 19},
    {"animations", "records", 1 << 20},
};
// clang-format on
static_assert(std::size(kBudgets) == static_cast<size_t>(EContentMeasure::Count));

// Set by the main thread when it makes a device, read by the loading thread's readers.
std::atomic<uint32_t> LargestPictureSide{0};

[[noreturn]] void Refuse(const char* path, const std::string& claim, const SContentBudget& budget) {
  FATAL("%s: %s %s, more than the %llu %s %s may have", path, claim.c_str(), budget.m_szUnit,
        static_cast<unsigned long long>(budget.m_nCount), budget.m_szUnit, budget.m_szName);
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
