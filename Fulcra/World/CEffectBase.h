#pragma once

// The base of every element of a running particle effect: the emitter, the five modifiers
// and the renderer. An instance updates its elements in order each frame; the game reaches
// them through an effect group. Elements share their effect's particles through the
// shared particle data of the description's id.

#include <cstdint>
#include <memory>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Math/Vector3.h"

class CEffectDesc;
class CTimeLine;
struct SParticle;
struct SParticleData;

// The element a section makes; the renderer is never listed in a file.
enum EEffectElementKind : int32_t {
  ELEMENT_EMITTER = 0,
  ELEMENT_SPEED = 1,
  ELEMENT_MATERIAL = 2,
  ELEMENT_GRAVITY = 3,
  ELEMENT_SIZE = 4,
  ELEMENT_SPIN = 5,
  ELEMENT_RENDERER = 6,
};

class CEffectBase : public CMemWatch {
 public:
  ~CEffectBase() override;

  virtual void Update(float dt);
  virtual void Render();
  // Reads the element's parameters; absent ones keep their values.
  virtual void Load(CEffectDesc& desc) = 0;
  virtual Vector3 GetPosition() const;  // the origin
  virtual void SetPosition(const Vector3& position);
  virtual void SetOffset(const Vector3& offset);
  virtual void RotateX(float angle);
  virtual void RotateY(float angle);
  virtual void RotateZ(float angle);
  virtual void SetMatrix(const Matrix4& matrix);
  virtual void SetMatrix2(const Matrix4& matrix);
  virtual void Play();
  virtual void Stop();

  int32_t GetKind() const { return m_nKind; }
  // The colour of particles spawned from now on: bytes blue, green, red, alpha from the low.
  void SetTint(uint32_t color);
  // The renderer draws the colour's red, green and blue, with each particle's own alpha.
  void SetOverrideColor(uint32_t color);

  CEffectDesc* m_pDesc;
  int32_t m_nDescId = -1;
  SParticle* m_pParticles = nullptr;
  int32_t m_nParticleCount = 0;
  int32_t m_nKind;
  bool m_bEnabled = true;
  uint32_t m_nOverrideColor = 0xFFFFFFFF;
  bool m_bOverrideColor = false;
  uint8_t m_aTint[4] = {255, 255, 255, 255};  // blue, green, red, alpha
  bool m_bTint = false;

 protected:
  CEffectBase(int32_t kind, CEffectDesc& desc);

  // The shared data of the element's effect, whose particles become the element's; null
  // when there is none.
  SParticleData* FetchSharedData();
  // Replaces the time line when the key is present and not "none" (in any case): by the
  // sampled text over the duration, or by none when the text holds no key.
  static void LoadTimeLine(const CEffectDesc& desc, const char* section, const char* key, float duration,
                           std::unique_ptr<CTimeLine>& line);
};
