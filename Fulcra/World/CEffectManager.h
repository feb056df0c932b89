#pragma once

// The owner of every running particle effect: instances made from effect descriptions, kept
// in numbered layers (each starts in 0; what a layer stands for is its user's), updated once a
// frame and drawn a layer at a time. One manager per process, made and deleted by the effect
// loader; main thread only.
//
// It also keeps two process-wide values the effect loading hands down: the directory the
// material puts before its texture's name, and the spline and normal spline the emitter of
// the description being created follows.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"

class CEffectBase;
class CEffectDesc;
class CEffectGroup;
class CEffectInstance;
class CSpline;

class CEffectManager : public CMemWatch {
 public:
  static const uint32_t kVisibleReserve = 256;

  CEffectManager();
  // Deletes every instance.
  ~CEffectManager() override;
  CEffectManager(const CEffectManager&) = delete;
  CEffectManager& operator=(const CEffectManager&) = delete;

  // The manager of the process; null before one is made and after it is deleted.
  static CEffectManager* Get() { return s_pInstance; }

  // A new instance in layer 0, or, when one has the description's id, that one restarted.
  void CreateEffect(CEffectDesc& desc);
  // The instance of the description's id leaves every layer and is deleted.
  void DestroyEffect(const CEffectDesc& desc, int32_t layer);
  // 0 for an unknown id.
  uint32_t GetElementCount(uint32_t id) const;
  // Null for an unknown id or an index past the count (reported).
  CEffectBase* GetElement(uint32_t id, uint32_t index) const;
  // Moves the group's instances from the layer it stands in to the one given; nothing when it
  // stands there already.
  void MoveGroupToLayer(CEffectGroup& group, int32_t layer);
  // Updates the running instances of every layer from 0 up to the highest; nothing while held.
  void UpdateAll(float dt);
  // Held, every instance stands still where it is (the game paused), and is still drawn so;
  // let go, each goes on from there.
  void SetHeld(bool held) { m_bHeld = held; }
  bool IsHeld() const { return m_bHeld; }
  // Draws a layer's running instances with the current camera, farthest first; the layer
  // is made when it is missing.
  void RenderLayer(int32_t layer);
  void SetTextureDirectory(const char* directory);

  const char* GetTextureDirectory() const { return m_szTextureDirectory; }
  CEffectInstance* FindInstance(uint32_t id) const;
  const std::vector<CEffectInstance*>* FindLayer(int32_t layer) const;
  uint32_t GetLayerCount() const { return static_cast<uint32_t>(m_Layers.size()); }

  static void SetParticleTextureDirectory(const char* directory);
  static const char* GetParticleTextureDirectory();
  // Read by the emitter while the description's instance is made.
  static void SetEmitterSplines(CSpline* spline, CSpline* normalSpline);
  static CSpline* GetEmitterSpline();
  static CSpline* GetEmitterNormalSpline();

 private:
  static inline CEffectManager* s_pInstance = nullptr;

  std::vector<std::unique_ptr<CEffectInstance>> m_aInstances;
  std::map<int32_t, std::vector<CEffectInstance*>> m_Layers;
  std::vector<CEffectInstance*> m_aVisible;
  char m_szTextureDirectory[512];
  bool m_bHeld = false;
};
