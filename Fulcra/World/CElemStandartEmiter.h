#pragma once

// The emitter of a particle effect (section "StandartEmiter"): it owns the effect's pool of
// particles, spawns them around its position in one of four shapes at a birth rate scaled
// by an intensity curve, ages them and kills them when their life is over. Loading makes
// the effect's shared particle data, through which the other elements reach the particles.
// A looping effect emits from the moment it is loaded; a one-shot effect waits for Play and
// stops once it has spawned its particle count. With "enable_spline" particles follow the
// spline the effect manager hands down while the effect is created; with none handed down
// they don't follow one.

#include <cstdint>
#include <memory>
#include <vector>

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/ContentBudget.h"
#include "Fulcra/World/CEffectBase.h"
#include "Fulcra/World/CTimeLine.h"
#include "Fulcra/World/SParticle.h"

class CSpline;

class CElemStandartEmiter : public CEffectBase {
 public:
  // "ParticleCount" is kept within 0..kMaxParticles.
  static constexpr int32_t kMaxParticles = 16384;
  // Where particles start: drawn in a box, in an ellipse from the box's ranges, on the edge
  // of a rectangle or on a circle, each around a point drawn in the box.
  enum EShape : int32_t { SHAPE_SIMPLE_SQUARE, SHAPE_SIMPLE_CIRCLE, SHAPE_SQUARE, SHAPE_CIRCLE };

  CElemStandartEmiter(const char* directory, CEffectDesc& desc);
  // The particles the description's emitters each hold: its "ParticleCount", kept within
  // 0..kMaxParticles.
  static int32_t ReadPoolSize(const CEffectDesc& desc);
  ~CElemStandartEmiter() override;

  void Update(float dt) override;
  void Load(CEffectDesc& desc) override;
  Vector3 GetPosition() const override;
  // Also writes the position back into the description, so that a restart keeps it.
  void SetPosition(const Vector3& position) override;
  void SetOffset(const Vector3& offset) override;
  void RotateX(float angle) override;
  void RotateY(float angle) override;
  void RotateZ(float angle) override;
  void SetMatrix(const Matrix4& matrix) override;
  void SetMatrix2(const Matrix4& matrix) override;
  void Play() override;
  // Living particles live on.
  void Stop() override;
  // Stops and kills every particle.
  void Kill();
  bool IsEmitting() const { return !m_bStopped; }
  // Emitting, or a particle lived in the latest update.
  bool IsAlive() const { return IsEmitting() || !m_bNoParticleAlive; }

  CContentCharge m_PoolCharge;  // made before the pool, freed after it
  std::vector<SParticle> m_aPool;
  Matrix4 m_Matrix = Matrix4::Identity();
  Vector3 m_Position;
  Vector3 m_Offset;
  Vector3 m_SpawnOffset;
  Vector3 m_PrevPosition;
  Vector3 m_PositionDelta;
  std::vector<uint32_t> m_aIndices;  // the slots listed in the latest update
  int32_t m_nListed = 0;
  int32_t m_nShape = SHAPE_SIMPLE_SQUARE;
  int32_t m_nEffectId;
  std::unique_ptr<CTimeLine> m_pPosXLine;
  std::unique_ptr<CTimeLine> m_pPosYLine;
  std::unique_ptr<CTimeLine> m_pPosZLine;
  std::unique_ptr<CTimeLine> m_pIntensityLine;
  CSpline* m_pSpline = nullptr;
  CSpline* m_pNormalSpline = nullptr;
  int32_t m_nParticleSetting = 0;  // "ParticleCount"
  float m_fLifeTime = 0;           // seconds, "LifeTime" up to "LifeTime_to"
  float m_fLifeTimeTo = 0;
  float m_fBirthRate = 0;  // a second
  float m_fFromX = 0, m_fToX = 0, m_fFromY = 0, m_fToY = 0, m_fFromZ = 0, m_fToZ = 0;
  float m_fSquareWidth = 1.0f;
  float m_fSquareHeight = 1.0f;
  float m_fCircleRadius = 1.0f;
  float m_fEmitterTime = 0;
  float m_fIntensityPeriod = 1.0f;  // "intensity_time", seconds
  float m_fIntensityTime = 0;
  float m_fBirthAccumulator = 0;
  float m_fRateScale = 1.0f;
  float m_fIntensity = 1.0f;
  float m_fPositionFactor = 1.0f;
  float m_fStartAngleFrom = 0;  // radians
  float m_fStartAngleTo = 0;
  int64_t m_nTotalSpawned = 0;
  bool m_bLooping = false;
  bool m_bStopped = false;
  bool m_bNoParticleAlive = true;
  bool m_bStickToEmitter = false;
  bool m_bEnableSpline = false;
  CStr m_szDirectory;

 private:
  void ReadKeys(const CEffectDesc& desc);
  void BuildPool(SParticleData* shared);
  void AttachSplines(const CEffectDesc& desc, SParticleData* shared);
  void ResetEmission(bool stopped);
  // The effect's shared data while this emitter's is the one in the map.
  SParticleData* OwnSharedData() const;
  void Rotate(const Matrix4& rotation);

  bool HasPositionTimeLines() const { return m_pPosXLine && m_pPosYLine && m_pPosZLine; }
  void StepParticles(float dt, const Matrix4& second, SParticleData* shared);
  void StepParticle(SParticle& particle, float dt, const Matrix4& second);
  void FollowSpline(SParticle& particle, const Matrix4& second);
  void Spawn(float dt, SParticleData* shared);
  void SpawnParticle(SParticle& particle, const Matrix4& second);
  Vector3 DrawStartOffset() const;
  void UpdateIntensity();
  Vector3 RotatedAboutEmitter(const Vector3& point) const;
  Vector3 Detached(const Vector3& point, const Matrix4& second) const;
};
