#pragma once

#include "Framework/Resources/ksResourceBase.h"
#include "Framework/Resources/ksResourceLoader.h"

class CModel;

namespace Kestrom {

class CResourceManager;

// A model of the engine's model library, shared by path ("Model"); the path has no
// extension, which the library adds. Its textures and materials are looked for under the
// resource root's "Textures\" and "Materials\" while it loads, with its materials of the
// "ForceShader" type and all of them "ForceMaterial" when those are given; afterwards both
// directories are empty and nothing is forced.
class CResourceModel : public CResourceBase {
 public:
  CResourceModel(const CStr& path, const CStr& root, const CStr& forceShader, const CStr& forceMaterial);
  ~CResourceModel() override;

  bool IsLoaded() const override { return m_pModel != nullptr; }
  void Unload() override;
  void Load() override;
  const char* GetTypeName() const override { return "Model"; }

  // Null while not loaded.
  CModel* GetModel() const { return m_pModel; }
  const CStr& GetRoot() const { return m_szRoot; }

 private:
  CModel* m_pModel = nullptr;
  CStr m_szForceShader;
  CStr m_szForceMaterial;
  CStr m_szRoot;
};

// Makes "Model" resources of ".bmo" files in "Models\", the base path being their root.
// Materials are told apart by their directory from then on.
class CResModelLoader : public CResourceLoader {
 public:
  CResModelLoader();

  CResourceBase* Create(const CStr& name, const CStr& fileName, const TiXmlElement* element, bool load,
                        bool explicitDir) override;
};

// Null when there is no "Model" of that name.
CResourceModel* GetModelResource(const CResourceManager* manager, const CStr& name);

}  // namespace Kestrom
