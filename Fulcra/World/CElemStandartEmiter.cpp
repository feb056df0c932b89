/*
 * Loads the emitter's settings from the "StandartEmiter" section of an effect description, builds
 * its particle pool and publishes that pool through the effect's shared particle data. It also
 * lets callers move, rotate, start and stop the emitter. Load runs ReadKeys first, then BuildPool
 * and AttachSplines against the shared data that AddParticleData returns, and last loads the time
 * lines. The setters, Rotate and the destructor touch the shared data only while OwnSharedData
 * finds this emitter named as its owner. The shared pointer may be null, and every step checks it,
 * so the emitter then runs on its own pool alone.
 */
#include "Fulcra/World/CElemStandartEmiter.h"

#include <algorithm>
#include <utility>

#include "Fulcra/Core/Error.h"
#include "Fulcra/Math/Scalar.h"
#include "Fulcra/World/CEffectDesc.h"
#include "Fulcra/World/CEffectManager.h"
#include "Fulcra/World/SParticleData.h"

namespace {

const char kEmitterSection[] = "StandartEmiter";
const float kShortestLifeTime = 0.0001f;
const float kDegreesToRadians = 6.2831854820251465f / 360.0f;

void ReadFloat(const CEffectDesc& desc, const char* key, float& value) {
  CEffectParams::GetFloat(desc, kEmitterSection, key, value);
}

// A flag whose absence means 0.
bool ReadFlag(const CEffectDesc& desc, const char* key) {
  int32_t value = 0;
  CEffectParams::GetInt(desc, kEmitterSection, key, value);
  return value != 0;
}

// Reads both ends and puts them in order, so that from is never above to: x_from 5 and x_to 2 end
// up as 2 and 5.
void ReadRange(const CEffectDesc& desc, const char* fromKey, const char* toKey, float& from, float& to) {
  ReadFloat(desc, fromKey, from);
  ReadFloat(desc, toKey, to);
  if (to < from) std::swap(from, to);
}

}  // namespace

CElemStandartEmiter::CElemStandartEmiter(const char* directory, CEffectDesc& desc)
    : CEffectBase(ELEMENT_EMITTER, desc), m_nEffectId(static_cast<int32_t>(desc.m_nId)), m_szDirectory(directory) {
  Load(desc);
}

CElemStandartEmiter::~CElemStandartEmiter() {
  if (OwnSharedData()) RemoveParticleData(static_cast<uint32_t>(m_nEffectId));
}

// Reads the count without needing an emitter: a negative count gives 0 and 20000 gives 16384.
int32_t CElemStandartEmiter::ReadPoolSize(const CEffectDesc& desc) {
  int32_t count = 0;
  CEffectParams::GetInt(desc, kEmitterSection, "ParticleCount", count);
  return std::clamp(count, 0, kMaxParticles);
}

