/*
 * Keeps the process-wide map from effect id to its shared particle record, each owned by a
 * unique_ptr. The map must be created before any record is added, and lookups on a missing map or
 * an unknown id return null.
 */
#include "Fulcra/World/SParticleData.h"

#include <map>

#include "Fulcra/Core/Error.h"

namespace {
std::map<uint32_t, std::unique_ptr<SParticleData>>* g_pParticleData = nullptr;
}  // namespace

void CreateParticleData() {
  if (!g_pParticleData) g_pParticleData = new std::map<uint32_t, std::unique_ptr<SParticleData>>;
}

void DestroyParticleData() {
  ClearParticleData();
  delete g_pParticleData;
  g_pParticleData = nullptr;
}

void ClearParticleData() {
  if (g_pParticleData) g_pParticleData->clear();
}

SParticleData* GetParticleData(uint32_t id) {
  ASSERT(g_pParticleData && !g_pParticleData->empty(), "no particle data");
  return FindParticleData(id);
}

SParticleData* FindParticleData(uint32_t id) {
  if (!g_pParticleData) return nullptr;
  const auto found = g_pParticleData->find(id);
  return found != g_pParticleData->end() ? found->second.get() : nullptr;
}

SParticleData* AddParticleData(uint32_t id) {
  ASSERT(g_pParticleData, "particle data map not created");
  if (!g_pParticleData) return nullptr;
  // operator[] makes an empty slot for a new id, and assigning the fresh record deletes any
  // earlier record of the same id.
  std::unique_ptr<SParticleData>& record = (*g_pParticleData)[id];
  record = std::make_unique<SParticleData>();
  record->m_nEffectId = static_cast<int32_t>(id);
  return record.get();
}

void RemoveParticleData(uint32_t id) {
  if (g_pParticleData) g_pParticleData->erase(id);
}
