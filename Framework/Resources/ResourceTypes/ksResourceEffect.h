#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Framework/Resources/ResourceTypes/ksResFileLoader.h"
#include "Framework/Resources/ksResourceBase.h"

class CEffectDesc;
class CEffectGroup;
class CSpline;
struct TextureRecord;

namespace Kestrom {

class CResourceManager;

// What an effect description needs before its instances are made: its material's texture
// and the splines its emitter follows (each null when the description names none).
struct SEffectAssets {
  TextureRecord* m_pTexture = nullptr;
  std::unique_ptr<CSpline> m_pSpline;
  std::unique_ptr<CSpline> m_pNormalSpline;
};

// One instance set: a group on one instance of each description, and the id each instance
// was made under.
struct SEffectInstanceSet {
  std::unique_ptr<CEffectGroup> m_pGroup;
  std::vector<uint32_t> m_aIds;
};

// The particle effects of one effect file ("Effect"), read when the resource is made: the
// descriptions with fresh ids, and the textures ("StandardMaterial" / "Texture", in the
// file's "Textures\") and splines ("StandartEmiter" / "spline_filename" and
// "spline_normal_filename" when "enable_spline" or "enable_normal_spline" is 1, in its
// "Splines\") they need. It is always loaded; Load and Unload do nothing. A missing file is
// fatal "No such file: %s". Destroying it destroys every instance it made.
class CResourceEffect : public CResourceBase {
 public:
  CResourceEffect(const CStr& path, const TiXmlElement* element);
  ~CResourceEffect() override;

  bool IsLoaded() const override { return true; }
  void Unload() override {}
  void Load() override {}
  const char* GetTypeName() const override { return "Effect"; }

  uint32_t GetEffectCount() const { return uint32_t(m_aDescriptions.size()); }
  CEffectDesc* GetDescription(uint32_t index) const { return m_aDescriptions[index].get(); }
  const SEffectAssets& GetAssets(uint32_t index) const { return m_aAssets[index]; }
  uint32_t GetSetCount() const { return uint32_t(m_aSets.size()); }
  const SEffectInstanceSet& GetSet(uint32_t index) const { return m_aSets[index]; }

 private:
  friend CEffectGroup* CreateEffectInstanceSet(CResourceEffect* effect);

  // The file's directory ('/' read as '\') with a backslash, made the effect manager's
  // texture directory, with its "Textures\" as the particles'; the texture manager's is
  // emptied.
  CStr SetDirectories() const;
  void LoadAssets(uint32_t index, const CStr& directory);

  std::vector<SEffectInstanceSet> m_aSets;
  std::vector<SEffectAssets> m_aAssets;
  std::vector<std::unique_ptr<CEffectDesc>> m_aDescriptions;
};

// Makes one running instance of every effect of the resource, under fresh ids, in layer 0,
// and a group on their elements (each instance's emitter first, renderer last), which the
// resource keeps.
CEffectGroup* CreateEffectInstanceSet(CResourceEffect* effect);

// Makes "Effect" resources of ".xml" files in "Effects\". The effect manager, the effect
// library and the particles' shared data live as long as the loader.
class CResEffectLoader : public CResFileLoader<CResourceEffect> {
 public:
  CResEffectLoader();
  ~CResEffectLoader() override;
};

// Null when there is no "Effect" of that name.
CResourceEffect* GetEffectResource(const CResourceManager* manager, const CStr& name);

}  // namespace Kestrom