void CElemStandartEmiter::ReadKeys(const CEffectDesc& desc) {
  ReadFloat(desc, "pos_x", m_Position.x);
  ReadFloat(desc, "pos_y", m_Position.y);
  ReadFloat(desc, "pos_z", m_Position.z);
  m_Position.w = 0;
  // Only a key that is present changes the setting. An out-of-range value fails the ASSERT and is
  // then clamped, so the pool never exceeds kMaxParticles.
  if (CEffectParams::GetInt(desc, kEmitterSection, "ParticleCount", m_nParticleSetting)) {
    ASSERT(m_nParticleSetting >= 0 && m_nParticleSetting <= kMaxParticles, "ParticleCount %d outside 0..%d",
           m_nParticleSetting, kMaxParticles);
    m_nParticleSetting = std::clamp(m_nParticleSetting, 0, kMaxParticles);
  }
  ReadFloat(desc, "LifeTime", m_fLifeTime);
  ReadFloat(desc, "LifeTime_to", m_fLifeTimeTo);
  // Both ends are raised to kShortestLifeTime before they are ordered, so no particle gets a zero
  // life, which the life fraction in StepParticle divides by.
  m_fLifeTime = Max(m_fLifeTime, kShortestLifeTime);
  m_fLifeTimeTo = Max(m_fLifeTimeTo, kShortestLifeTime);
  if (m_fLifeTimeTo < m_fLifeTime) std::swap(m_fLifeTime, m_fLifeTimeTo);
  ReadFloat(desc, "BirthRate", m_fBirthRate);
  ReadRange(desc, "x_from", "x_to", m_fFromX, m_fToX);
  ReadRange(desc, "y_from", "y_to", m_fFromY, m_fToY);
  ReadRange(desc, "z_from", "z_to", m_fFromZ, m_fToZ);
  // A period of 0 or less would leave the intensity curve nowhere to run.
  float period = 0;
  ReadFloat(desc, "intensity_time", period);
  // A missing or non-positive intensity_time keeps the current period, because UpdateIntensity
  // divides by it and wraps by it.
  if (period > 0) m_fIntensityPeriod = period;
  m_bStickToEmitter = ReadFlag(desc, "StickToEmiter");
  m_bEnableSpline = ReadFlag(desc, "enable_spline");
  // The shape flags are checked in enum order and each flag that is set overwrites m_nShape, so
  // when several are set the last in this list wins. When none is set, m_nShape keeps its current
  // value.
  const char* const kShapeKeys[] = {"simple_square", "simple_circle", "square", "circle"};
  for (int32_t shape = 0; shape < 4; ++shape) {
    if (ReadFlag(desc, kShapeKeys[shape])) m_nShape = shape;
  }
  ReadFloat(desc, "square_width", m_fSquareWidth);
  ReadFloat(desc, "square_height", m_fSquareHeight);
  ReadFloat(desc, "circle_radius", m_fCircleRadius);
  m_bLooping = ReadFlag(desc, "Effect_Loop");
  // The start angles live in the "StandardSpin" section. They are zeroed first so that absent keys
  // give 0, and are then turned into radians: 90 degrees becomes about 1.5708.
  m_fStartAngleFrom = m_fStartAngleTo = 0;
  CEffectParams::GetFloat(desc, "StandardSpin", "start_angle_from", m_fStartAngleFrom);
  CEffectParams::GetFloat(desc, "StandardSpin", "start_angle_to", m_fStartAngleTo);
  m_fStartAngleFrom *= kDegreesToRadians;
  m_fStartAngleTo *= kDegreesToRadians;
}

void CElemStandartEmiter::Load(CEffectDesc& desc) {
  m_pDesc = &desc;
  ReadKeys(desc);
  SParticleData* shared = AddParticleData(static_cast<uint32_t>(m_nEffectId));
  BuildPool(shared);
  AttachSplines(desc, shared);
  if (shared) {
    shared->m_Position = m_Position;
    shared->m_bSortParticles = ReadFlag(desc, "sort_particles");
    shared->m_bStickToEmitter = m_bStickToEmitter;
  }
  // Emission restarts from time 0 with no births pending, as ResetEmission does.
  m_fEmitterTime = m_fBirthAccumulator = 0;
  m_nTotalSpawned = 0;
  // With a ParticleCount of 0, BuildPool skips copying m_fLifeTimeTo into m_fMaxLifeTime, so the
  // time lines here span whatever the shared data held before.
  const float duration = shared ? shared->m_fMaxLifeTime : m_fLifeTimeTo;
  LoadTimeLine(desc, kEmitterSection, "posx_TimeLine", duration, m_pPosXLine);
  LoadTimeLine(desc, kEmitterSection, "posy_TimeLine", duration, m_pPosYLine);
  LoadTimeLine(desc, kEmitterSection, "posz_TimeLine", duration, m_pPosZLine);
  LoadTimeLine(desc, kEmitterSection, "intensity_TimeLine", duration, m_pIntensityLine);
  m_SpawnOffset = {};
  m_fPositionFactor = 1.0f;
  // A looping effect emits at once; a one-shot effect waits for Play.
  m_bStopped = !m_bLooping;
}

void CElemStandartEmiter::BuildPool(SParticleData* shared) {
  // Ownership is claimed even for an empty pool, so the setters and the destructor still act on
  // this shared data.
  if (shared) shared->m_pOwner = this;
  if (m_nParticleSetting == 0) return;
  m_PoolCharge = CContentCharge();
  // The charge covers each slot's particle and its index: 100 particles charge 100 ×
  // (sizeof(SParticle) + 4) bytes.
  m_PoolCharge = CContentCharge(m_pDesc->m_szFile.GetText(),
                                uint64_t(m_nParticleSetting) * (sizeof(SParticle) + sizeof(uint32_t)));
  // assign replaces any earlier pool with default particles, which is why the shared pointers
  // below are set again after it.
  m_aPool.assign(m_nParticleSetting, SParticle());
  m_aIndices.assign(m_nParticleSetting, 0);
  m_pParticles = m_aPool.data();
  m_nParticleCount = m_nParticleSetting;
  m_nListed = 0;
  if (!shared) return;
  shared->m_pParticles = m_aPool.data();
  shared->m_pIndices = m_aIndices.data();
  shared->m_nParticleCount = m_nParticleSetting;
  shared->m_fMaxLifeTime = m_fLifeTimeTo;
}

