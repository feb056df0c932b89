/*
 * Wraps a model shared through CModelLibrary. Load points the texture and shader managers' base
 * directories at the root's "Textures\" and "Materials\", sets the optional shader override and
 * forced material, gets the model by path, and then clears all four. Unload returns the model to
 * the library, and the destructor unloads. The loader resolves the file, reads the "ForceShader"
 * and "ForceMaterial" attributes, and passes its base path as the root.
 */
#include "Framework/Resources/ResourceTypes/ksResourceModel.h"

#include <tinyxml.h>

#include <memory>

#include "Framework/Resources/ksResourceManager.h"
#include "Fulcra/Render/CShaderManager.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/World/CModelLibrary.h"

namespace Kestrom {

CResourceModel::CResourceModel(const CStr& path, const CStr& root, const CStr& forceShader, const CStr& forceMaterial)
    : CResourceBase(path), m_szForceShader(forceShader), m_szForceMaterial(forceMaterial), m_szRoot(root) {}

CResourceModel::~CResourceModel() { Unload(); }

void CResourceModel::Unload() {
  if (m_pModel) CModelLibrary::Get()->ReleaseModel(m_pModel);
  m_pModel = nullptr;
}

void CResourceModel::Load() {
  // Reloading releases the old model first.
  if (IsLoaded()) Unload();
  CShaderManager* shaders = CShaderManager::Get();
  // These directories and overrides are shared manager state, so they are set only around
  // GetModel.
  AppendBackslash(g_pTextureManager->m_szBaseDirectory, sizeof(g_pTextureManager->m_szBaseDirectory),
                  (m_szRoot + "Textures\\").GetText());
  AppendBackslash(shaders->m_szBaseDirectory, sizeof(shaders->m_szBaseDirectory), (m_szRoot + "Materials\\").GetText());
  if (!m_szForceShader.IsEmpty()) shaders->SetShaderOverride(m_szForceShader.GetText());
  if (!m_szForceMaterial.IsEmpty()) shaders->SetForcedMaterial(m_szForceMaterial.GetText());
  m_pModel = CModelLibrary::Get()->GetModel(m_szPath.GetText());
  // Reset right after GetModel, so later loads of other resources never inherit them.
  shaders->SetShaderOverride(nullptr);
  shaders->SetForcedMaterial(nullptr);
  g_pTextureManager->m_szBaseDirectory[0] = '\0';
  shaders->m_szBaseDirectory[0] = '\0';
}

CResModelLoader::CResModelLoader() {
  SetDirectory("Models\\");
  SetExtension(".bmo");
  SetTypeName("Model");
  // Applied only when a shader manager exists when the loader is made.
  if (CShaderManager* shaders = CShaderManager::Get()) shaders->m_bDirectoryInId = true;
}

CResourceBase* CResModelLoader::Create(const CStr&, const CStr& fileName, const TiXmlElement* element, bool load,
                                       bool explicitDir) {
  const SResourceFile file = ResolveFile(fileName, element, load, explicitDir, false);
  const char* shader = element ? element->Attribute("ForceShader") : nullptr;
  const char* material = element ? element->Attribute("ForceMaterial") : nullptr;
  // An empty string means no override, so Load skips the matching setter.
  auto resource =
      std::make_unique<CResourceModel>(file.m_szPath, GetBasePath(), shader ? shader : "", material ? material : "");
  // Whether to load now comes from ResolveFile, not from the load argument alone.
  if (file.m_bLoad) resource->Load();
  return resource.release();
}

CResourceModel* GetModelResource(const CResourceManager* manager, const CStr& name) {
  return static_cast<CResourceModel*>(manager->GetResource("Model", name.GetText()));
}

}  // namespace Kestrom
