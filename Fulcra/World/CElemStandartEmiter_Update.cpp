// The emitter's step: ageing the particles, spawning new ones and following the intensity.
#include <cmath>

#include "Fulcra/Math/RandFloat.h"
#include "Fulcra/Math/Scalar.h"
#include "Fulcra/World/CElemStandartEmiter.h"
#include "Fulcra/World/CSpline.h"
#include "Fulcra/World/SParticleData.h"
#include "Platform/System/Rand.h"

namespace {

const float kFullTurn = 6.2831854820251465f;
// More births than any pool holds; keeps the count of births a whole number.
const float kMostBirths = 1e9f;

int64_t WholeBirths(float births) {
  if (!(births >= 1.0f)) return 0;
  return births >= kMostBirths ? int64_t(kMostBirths) : static_cast<int64_t>(births);
}

}  // namespace

void CElemStandartEmiter::Update(float dt) {
  SParticleData* shared = OwnSharedData();
  const Matrix4& second = shared ? shared->m_SecondMatrix : Matrix4::Identity();
  m_bNoParticleAlive = true;
  m_fEmitterTime += dt;
  m_fIntensityTime += dt;
  if (m_fEmitterTime > m_fLifeTimeTo) m_fEmitterTime = 0;
  // The position time lines only switch the particles' motion on.
  if (HasPositionTimeLines()) StepParticles(dt, second, shared);
  Spawn(dt, shared);
  UpdateIntensity();
}

// A particle that dies in this step is still listed for this frame.
void CElemStandartEmiter::StepParticles(float dt, const Matrix4& second, SParticleData* shared) {
  m_nListed = 0;
  for (uint32_t slot = 0; slot < m_aPool.size(); ++slot) {
    SParticle& particle = m_aPool[slot];
    if (!particle.m_bAlive) continue;
    m_aIndices[m_nListed++] = slot;
    StepParticle(particle, dt, second);
  }
  if (shared) shared->m_nListedCount = m_nListed;
  if (m_bStickToEmitter) m_PositionDelta = {};
}

void CElemStandartEmiter::StepParticle(SParticle& particle, float dt, const Matrix4& second) {
  particle.m_fAge += dt;
  if (particle.m_fAge > particle.m_fLifeTime) {
    particle.m_bAlive = false;
    return;
  }
  particle.m_fLifeFraction = particle.m_fAge / particle.m_fLifeTime;
  m_bNoParticleAlive = false;
  if (m_pSpline) {
    FollowSpline(particle, second);
    return;
  }
  particle.m_Position = RotatedAboutEmitter(particle.m_StartPosition);
  if (m_bStickToEmitter) {
    particle.m_Position = Detached(particle.m_Position, second) + m_PositionDelta;
    particle.m_StartPosition = particle.m_StartPosition + m_PositionDelta;
  }
}

// Along the spline's current path over the particle's life, scaled as the start offsets
// are: from its start position, or, sticking to the emitter, from the emitter with the
// start offset added.
void CElemStandartEmiter::FollowSpline(SParticle& particle, const Matrix4& second) {
  const Vector4 point = m_pSpline->GetPoint(particle.m_fLifeFraction);
  particle.m_SplineOffset = Vector3{point.x, point.y, point.z, 0} * m_fRateScale;
  if (!m_bStickToEmitter) {
    particle.m_Position = RotatedAboutEmitter(particle.m_StartPosition + particle.m_SplineOffset);
    return;
  }
  particle.m_SplineOffset = particle.m_SplineOffset + particle.m_StartOffset * m_fRateScale;
  particle.m_Position = Detached(m_Position + TransformPoint(particle.m_SplineOffset, m_Matrix), second);
}

void CElemStandartEmiter::Spawn(float dt, SParticleData* shared) {
  if (m_bStopped) return;
  m_fBirthAccumulator += m_fBirthRate * dt;
  const int64_t births = WholeBirths(m_fBirthAccumulator * m_fIntensity);
  if (shared) m_fRateScale = shared->m_fScale;
  if (births < 1) return;
  // A one-shot effect counts births a full pool has no room for.
  if (!m_bLooping) {
    m_nTotalSpawned += births;
    if (m_nTotalSpawned >= m_nParticleSetting) m_bStopped = true;
  }
  const Matrix4& second = shared ? shared->m_SecondMatrix : Matrix4::Identity();
  int64_t left = births;
  for (SParticle& particle : m_aPool) {
    if (particle.m_bAlive) continue;
    SpawnParticle(particle, second);
    if (--left == 0) break;
  }
  // Births wait in the accumulator while no slot is free.
  if (left < births) m_fBirthAccumulator -= float(births);
}

