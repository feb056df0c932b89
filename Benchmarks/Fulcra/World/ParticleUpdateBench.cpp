// Particles updated a second by the effect manager: 10,000 living particles of an effect
// with speed, size, spin, material and gravity, every time line set, against one plain loop
// over the same particles doing the same arithmetic and table look-ups.
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "Fulcra/Math/Scalar.h"
#include "Fulcra/World/CEffectDesc.h"
#include "Fulcra/World/CEffectInstance.h"
#include "Fulcra/World/CEffectManager.h"
#include "Fulcra/World/CElemStandartEmiter.h"
#include "Fulcra/World/CStandardMaterialElem.h"
#include "Fulcra/World/CStandardSpinElem.h"
#include "Fulcra/World/CStandartGravityElem.h"
#include "Fulcra/World/CStandartSizeElem.h"
#include "Fulcra/World/CStandartSpeedElem.h"
#include "Fulcra/World/EffectLibrary.h"
#include "Fulcra/World/SParticleData.h"

namespace {

// Matches the ParticleCount of 10000 in kEffect; the timed benchmark checks this count after its
// loop.
const int kParticles = 10000;
const float kStep = 0.001f;  // particles live 10 s: longer than any run

// BirthRate 1e9 at a 0.001 s step allows a million births per update, far more than the 10,000
// particles. Both LifeTime bounds are 10, so every particle lives exactly 10 s.
const char kEffect[] = R"(<Effects Version="0.01"><Effect name="Bench">
  <StandartEmiter ModifierId="0">
    <ParticleCount iValue="10000"/><BirthRate fValue="1e9"/><LifeTime fValue="10"/><LifeTime_to fValue="10"/>
    <x_from fValue="-1"/><x_to fValue="1"/><z_from fValue="-1"/><z_to fValue="1"/>
    <posx_TimeLine tValue="0|0;1|0"/><posy_TimeLine tValue="0|0;1|0"/><posz_TimeLine tValue="0|0;1|0"/>
  </StandartEmiter>
  <StandartSpeed ModifierId="1">
    <x_random_from fValue="-1"/><x_random_to fValue="1"/><z_random_from fValue="1"/><z_random_to fValue="2"/>
    <x_TimeLine tValue="0|0;1|1"/><y_TimeLine tValue="0|0;1|0"/><z_TimeLine tValue="0|0;0.5|-1;1|-3"/>
    <speed_mult tValue="0|1;1|0.5"/>
  </StandartSpeed>
  <StandardSize ModifierId="4">
    <width fValue="0.2"/><height fValue="0.2"/><width_TimeLine tValue="0|0;1|1"/><height_TimeLine tValue="0|0;1|1"/>
  </StandardSize>
  <StandardSpin ModifierId="5"><angle_from fValue="-90"/><angle_to fValue="90"/><angle_TimeLine tValue="0|0;1|180"/></StandardSpin>
  <StandardMaterial ModifierId="2">
    <row_count iValue="2"/><column_count iValue="4"/><texture_changetime fValue="0.1"/>
    <rchannel_TimeLine tValue="0|255;1|255"/><gchannel_TimeLine tValue="0|255;1|100"/>
    <bchannel_TimeLine tValue="0|200;1|0"/><achannel_TimeLine tValue="0|255;1|0"/>
  </StandardMaterial>
  <StandartGravity ModifierId="3"><Gravity_TimeLine tValue="0|0;1|2"/></StandartGravity>
</Effect></Effects>)";

// The effect system with the benchmark's effect created and all its particles spawned.
class CBenchEffect {
 public:
  // Particle data and the effect library exist before the manager. The description is taken into
  // m_pDesc before the library entries are cleared, and the instance is created from it. Two
  // updates after Play run before anything is timed.
  CBenchEffect() {
    CreateParticleData();
    CreateEffectLibrary();
    m_pManager = std::make_unique<CEffectManager>();
    TiXmlDocument document;
    document.Parse(kEffect);
    LoadEffectLibrary(document, "effects");
    m_pDesc.reset(GetEffectLibraryEntry(0)->m_pDesc);
    ClearEffectLibraryEntries();
    m_pManager->CreateEffect(*m_pDesc);
    m_pInstance = m_pManager->FindInstance(m_pDesc->m_nId);
    m_pInstance->m_pEmitter->Play();
    m_pManager->UpdateAll(kStep);
    m_pManager->UpdateAll(kStep);
  }
  // The manager goes first, then the particle data and library, reversing the order of creation;
  // m_pDesc is released only after this body.
  ~CBenchEffect() {
    m_pManager.reset();
    DestroyParticleData();
    DestroyEffectLibrary();
  }

  // Linear search of the instance's elements by kind. The cast is unchecked, so kind must belong
  // to TElement; abort if no element matches.
  template <typename TElement>
  TElement& Element(int32_t kind) const {
    for (const auto& element : m_pInstance->m_aElements) {
      if (element->GetKind() == kind) return static_cast<TElement&>(*element);
    }
    abort();
  }

