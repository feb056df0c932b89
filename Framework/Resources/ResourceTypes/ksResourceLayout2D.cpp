/*
 * Loads a 2D layout: Load parses the XML, creates the listed resources under the layout's own
 * group, then turns each recognised "Object" element into an SLayoutObject of a new CLayout2D. The
 * loader keeps a stack of layout names being loaded, which CLoadingName fills during a load, and
 * per-serial use counts for the resources a layout's list created. ReleaseResources gives up the
 * layout's holds, then its uses, so a created resource is deleted when the last layout listing it
 * unloads. Each resource is held at most once per load, whether listed or pointed at by an object.
 */
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceAStarGraph.h"
#include "Framework/Resources/ResourceTypes/ksResourceFont.h"
#include "Framework/Resources/ResourceTypes/ksResourceJpegTexture.h"
#include "Framework/Resources/ResourceTypes/ksResourceJptTexture.h"
#include "Framework/Resources/ResourceTypes/ksResourceTexAnim.h"
#include "Framework/Resources/ResourceTypes/ksResourceTexture.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Resources/ksResourcesXMLLoader.h"
#include "Framework/Utils/ksXmlRoutines.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Program/CloseRequest.h"

namespace Kestrom {

namespace {

// A null text never matches, so a missing child or attribute counts as any other unmatched value.
bool Is(const char* text, const char* expected) { return text && strcmp(text, expected) == 0; }

// The text of the named child; null when there is no such child or it has no text.
const char* ChildText(const TiXmlElement* element, const char* name) {
  // Only the first child of that name is read; later duplicates are ignored.
  const TiXmlElement* child = element->FirstChildElement(name);
  return child ? child->GetText() : nullptr;
}

const char* ChildTextOrEmpty(const TiXmlElement* element, const char* name) {
  const char* text = ChildText(element, name);
  return text ? text : "";
}

void ReadPair(const TiXmlElement* element, const char* name, float& x, float& y) {
  // Both values stay untouched when the child is missing.
  if (const char* text = ChildText(element, name)) ParseLayoutPair(text, x, y);
}

void ReadFloat(const TiXmlElement* element, const char* name, float& value) {
  if (const char* text = ChildText(element, name)) value = CStr(text).ToFloat();
}

void ReadColor(const TiXmlElement* element, SLayoutObject& object) {
  if (const char* text = ChildText(element, "Color")) object.m_nColor = ParseLayoutColor(text);
}

// Anything but "Start" or "End", a missing child included, centres.
int32_t ReadAlign(const TiXmlElement* element, const char* name) {
  const char* text = ChildText(element, name);
  if (Is(text, "Start")) return SLayoutObject::kStart;
  if (Is(text, "End")) return SLayoutObject::kEnd;
  return SLayoutObject::kCentre;
}

// Used for sprites and dummies; text objects read Pos but no Size or Scale, and graphs read none
// of these.
void ReadPlacement(const TiXmlElement* element, SLayoutObject& object) {
  ReadPair(element, "Pos", object.m_fX, object.m_fY);
  ReadPair(element, "Size", object.m_fWidth, object.m_fHeight);
  ReadPair(element, "Scale", object.m_fScaleX, object.m_fScaleY);
  ReadColor(element, object);
}

void ReadText(const TiXmlElement* element, SLayoutObject& object, const char* path) {
  ReadPair(element, "Pos", object.m_fX, object.m_fY);
  ReadColor(element, object);
  ReadFloat(element, "FontSize", object.m_fFontSize);
  ReadFloat(element, "FontWrap", object.m_fWrapWidth);
  object.m_bJustify = Is(ChildText(element, "Justify"), "True");
  object.m_nHorizAlign = ReadAlign(element, "HorizAlign");
  object.m_nVertAlign = ReadAlign(element, "VertAlign");
  const char* source = ChildText(element, "TextSource");
  // An empty or missing text is an empty one.
  if (Is(source, "Dictionary")) {
    object.m_szPhraseId = ChildTextOrEmpty(element, "PhraseID");
    object.m_nTextSource = SLayoutObject::kDictionaryText;
  } else if (Is(source, "Plain")) {
    object.m_szText = ChildTextOrEmpty(element, "Text");
    object.m_nTextSource = SLayoutObject::kPlainText;
  } else {
    // A missing TextSource lands here too, since Is fails on null.
    FATAL("Layout file %s: Unsupported text source", path);
  }
}

// The kind an "Object" element makes; 0 for a type no kind has.
int32_t LayoutKindOf(const TiXmlElement* element) {
  const char* type = element->Attribute("Type");
  // A sprite becomes animated only when its first "Resource" child has Type "TexAnim"; any other
  // type keeps it a plain sprite.
  if (Is(type, "Sprite2D")) {
    const TiXmlElement* reference = element->FirstChildElement("Resource");
    return reference && Is(reference->Attribute("Type"), "TexAnim") ? SLayoutObject::kAnimatedSprite
                                                                    : SLayoutObject::kSprite;
  }
  if (Is(type, "Text")) return SLayoutObject::kText;
  if (Is(type, "Dummy")) return SLayoutObject::kDummy;
  if (Is(type, "Graph")) return SLayoutObject::kGraph;
  // BuildObject skips an element of kind 0.
  return 0;
}

// Keeps a layout's name on its loader's stack while it loads, whichever way the load ends.
class CLoadingName {
 public:
  // The push is fatal when the name is already on the stack, so a layout listing itself, directly
  // or through a layout in its list, stops there.
  CLoadingName(CResLayout2DLoader& loader, const CStr& name) : m_Loader(loader) { m_Loader.PushLayoutName(name); }
  ~CLoadingName() { m_Loader.PopLayoutName(); }
  CLoadingName(const CLoadingName&) = delete;
  CLoadingName& operator=(const CLoadingName&) = delete;

