#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Framework/Resources/ksResourceBase.h"
#include "Framework/Resources/ksResourceLoader.h"

class TiXmlElement;

namespace Kestrom {

class CLayout2D;
class CResLayout2DLoader;
class CResourceManager;
struct SLayoutObject;

// A 2D layout of a ".2dl" file ("Layout2D"): an XML document whose root holds "Resources",
// a resource list read with reuse on (so it may name resources that exist already), and
// "Layout", whose "Object" children become the layout's objects:
//   <Object Type="Sprite2D|Text|Dummy|Graph" Name="...">
//     <Resource Type="Texture|TextureJpeg|TextureJpt|TexAnim|Font|Graph">name</Resource>
//     <Visible>True</Visible>  <Pos>x;y</Pos>  <Size>w;h</Size>  <Scale>x;y</Scale>
//     <Color>r;g;b;a</Color>   text only: <FontSize>, <FontWrap>, <Justify>True</Justify>,
//     <HorizAlign>/<VertAlign> Start|End (else centred), <TextSource>Dictionary|Plain</TextSource>
//     with <PhraseID> or <Text>
// An object of another type is skipped and takes no index; a missing value keeps its
// default, a missing "Visible" hides the object; a resource type the kind doesn't use
// leaves it without resource. Fatal: a document without "Resources" or "Layout", a
// resource it names that isn't registered, a text source other than the two, and a layout
// that lists itself while it loads. A named resource that isn't loaded is loaded, and the
// JPEG kinds' textures are made resident.
//
// What the layout's list makes joins a resource group of the layout's own, whatever group is
// current. Unload deletes what the layout's list made, once, when no other loaded layout lists
// it; resources that stood before a layout listed them stay. Destroying a loaded layout unloads
// it so. A loaded layout holds every resource it lists or its objects point at (the manager's
// Hold), so that a deletion by someone else (another group's, say) takes it out of the
// manager's tables but leaves it alive until the layout unloads.
class CResourceLayout2D : public CResourceBase {
 public:
  CResourceLayout2D(const CStr& path, const CStr& name, CResLayout2DLoader* loader);
  ~CResourceLayout2D() override;

  bool IsLoaded() const override { return m_bLoaded; }
  void Unload() override;
  // On a loaded layout, unloads it first.
  void Load() override;
  const char* GetTypeName() const override { return "Layout2D"; }

  // Null while not loaded.
  CLayout2D* GetLayout() const { return m_pLayout; }
  // What the layout's list made or gave again, each once, in list order.
  const std::vector<CResourceBase*>& GetResources() const { return m_aResources; }
  // The group of what the layout's list makes.
  const CStr& GetGroupName() const { return m_szGroup; }

 private:
  const TiXmlElement* RequiredChild(const TiXmlElement* root, const char* name) const;
  void CreateListedResources(const TiXmlElement* resources);
  void BuildObjects(const TiXmlElement* layout);
  SLayoutObject* BuildObject(const TiXmlElement* element);
  void ReadReference(const TiXmlElement* element, SLayoutObject& object);
  // Found, loaded and held.
  CResourceBase* ListedResource(const char* type, const char* name);
  void Hold(CResourceBase* resource);

  // Gives up the holds, then the listed resources (see CResLayout2DLoader::ReleaseUses).
  void ReleaseResources();

  CStr m_szName;
  CStr m_szGroup;
  CResLayout2DLoader* m_pLoader;
  CLayout2D* m_pLayout = nullptr;
  bool m_bLoaded = false;
  std::vector<CResourceBase*> m_aResources;
  // Their serials: a resource someone else deleted is known by it, never through its pointer.
  std::vector<uint64_t> m_aSerials;
  std::vector<CResourceBase*> m_aHeld;
};

// Makes "Layout2D" resources of "<base path>\<FileName>.2dl" (no type directory; the
// backslash only between a base path and the name). It keeps the names of the layouts
// being loaded, and how many loaded layouts list each resource that a layout's list made,
// by the resource's serial.
class CResLayout2DLoader : public CResourceLoader {
 public:
  explicit CResLayout2DLoader(CResourceManager* manager);

  CResourceBase* Create(const CStr& name, const CStr& fileName, const TiXmlElement* element, bool load,
                        bool explicitDir) override;

  CResourceManager* GetManager() const { return m_pManager; }

  // A name already being loaded (letter case aside) is fatal "Layout \"%s\" is already
  // being loaded".
  void PushLayoutName(const CStr& name);
  void PopLayoutName();
  uint32_t GetLoadingCount() const { return uint32_t(m_aLoadingNames.size()); }

  // A resource a layout's list made: no layout lists it yet.
  void MarkCreated(CResourceBase* resource);
  // One more loaded layout lists each of these, if a layout's list made it.
  void AddUses(const std::vector<CResourceBase*>& listed);
  // One layout less lists each of the resources of these serials: those no layout lists any
  // more are unloaded and deleted (when delete is set and the resource registered under
  // their type and name is still theirs) or forgotten.
  void ReleaseUses(const std::vector<uint64_t>& serials, bool deleteUnused);
  // 0 for a resource no layout's list made.
  uint32_t GetUseCount(uint64_t serial) const;

 private:
  // A resource a layout's list made, found again by its type and name before it is
  // touched: a group may have deleted it meanwhile.
  struct SLayoutUse {
    uint32_t m_nCount;
    CStr m_szType;
    CStr m_szName;
  };

  CResourceManager* m_pManager;
  std::vector<CStr> m_aLoadingNames;
  std::unordered_map<uint64_t, SLayoutUse> m_UseCounts;
};

// Null when there is no "Layout2D" of that name.
CResourceLayout2D* GetLayout2DResource(const CResourceManager* manager, const CStr& name);

}  // namespace Kestrom