  std::unique_ptr<CEffectManager> m_pManager;
  std::unique_ptr<CEffectDesc> m_pDesc;
  CEffectInstance* m_pInstance = nullptr;
};

uint8_t ColorByte(float value) { return static_cast<uint8_t>(std::nearbyint(Clamp(value, 0.0f, 255.0f))); }

}  // namespace

static void BM_ParticleUpdateAll(benchmark::State& state) {
  CBenchEffect effect;
  for (auto _ : state) effect.m_pManager->UpdateAll(kStep);
  // Each timed update ages particles by kStep, so a run past about 10,000 iterations would let
  // them die and void the comparison.
  if (effect.m_pInstance->m_pEmitter->m_nListed != kParticles) state.SkipWithError("particles died");
  state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_ParticleUpdateAll);

// Each element's rule in turn for one particle, from the same tables.
static void BM_ParticleUpdateAll_Baseline(benchmark::State& state) {
  CBenchEffect effect;
  const CElemStandartEmiter& emitter = *effect.m_pInstance->m_pEmitter;
  const auto& speed = effect.Element<CStandartSpeedElem>(ELEMENT_SPEED);
  const auto& material = effect.Element<CStandardMaterialElem>(ELEMENT_MATERIAL);
  const auto& size = effect.Element<CStandartSizeElem>(ELEMENT_SIZE);
  const auto& spin = effect.Element<CStandardSpinElem>(ELEMENT_SPIN);
  const auto& gravity = effect.Element<CStandartGravityElem>(ELEMENT_GRAVITY);
  // The per-effect particle buffer is found by the description's id, and the baseline writes into
  // the same particles the manager updates.
  const SParticleData& shared = *GetParticleData(effect.m_pDesc->m_nId);
  SParticle* particles = shared.m_pParticles;
  const Matrix4 matrix = emitter.m_Matrix;
  const Vector3 origin = emitter.m_Position;
  const float scale = shared.m_fScale;
  const int32_t cells = shared.m_pAtlas->GetCellCount();
  for (auto _ : state) {
    for (int i = 0; i < kParticles; ++i) {
      SParticle& p = particles[i];
      p.m_fAge += kStep;
      // An expired particle is marked dead and skips every later rule.
      if (p.m_fAge > p.m_fLifeTime) {
        p.m_bAlive = false;
        continue;
      }
      // The lifetime fraction keys every time line; for example, age 2.5 with lifetime 10 gives
      // 0.25.
      const float f = p.m_fLifeFraction = p.m_fAge / p.m_fLifeTime;
      // The position is rebuilt each step from the start position, transformed about the emitter
      // origin rather than accumulated.
      p.m_Position = TransformPoint(p.m_StartPosition - origin, matrix) + origin;
      const Vector3 curve = {speed.m_pXLine->Lookup(f), speed.m_pYLine->Lookup(f), speed.m_pZLine->Lookup(f), 0};
      // Random velocity plus the curve's velocity, scaled by step, shared scale and speed
      // multiplier; at f = 0 the multiplier line gives 1.
      const Vector3 velocity = (p.m_RandomVelocity + curve) * kStep * scale * speed.m_pSpeedMultLine->Lookup(f);
      p.m_SpeedOffset = p.m_SpeedOffset + TransformPoint(velocity, shared.m_EmitterMatrix);
      p.m_nRed = ColorByte(material.m_pRedLine->Lookup(f));
      p.m_nGreen = ColorByte(material.m_pGreenLine->Lookup(f));
      p.m_nBlue = ColorByte(material.m_pBlueLine->Lookup(f));
      p.m_nAlpha = ColorByte(material.m_pAlphaLine->Lookup(f) * material.m_fAlphaMultiplier);
      p.m_fCellTimer += kStep;
      // With texture_changetime 0.1 and a 0.001 s step, the cell advances about every 100 steps.
      // It wraps to 0 where the next cell would reach the atlas's cell count.
      if (p.m_fCellTimer > material.m_fCellTime) {
        p.m_fCellTimer = 0;
        p.m_nCell = p.m_nCell + 1 >= cells ? 0 : static_cast<uint8_t>(p.m_nCell + 1);
      }
      // Equals width * (1 + line) * scale, so at f = 0, where the line is 0, the particle has its
      // base width.
      p.m_fWidth = (size.m_pWidthLine->Lookup(f) * size.m_fWidth + size.m_fWidth) * scale;
      p.m_fHeight = (size.m_pHeightLine->Lookup(f) * size.m_fHeight + size.m_fHeight) * scale;
      // 0.017453293 is pi / 180, turning the line's degrees into radians.
      p.m_fAngle += (spin.m_pAngleLine->Lookup(f) * 0.017453293f + p.m_fSpinSpeed) * kStep;
      p.m_Position.z -= gravity.m_pGravityLine->Lookup(f) * kStep * scale;
    }
    // Makes the particle writes count as observed, so the loop cannot be dropped.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_ParticleUpdateAll_Baseline);
