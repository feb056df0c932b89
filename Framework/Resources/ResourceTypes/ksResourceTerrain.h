#pragma once

#include "Framework/Resources/ksResourceBase.h"
#include "Framework/Resources/ksResourceLoader.h"

class CScene;

namespace Kestrom {

class CResourceManager;

// The scene of a ".bsc" file ("Terrain"). Its materials and textures are looked for under
// the "Materials\" and "Textures\" of the directory it lies in while it loads; the engine's
// directories are as they were afterwards.
class CResourceTerrain : public CResourceBase {
 public:
  CResourceTerrain(const CStr& path, const CStr& directory);
  ~CResourceTerrain() override;

  bool IsLoaded() const override { return m_pScene != nullptr; }
  void Unload() override;
  void Load() override;
  const char* GetTypeName() const override { return "Terrain"; }

  // Null while not loaded.
  CScene* GetScene() const { return m_pScene; }
  const CStr& GetMaterialsDirectory() const { return m_szMaterialsDirectory; }
  const CStr& GetTexturesDirectory() const { return m_szTexturesDirectory; }

 private:
  CScene* m_pScene = nullptr;
  CStr m_szMaterialsDirectory;
  CStr m_szTexturesDirectory;
};

// Makes "Terrain" resources of ".bsc" files in "Terrain\".
class CResTerrainLoader : public CResourceLoader {
 public:
  CResTerrainLoader();

  CResourceBase* Create(const CStr& name, const CStr& fileName, const TiXmlElement* element, bool load,
                        bool explicitDir) override;
};

}  // namespace Kestrom