void CElemStandartEmiter::AttachSplines(const CEffectDesc& desc, SParticleData* shared) {
  m_pSpline = m_bEnableSpline ? CEffectManager::GetEmitterSpline() : nullptr;
  int32_t normal = 0;
  const char* normalFile = nullptr;
  CEffectParams::GetInt(desc, kEmitterSection, "enable_normal_spline", normal);
  // A normal spline needs both a positive enable_normal_spline and a spline_normal_filename key
  // that is present.
  const bool hasNormal =
      normal > 0 && CEffectParams::GetText(desc, kEmitterSection, "spline_normal_filename", normalFile);
  m_pNormalSpline = hasNormal ? CEffectManager::GetEmitterNormalSpline() : nullptr;
  if (!shared) return;
  shared->m_pSpline = m_pSpline;
  shared->m_pNormalSpline = m_pNormalSpline;
}

SParticleData* CElemStandartEmiter::OwnSharedData() const {
  SParticleData* shared = FindParticleData(static_cast<uint32_t>(m_nEffectId));
  // Another owner under the same effect id yields null, so callers leave that data alone.
  return shared && shared->m_pOwner == this ? shared : nullptr;
}

Vector3 CElemStandartEmiter::GetPosition() const { return {m_Position.x, m_Position.y, m_Position.z, 0}; }

void CElemStandartEmiter::SetPosition(const Vector3& position) {
  if (SParticleData* shared = OwnSharedData()) shared->m_Position = {position.x, position.y, position.z, 0};
  m_PrevPosition = m_Position;
  m_Position = {position.x, position.y, position.z, 0};
  // The delta is the latest move. Particles that stick to the emitter add it in StepParticle, and
  // StepParticles then clears it.
  m_PositionDelta = m_Position - m_PrevPosition;
  CEffectParams::SetFloat(*m_pDesc, kEmitterSection, "pos_x", position.x);
  CEffectParams::SetFloat(*m_pDesc, kEmitterSection, "pos_y", position.y);
  CEffectParams::SetFloat(*m_pDesc, kEmitterSection, "pos_z", position.z);
}

void CElemStandartEmiter::SetOffset(const Vector3& offset) { m_Offset = offset; }

void CElemStandartEmiter::SetMatrix(const Matrix4& matrix) {
  if (SParticleData* shared = OwnSharedData()) shared->m_EmitterMatrix = matrix;
  m_Matrix = matrix;
}

void CElemStandartEmiter::SetMatrix2(const Matrix4& matrix) {
  if (SParticleData* shared = OwnSharedData()) shared->m_SecondMatrix = matrix;
}

// The rotation applies before what the emitter matrix already does, so rotations add up.
void CElemStandartEmiter::Rotate(const Matrix4& rotation) {
  // The current matrix comes from the shared data when this emitter owns it, and from the local
  // copy otherwise. The product is written to both, so the two stay equal.
  SParticleData* shared = OwnSharedData();
  Matrix4 product;
  MatrixMultiply(product, rotation, shared ? shared->m_EmitterMatrix : m_Matrix);
  if (shared) shared->m_EmitterMatrix = product;
  m_Matrix = product;
}

void CElemStandartEmiter::RotateX(float angle) { Rotate(Matrix4::RotationAxis(1, 0, 0, angle)); }
void CElemStandartEmiter::RotateY(float angle) { Rotate(Matrix4::RotationAxis(0, 1, 0, angle)); }
void CElemStandartEmiter::RotateZ(float angle) { Rotate(Matrix4::RotationAxis(0, 0, 1, angle)); }

// Living particles are left as they are; only the emission clock, the pending births and the
// spawned count restart.
void CElemStandartEmiter::ResetEmission(bool stopped) {
  m_fEmitterTime = m_fBirthAccumulator = 0;
  m_nTotalSpawned = 0;
  m_bStopped = stopped;
}

void CElemStandartEmiter::Play() { ResetEmission(false); }
void CElemStandartEmiter::Stop() { ResetEmission(true); }

void CElemStandartEmiter::Kill() {
  Stop();
  // Only the alive flags are cleared. The indices listed in the last update stay until the next
  // StepParticles rewrites them.
  for (SParticle& particle : m_aPool) particle.m_bAlive = false;
}
