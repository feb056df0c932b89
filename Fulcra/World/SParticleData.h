#pragma once

// What the elements of one running effect share: the emitter's particles and the list of
// those alive in its latest update, its matrices and position, and what the material and
// the size element set for the renderer. One record per effect id, in a process-wide map
// made and deleted by the effect loader; the emitter makes its effect's record when it
// loads and removes it when it goes. Main thread only.

#include <cstdint>
#include <memory>

#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Math/Vector3.h"
#include "Fulcra/World/CAnimTextureCoords.h"
#include "Fulcra/World/SParticle.h"

struct TextureRecord;
class CSpline;

struct SParticleData {
  Matrix4 m_EmitterMatrix = Matrix4::Identity();
  Matrix4 m_SecondMatrix = Matrix4::Identity();
  Vector3 m_Position;
  TextureRecord* m_pTexture = nullptr;  // the material's reference
  SParticle* m_pParticles = nullptr;    // the emitter's pool
  uint32_t* m_pIndices = nullptr;       // the slots listed in the latest update
  CSpline* m_pNormalSpline = nullptr;
  CSpline* m_pSpline = nullptr;
  std::unique_ptr<CAnimTextureCoords> m_pAtlas;
  int32_t m_nParticleCount = 0;
  int32_t m_nListedCount = 0;
  int32_t m_nEffectId = -1;
  float m_fMaxLifeTime = 0;  // seconds
  // "global_scale": scales start offsets, spline offsets, speed, gravity and size.
  float m_fScale = 1.0f;
  float m_fCellTime = 1.0f;     // seconds a cell of the texture atlas shows
  float m_fRotationOffset = 0;  // added to every particle's angle when drawn
  char m_szBlendType[32] = {};
  bool m_bSortParticles = false;
  bool m_bStickToEmitter = false;
  // The emitter that made the record: an effect with a second emitter keeps the later
  // one's record, and the earlier one then runs on without shared data.
  const void* m_pOwner = nullptr;
};

void CreateParticleData();
// Clears the map, then frees it.
void DestroyParticleData();
// Deletes every record; the map stays.
void ClearParticleData();
// The record of the id, or null (asserted when the map is empty).
SParticleData* GetParticleData(uint32_t id);
// The same without the assertion, for an element letting go of its record.
SParticleData* FindParticleData(uint32_t id);
// A new record with that id in place of the id's earlier one, which is deleted.
SParticleData* AddParticleData(uint32_t id);
void RemoveParticleData(uint32_t id);

// The particles an element works on: those listed in the emitter's latest update, or, before
// the pool has an index array, every living one.
template <typename Apply>
void ForEachListedParticle(const SParticleData& shared, Apply apply) {
  if (!shared.m_pParticles) return;
  if (!shared.m_pIndices) {
    for (int32_t slot = 0; slot < shared.m_nParticleCount; ++slot) {
      if (shared.m_pParticles[slot].m_bAlive) apply(shared.m_pParticles[slot]);
    }
    return;
  }
  const int32_t listed =
      shared.m_nListedCount < shared.m_nParticleCount ? shared.m_nListedCount : shared.m_nParticleCount;
  for (int32_t i = 0; i < listed; ++i) apply(shared.m_pParticles[shared.m_pIndices[i]]);
}