void CElemStandartEmiter::SpawnParticle(SParticle& particle, const Matrix4& second) {
  particle.m_StartOffset = DrawStartOffset();
  particle.m_Position =
      TransformPoint(particle.m_StartOffset * m_fRateScale, m_Matrix) + m_Position * m_fPositionFactor + m_SpawnOffset;
  particle.m_nCell = 0;
  particle.m_fCellTimer = 0;
  if (!m_bStickToEmitter) particle.m_Position = Detached(particle.m_Position, second);
  particle.m_StartPosition = particle.m_Position;
  particle.m_bAlive = true;
  particle.m_fLifeTime = RandFloat(m_fLifeTime, m_fLifeTimeTo);
  particle.m_fAge = 0;
  particle.m_SpeedDirection =
      particle.m_RandomVelocity = {SParticle::kNotDrawn, SParticle::kNotDrawn, SParticle::kNotDrawn, 0};
  particle.m_SpeedOffset = particle.m_SplineOffset = {};
  particle.m_fAngle = RandFloat(m_fStartAngleFrom, m_fStartAngleTo);
  particle.m_nBlue = m_aTint[0];
  particle.m_nGreen = m_aTint[1];
  particle.m_nRed = m_aTint[2];
  particle.m_nAlpha = m_aTint[3];
  // Placed at once, as every update will place it.
  if (HasPositionTimeLines()) StepParticle(particle, 0, second);
}

// The draws come in a fixed order, so a seeded generator gives the same offsets.
Vector3 CElemStandartEmiter::DrawStartOffset() const {
  switch (m_nShape) {
    case SHAPE_SIMPLE_CIRCLE: {
      const float z = RandFloat(m_fFromZ, m_fToZ);
      const float angleY = RandFloat(0, kFullTurn);
      const float y = RandFloat(m_fFromY, m_fToY);
      const float angleX = RandFloat(0, kFullTurn);
      const float x = RandFloat(m_fFromX, m_fToX);
      return {x * std::cos(angleX), y * std::sin(angleY), z, 0};
    }
    case SHAPE_SQUARE: {
      const float z = RandFloat(m_fFromZ, m_fToZ);
      const float y = RandFloat(m_fFromY, m_fToY);
      const float x = RandFloat(m_fFromX, m_fToX);
      const float halfWidth = m_fSquareWidth / 2, halfHeight = m_fSquareHeight / 2;
      const float left = RandFloat(-halfHeight, halfHeight);
      const float top = RandFloat(-halfWidth, halfWidth);
      const float right = RandFloat(-halfHeight, halfHeight);
      const float bottom = RandFloat(-halfWidth, halfWidth);
      const Vector3 edges[4] = {
          {-halfWidth, left, 0, 0}, {top, halfHeight, 0, 0}, {halfWidth, right, 0, 0}, {bottom, -halfHeight, 0, 0}};
      const Vector3& edge = edges[Platform::Rand() % 4];
      return {x + edge.x, y + edge.y, z, 0};
    }
    case SHAPE_CIRCLE: {
      const float angle = RandFloat(0, kFullTurn);
      const float z = RandFloat(m_fFromZ, m_fToZ);
      const float y = RandFloat(m_fFromY, m_fToY);
      const float x = RandFloat(m_fFromX, m_fToX);
      return {x + std::cos(angle) * m_fCircleRadius, y + std::sin(angle) * m_fCircleRadius, z, 0};
    }
    default: {
      const float z = RandFloat(m_fFromZ, m_fToZ);
      const float y = RandFloat(m_fFromY, m_fToY);
      const float x = RandFloat(m_fFromX, m_fToX);
      return {x, y, z, 0};
    }
  }
}

void CElemStandartEmiter::UpdateIntensity() {
  m_fIntensityTime = WrapMod(m_fIntensityTime, m_fIntensityPeriod);
  if (m_pIntensityLine) m_fIntensity = Max(m_pIntensityLine->Lookup(m_fIntensityTime / m_fIntensityPeriod), 0.0f);
}

Vector3 CElemStandartEmiter::RotatedAboutEmitter(const Vector3& point) const {
  return TransformPoint(point - m_Position, m_Matrix) + m_Position;
}

// Where a particle that doesn't stick to the emitter stands: the emitter's position carried
// by the second matrix, plus the particle's offset from the emitter and the set offset.
Vector3 CElemStandartEmiter::Detached(const Vector3& point, const Matrix4& second) const {
  return TransformPoint(m_Position, second) + (point - m_Position + m_Offset);
}
