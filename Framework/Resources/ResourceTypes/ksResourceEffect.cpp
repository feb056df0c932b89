/*
 * Reads every description of an effect file when the resource is made. The constructor parses the
 * XML through the global effect library and takes each description over under a fresh id. It loads
 * each description's texture and splines, then clears the library's entries.
 * CreateEffectInstanceSet has the effect manager make one instance per description under new ids
 * and gathers their elements into a group. The destructor puts each set's ids back on the
 * descriptions to destroy those instances. The loader makes and deletes the effect manager that
 * all of this calls.
 */
#include "Framework/Resources/ResourceTypes/ksResourceEffect.h"

#include <tinyxml.h>

#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Utils/ksXmlRoutines.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/World/CEffectDesc.h"
#include "Fulcra/World/CEffectGroup.h"
#include "Fulcra/World/CEffectManager.h"
#include "Fulcra/World/CSpline.h"
#include "Fulcra/World/EffectLibrary.h"
#include "Fulcra/World/SParticleData.h"

namespace Kestrom {

namespace {

// Counted on the main thread, before each use.
uint32_t g_nEffectResourceCounter = 0;
// Every instance takes a new number from this counter. A description's m_nId is overwritten by
// each instance set, so it holds only the id of the latest instance; SEffectInstanceSet keeps the
// rest.
uint32_t g_nEffectIdCounter = 0;

// The spline named by the section's key when its enabling key is 1; none otherwise.
std::unique_ptr<CSpline> LoadSpline(const CEffectDesc& desc, const char* enable, const char* key,
                                    const CStr& directory) {
  int32_t enabled = 0;
  const char* file = nullptr;
  // A missing key, a flag other than 1 or a missing file name all give no spline.
  if (!CEffectParams::GetInt(desc, "StandartEmiter", enable, enabled) || enabled != 1 ||
      !CEffectParams::GetText(desc, "StandartEmiter", key, file)) {
    return nullptr;
  }
  auto spline = std::make_unique<CSpline>();
  // With directory "Effects\" and file "trail.spl", the spline is read from
  // "Effects\Splines\trail.spl".
  spline->Load((directory + "Splines\\" + file).GetText());
  return spline;
}

}  // namespace

CResourceEffect::CResourceEffect(const CStr& path, const TiXmlElement*) : CResourceBase(path) {
  // CreateEffectInstanceSet uses the same counter and gives its value to each new group, so making
  // a resource also moves the group numbers on.
  ++g_nEffectResourceCounter;
  TiXmlDocument document;
  LoadXmlDocument(document, m_szPath.GetText());
  LoadEffectLibrary(document, m_szPath.GetText());
  const CStr directory = SetDirectories();
  const uint32_t count = GetEffectLibraryCount();
  // The assets are sized up front so that LoadAssets can index them by i while the descriptions
  // are still being appended.
  m_aAssets.resize(count);
  for (uint32_t i = 0; i < count; ++i) {
    // The resource now owns and will delete each description it takes from the library here.
    m_aDescriptions.emplace_back(GetEffectLibraryEntry(i)->m_pDesc);
    m_aDescriptions.back()->m_nId = ++g_nEffectIdCounter;
    LoadAssets(i, directory);
  }
  ClearEffectLibraryEntries();
  g_pTextureManager->m_szBaseDirectory[0] = '\0';
}

// Instances are destroyed under the ids they were made with, before the descriptions,
// splines and textures they use go.
CResourceEffect::~CResourceEffect() {
  for (SEffectInstanceSet& set : m_aSets) {
    for (size_t i = 0; i < m_aDescriptions.size(); ++i) {
      // Putting back the id an instance was made under lets DestroyEffect find that instance
      // rather than the latest one. Each set holds one id per description, as
      // CreateEffectInstanceSet records them.
      m_aDescriptions[i]->m_nId = set.m_aIds[i];
      CEffectManager::Get()->DestroyEffect(*m_aDescriptions[i], set.m_pGroup->m_nLayer);
    }
  }
  // The instances go first, then the descriptions they use; the textures are released last.
  m_aSets.clear();
  m_aDescriptions.clear();
  for (SEffectAssets& assets : m_aAssets) {
    if (assets.m_pTexture) g_pTextureManager->Release(assets.m_pTexture);
  }
}

CStr CResourceEffect::SetDirectories() const {
  CStr path = m_szPath;
  path.Replace('/', '\\');
  // "Effects/fire.xml" becomes "Effects\fire.xml", with end 7 and directory "Effects\". A path
  // with no separator gives an empty directory.
  const int32_t end = path.ReverseFind("\\");
  const CStr directory = end < 0 ? CStr("") : path.Mid(0, uint32_t(end) + 1);
  CEffectManager::Get()->SetTextureDirectory(directory.GetText());
  CEffectManager::SetParticleTextureDirectory((directory + "Textures\\").GetText());
  g_pTextureManager->m_szBaseDirectory[0] = '\0';
  return directory;
}

void CResourceEffect::LoadAssets(uint32_t index, const CStr& directory) {
  const CEffectDesc& desc = *m_aDescriptions[index];
  SEffectAssets& assets = m_aAssets[index];
  const char* texture = nullptr;
  if (CEffectParams::GetText(desc, "StandardMaterial", "Texture", texture)) {
    assets.m_pTexture = g_pTextureManager->Load((directory + "Textures\\" + texture).GetText());
  }
  assets.m_pSpline = LoadSpline(desc, "enable_spline", "spline_filename", directory);
  assets.m_pNormalSpline = LoadSpline(desc, "enable_normal_spline", "spline_normal_filename", directory);
}

CEffectGroup* CreateEffectInstanceSet(CResourceEffect* effect) {
  ++g_nEffectResourceCounter;
  // The directories are set again because constructing any other effect resource points them at
  // that resource's file.
  effect->SetDirectories();
  SEffectInstanceSet set{std::make_unique<CEffectGroup>(g_nEffectResourceCounter), {}};
  CEffectManager* manager = CEffectManager::Get();
  for (uint32_t i = 0; i < effect->GetEffectCount(); ++i) {
    CEffectDesc& desc = *effect->m_aDescriptions[i];
    desc.m_nId = ++g_nEffectIdCounter;
    set.m_aIds.push_back(desc.m_nId);
    const SEffectAssets& assets = effect->m_aAssets[i];
    // The splines reach CreateEffect only through this shared state, which is reset after the loop
    // so later creations see none.
    CEffectManager::SetEmitterSplines(assets.m_pSpline.get(), assets.m_pNormalSpline.get());
    manager->CreateEffect(desc);
    for (uint32_t element = 0; element < manager->GetElementCount(desc.m_nId); ++element) {
      set.m_pGroup->m_aElements.push_back(manager->GetElement(desc.m_nId, element));
    }
  }
  CEffectManager::SetEmitterSplines(nullptr, nullptr);
  effect->m_aSets.push_back(std::move(set));
  // The pointer stays valid when m_aSets grows, because each group lives behind its own
  // unique_ptr.
  return effect->m_aSets.back().m_pGroup.get();
}

CResEffectLoader::CResEffectLoader() : CResFileLoader("Effect", "Effects\\", ".xml") {
  CreateParticleData();
  // The manager is reached afterwards through CEffectManager::Get, and the loader's destructor
  // deletes it.
  new CEffectManager;
  CreateEffectLibrary();
}

CResEffectLoader::~CResEffectLoader() {
  delete CEffectManager::Get();
  DestroyParticleData();
  DestroyEffectLibrary();
}

CResourceEffect* GetEffectResource(const CResourceManager* manager, const CStr& name) {
  return static_cast<CResourceEffect*>(manager->GetResource("Effect", name.GetText()));
}

}  // namespace Kestrom