 private:
  CResLayout2DLoader& m_Loader;
};

}  // namespace

CResourceLayout2D::CResourceLayout2D(const CStr& path, const CStr& name, CResLayout2DLoader* loader)
    : CResourceBase(path), m_szName(name), m_pLoader(loader) {
  // The serial keeps groups of same-named layouts apart, e.g. name "Menu" with serial 7 gives
  // "Layout2D Menu #7".
  m_szGroup = CStr::Format("Layout2D %s #%llu", name.GetText(), static_cast<unsigned long long>(GetSerial()));
}

CResourceLayout2D::~CResourceLayout2D() {
  // Holds and uses go before the layout objects that point into those resources are deleted.
  ReleaseResources();
  delete m_pLayout;
}

void CResourceLayout2D::ReleaseResources() {
  std::vector<CResourceBase*> held;
  // The members are emptied before any release call, so a second ReleaseResources finds nothing to
  // give up twice.
  held.swap(m_aHeld);
  for (CResourceBase* resource : held) m_pLoader->GetManager()->Release(resource);
  std::vector<uint64_t> serials;
  serials.swap(m_aSerials);
  m_aResources.clear();
  // Serials, not pointers, go to the loader, since a resource may have been deleted by its group
  // meanwhile.
  m_pLoader->ReleaseUses(serials, true);
}

void CResourceLayout2D::Unload() {
  ReleaseResources();
  m_bLoaded = false;
  delete m_pLayout;
  m_pLayout = nullptr;
}

// Unloads also what a load that stopped half way left.
void CResourceLayout2D::Load() {
  Unload();
  TiXmlDocument document;
  // Both required children are checked before the name is pushed or anything is created, so a
  // malformed file fails before touching the manager.
  const TiXmlElement* root = LoadXmlDocument(document, m_szPath.GetText());
  const TiXmlElement* resources = RequiredChild(root, "Resources");
  const TiXmlElement* layout = RequiredChild(root, "Layout");
  // The name stays pushed through listing and building and is popped when this object leaves scope
  // at the end of Load.
  const CLoadingName loading(*m_pLoader, m_szName);
  CreateListedResources(resources);
  BuildObjects(layout);
  // Set only after both steps, so a load that stops half way leaves IsLoaded false.
  m_bLoaded = true;
}

const TiXmlElement* CResourceLayout2D::RequiredChild(const TiXmlElement* root, const char* name) const {
  const TiXmlElement* child = root->FirstChildElement(name);
  if (!child) FATAL("Layout file %s has no %s element", m_szPath.GetText(), name);
  return child;
}

void CResourceLayout2D::CreateListedResources(const TiXmlElement* resources) {
  CResourceManager& manager = *m_pLoader->GetManager();
  // The current group is saved and restored around the list, so only what this list makes joins
  // m_szGroup.
  const CStr outerGroup = manager.GetCurrentGroup();
  manager.SetCurrentGroup(m_szGroup);
  CResourcesXMLLoader list(&manager);
  list.SetReuse(1);
  // MarkCreated records each reported resource with a count of 0, which AddUses below raises.
  list.SetCreatedCallback([this](CResourceBase* resource) { m_pLoader->MarkCreated(resource); });
  CPtrList<CResourceBase> results;
  list.LoadElement(resources, &results);
  manager.SetCurrentGroup(outerGroup);
  for (CResourceBase* resource : results) {
    // Results may contain nulls and duplicates; each resource is kept, serialled and held once.
    if (resource && std::find(m_aResources.begin(), m_aResources.end(), resource) == m_aResources.end()) {
      m_aResources.push_back(resource);
      m_aSerials.push_back(resource->GetSerial());
      Hold(resource);
    }
  }
  // Only resources a layout's list made are counted: if layout A's list creates "Btn" (count 1)
  // and layout B reuses it (count 2), A's unload leaves 1 and B's deletes it.
  m_pLoader->AddUses(m_aResources);
}

void CResourceLayout2D::BuildObjects(const TiXmlElement* layout) {
  m_pLayout = new CLayout2D;
  // Counting first lets Reserve size the layout once; the count includes elements that are later
  // skipped.
  uint32_t count = 0;
  for (const TiXmlElement* object = layout->FirstChildElement("Object"); object;
       object = object->NextSiblingElement("Object")) {
    ++count;
  }
  m_pLayout->Reserve(count, m_szPath.GetText());
  for (const TiXmlElement* element = layout->FirstChildElement("Object"); element;
       element = element->NextSiblingElement("Object")) {
    // Checked before each object, so a close request can stop a long build.
    EndIfCloseRequested();
    // The flag tells the layout whether the object has a name.
    if (SLayoutObject* object = BuildObject(element)) m_pLayout->Add(object, element->Attribute("Name") != nullptr);
  }
}

SLayoutObject* CResourceLayout2D::BuildObject(const TiXmlElement* element) {
  const int32_t kind = LayoutKindOf(element);
  if (kind == 0) return nullptr;
  // The object is owned here until release hands it to the caller.
  auto object = std::make_unique<SLayoutObject>(kind);
  if (kind == SLayoutObject::kText) {
    ReadText(element, *object, m_szPath.GetText());
  } else if (kind != SLayoutObject::kGraph) {
    ReadPlacement(element, *object);
  }
  ReadReference(element, *object);
  object->m_szName = element->Attribute("Name") ? element->Attribute("Name") : "";
  // Only the exact text "True" shows the object.
  object->m_bVisible = Is(ChildText(element, "Visible"), "True");
  return object.release();
}

void CResourceLayout2D::ReadReference(const TiXmlElement* element, SLayoutObject& object) {
  const TiXmlElement* reference = element->FirstChildElement("Resource");
  if (!reference) return;
  const char* type = reference->Attribute("Type");
  const char* name = reference->GetText() ? reference->GetText() : "";
  // Texture-like types apply only to sprite kinds; a type that doesn't fit the kind sets nothing.
  const bool sprite = object.m_nKind == SLayoutObject::kSprite || object.m_nKind == SLayoutObject::kAnimatedSprite;
  if (sprite && Is(type, "Texture")) {
    object.m_pTextureResource = static_cast<CResourceTexture*>(ListedResource(type, name));
    // ListedResource has loaded the resource already, which is what the getters on these lines
    // rely on.
    object.m_pTexture = object.m_pTextureResource->GetTexture();
  } else if (sprite && Is(type, "TextureJpeg")) {
    object.m_pTextureJpegResource = static_cast<CResourceJpegTexture*>(ListedResource(type, name));
    // JPEG and JPT resources reach their texture through the texture object, unlike "Texture".
    object.m_pTexture = object.m_pTextureJpegResource->GetTextureObject()->GetTexture();
  } else if (sprite && Is(type, "TextureJpt")) {
    object.m_pTextureJptResource = static_cast<CResourceJptTexture*>(ListedResource(type, name));
    object.m_pTexture = object.m_pTextureJptResource->GetTextureObject()->GetTexture();
  } else if (sprite && Is(type, "TexAnim")) {
    object.m_pTexAnimResource = static_cast<CResourceTexAnim*>(ListedResource(type, name));
    object.m_pAnimation = object.m_pTexAnimResource->GetAnimation();
  } else if (object.m_nKind == SLayoutObject::kText && Is(type, "Font")) {
    object.m_pFontResource = static_cast<CResourceFont*>(ListedResource(type, name));
    object.m_pFont = object.m_pFontResource->GetFont();
  } else if (object.m_nKind == SLayoutObject::kGraph && Is(type, "Graph")) {
    // For graphs only the graph pointer is kept, not the resource.
    object.m_pGraph = static_cast<CResourceAStarGraph*>(ListedResource(type, name))->GetGraph();
  }
}

CResourceBase* CResourceLayout2D::ListedResource(const char* type, const char* name) {
  CResourceBase* resource = m_pLoader->GetManager()->GetResource(type, name);
  // Fatal when no resource of that type and name is registered.
  if (!resource) FATAL("Layout file %s: %s resource \"%s\" not found", m_szPath.GetText(), type, name);
  if (!resource->IsLoaded()) resource->Load();
  Hold(resource);
  return resource;
}

void CResourceLayout2D::Hold(CResourceBase* resource) {
  // At most one manager Hold per resource per load, matching the single Release in
  // ReleaseResources.
  if (std::find(m_aHeld.begin(), m_aHeld.end(), resource) != m_aHeld.end()) return;
  m_pLoader->GetManager()->Hold(resource);
  m_aHeld.push_back(resource);
}

CResLayout2DLoader::CResLayout2DLoader(CResourceManager* manager) : m_pManager(manager) {
  SetExtension(".2dl");
  SetTypeName("Layout2D");
}

CResourceBase* CResLayout2DLoader::Create(const CStr& name, const CStr& fileName, const TiXmlElement* element,
                                          bool load, bool) {
  // Only "False" overrides the load request; any other value keeps it.
  if (element && AttributeIs(element, "Load", "False")) load = false;
  CStr path = GetBasePath();
  // e.g. base "Data" and file "menu" give "Data\\menu.2dl", "Data/" gives "Data/menu.2dl", and an
  // empty base gives "menu.2dl".
  const char last = path.IsEmpty() ? '\\' : path.GetText()[path.GetLength() - 1];
  if (last != '\\' && last != '/') path += "\\";
  // Each layout keeps a pointer to this loader, so the loader must outlive its layouts.
  auto resource = std::make_unique<CResourceLayout2D>(path + fileName + GetExtension(), name, this);
  if (load) resource->Load();
  return resource.release();
}

void CResLayout2DLoader::PushLayoutName(const CStr& name) {
  // A case-insensitive linear scan over the names being loaded.
  for (const CStr& loading : m_aLoadingNames) {
    if (strcasecmp(loading.GetText(), name.GetText()) == 0)
      FATAL("Layout \"%s\" is already being loaded", name.GetText());
  }
  m_aLoadingNames.push_back(name);
}

// Popped without a check; pushes and pops stay paired through CLoadingName.
void CResLayout2DLoader::PopLayoutName() { m_aLoadingNames.pop_back(); }

void CResLayout2DLoader::MarkCreated(CResourceBase* resource) {
  // emplace keeps an entry already there for the same serial, with its count.
  m_UseCounts.emplace(resource->GetSerial(), SLayoutUse{0, resource->GetTypeName(), resource->GetNameKey()});
}

void CResLayout2DLoader::AddUses(const std::vector<CResourceBase*>& listed) {
  for (CResourceBase* resource : listed) {
    auto found = m_UseCounts.find(resource->GetSerial());
    // Resources not made by a layout's list have no entry and are not counted.
    if (found != m_UseCounts.end()) ++found->second.m_nCount;
  }
}

void CResLayout2DLoader::ReleaseUses(const std::vector<uint64_t>& serials, bool deleteUnused) {
  for (uint64_t serial : serials) {
    auto found = m_UseCounts.find(serial);
    // Skips unknown serials and zero counts, and stops once the decrement leaves more than zero: a
    // count of 2 goes to 1, a count of 1 goes on below.
    if (found == m_UseCounts.end() || found->second.m_nCount == 0 || --found->second.m_nCount > 0) continue;
    // Looked up again by type and name because the stored serial's resource may already be gone.
    CResourceBase* resource =
        m_pManager->GetResource(found->second.m_szType.GetText(), found->second.m_szName.GetText());
    // The entry is erased whether or not the resource gets deleted.
    m_UseCounts.erase(found);
    // Nothing is deleted when not asked, when no resource is found, or when the name now belongs
    // to a different resource.
    if (!deleteUnused || !resource || resource->GetSerial() != serial) continue;
    // Another layout's objects may still point into it: it goes when they let go.
    if (!resource->IsHeld()) resource->Unload();
    m_pManager->DeleteResource(resource);
  }
}

// Returns the count of loaded layouts listing that resource, or 0.
uint32_t CResLayout2DLoader::GetUseCount(uint64_t serial) const {
  auto found = m_UseCounts.find(serial);
  return found == m_UseCounts.end() ? 0 : found->second.m_nCount;
}

CResourceLayout2D* GetLayout2DResource(const CResourceManager* manager, const CStr& name) {
  return static_cast<CResourceLayout2D*>(manager->GetResource("Layout2D", name.GetText()));
}

}  // namespace Kestrom
