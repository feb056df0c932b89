/*
 * Loads scenes from ".bsc" files with the engine's texture root and shader base directory pointed
 * at folders beside the file. The constructor derives both folders from the resource's directory
 * once. Load overrides them through two scope objects for the length of CScene::Load, which fills
 * m_pScene. Unload deletes the scene.
 */
#include "Framework/Resources/ResourceTypes/ksResourceTerrain.h"

#include <memory>

#include "Framework/Resources/ResourceTypes/ksContentRoot.h"
#include "Fulcra/Render/CShaderManager.h"
#include "Fulcra/World/CScene.h"

namespace Kestrom {

CResourceTerrain::CResourceTerrain(const CStr& path, const CStr& directory)
    : CResourceBase(path),
      m_szMaterialsDirectory(directory + "Materials\\"),
      m_szTexturesDirectory(directory + "Textures\\") {}

CResourceTerrain::~CResourceTerrain() { Unload(); }

void CResourceTerrain::Unload() {
  delete m_pScene;
  m_pScene = nullptr;
}

void CResourceTerrain::Load() {
  if (IsLoaded()) Unload();
  // Both scopes are declared before the scene is read, so their overrides cover CScene::Load and
  // end with the function.
  const CContentRootScope textures(m_szTexturesDirectory.GetText());
  const CDirectoryScope materials(CShaderManager::Get()->m_szBaseDirectory, m_szMaterialsDirectory.GetText());
  CScene::Load(m_szPath.GetText(), m_pScene);
}

CResTerrainLoader::CResTerrainLoader() {
  SetDirectory("Terrain\\");
  SetExtension(".bsc");
  SetTypeName("Terrain");
}

CResourceBase* CResTerrainLoader::Create(const CStr&, const CStr& fileName, const TiXmlElement* element, bool load,
                                         bool explicitDir) {
  const SResourceFile file = ResolveFile(fileName, element, load, explicitDir);
  // Resolving an empty name gives only the directory the file lies in, which is the base for the
  // Materials and Textures folders.
  const SResourceFile directory = ResolveFile("", element, load, explicitDir, false);
  auto resource = std::make_unique<CResourceTerrain>(file.m_szPath, directory.m_szPath);
  if (file.m_bLoad) resource->Load();
  return resource.release();
}

}  // namespace Kestrom
