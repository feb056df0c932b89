/*
 * Keeps pending animation event ids in a fixed ring of kSize slots, made on the first push and
 * reached through one global pointer. Push writes at the write index and Pop reads at the read
 * index; the count tells a full ring from an empty one.
 */
#include "Fulcra/World/AnimEventRing.h"

#include "Fulcra/Core/Error.h"

namespace {

struct SRing {
  uint32_t m_anIds[AnimEventRing::kSize] = {};
  uint32_t m_nWrite = 0;
  uint32_t m_nRead = 0;
  uint32_t m_nCount = 0;
};

SRing* g_pRing = nullptr;

}  // namespace

namespace AnimEventRing {

void Create() {
  if (!g_pRing) g_pRing = new SRing;
}

void Destroy() {
  delete g_pRing;
  g_pRing = nullptr;
}

void Reset() {
  if (g_pRing) *g_pRing = SRing();
}

void Push(uint32_t id) {
  Create();
  if (g_pRing->m_nCount == kSize) {
    ASSERT(false, "More than %u animation events pending: event %u dropped", kSize, id);
    return;
  }
  g_pRing->m_anIds[g_pRing->m_nWrite] = id;
  // kSize is a power of two, so masking wraps the index: 255 + 1 becomes 0.
  g_pRing->m_nWrite = (g_pRing->m_nWrite + 1) & (kSize - 1);
  ++g_pRing->m_nCount;
}

uint32_t Pop() {
  --g_pRing->m_nCount;
  const uint32_t id = g_pRing->m_anIds[g_pRing->m_nRead];
  g_pRing->m_nRead = (g_pRing->m_nRead + 1) & (kSize - 1);
  return id;
}

uint32_t Count() { return g_pRing ? g_pRing->m_nCount : 0; }

}  // namespace AnimEventRing
