/*
 * Tests the framework resource manager: which loaders it registers and in what order, and that the
 * demo list creates every resource kind, each of which survives unload and reload cycles. The
 * parameterised suite runs every test twice, with the demo content mounted as loose files and as a
 * packed archive. The demo-screen test also checks the objects of a layout resource, and which
 * resources go away when that layout unloads.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceAStarGraph.h"
#include "Framework/Resources/ResourceTypes/ksResourceFont.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceSoundOGG.h"
#include "Framework/Resources/ksResourceBase.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Sound/CSoundOGG_DX_F.h"
#include "Support/DemoContent.h"
#include "Support/FrameworkResources.h"

using namespace Kestrom;

namespace {

const char kList[] = "App/Configs/DemoResources.xml";

class DemoResources : public ::testing::TestWithParam<bool> {
 protected:
  // The bool parameter passes to MountDemoContent and chooses packed or loose content. SetUp runs
  // before each test body, so the content is mounted before LoadList reads the list.
  void SetUp() override { MountDemoContent(m_Folder, GetParam()); }

  CResourceManager& Manager() { return m_Resources.Manager(); }

  CVfsFolder m_Folder;
  TestSupport::CFrameworkResources m_Resources;
};

// Every resource of the manager, type by type.
std::vector<CResourceBase*> AllResources(const CResourceManager& manager) {
  // Walks the manager's type table, then each type's resource table, and collects the stored
  // pointers. The vector does not own the resources, so they stay valid only while the manager
  // keeps them.
  std::vector<CResourceBase*> resources;
  for (const auto& type : manager.GetTypes()) {
    for (const auto& entry : type.m_pValue->m_Resources) resources.push_back(entry.m_pValue);
  }
  return resources;
}

}  // namespace

// The kinds in the order that base paths reach them and their resources go.
TEST(ResourceTypes, TheLoadersAreRegisteredInOrderAndAllTakeTheBasePath) {
  TestSupport::CFrameworkResources resources;
  // The registered type table must match this list exactly, position by position. A new loader
  // therefore needs its name added here at its place in the order.
  const std::vector<std::string> kOrder = {"Font",     "Texture",      "Terrain",     "Model",     "Camera",
                                           "Buffer",   "Anim",         "Sound",       "Script",    "Spline",
                                           "Effect",   "RenderTarget", "TextureJpeg", "Collision", "TextureJpt",
                                           "Layout2D", "TexAnim",      "Graph",       "SoundOGG"};
  std::vector<std::string> registered;
  for (const auto& type : resources.Manager().GetTypes()) {
    registered.push_back(type.m_pValue->m_pLoader->GetTypeName().GetText());
    // Each registered type name must also find the same loader object through GetLoader.
    EXPECT_EQ(resources.Manager().GetLoader(registered.back().c_str()), type.m_pValue->m_pLoader);
  }
  EXPECT_EQ(registered, kOrder);
  CResourcesLoader list(&resources.Manager());
  // Setting a base path on a CResourcesLoader built over the manager passes that path to every
  // registered loader, which the loop below checks type by type.
  list.SetBasePath("Base\\");
  for (const auto& type : resources.Manager().GetTypes()) {
    EXPECT_STREQ(type.m_pValue->m_pLoader->GetBasePath().GetText(), "Base\\") << type.m_szKey;
  }
}

// Each kind the demo content holds, from the demo list: made, loaded unless the list waits,
// unloaded, loaded twice. An effect is loaded throughout.
TEST_P(DemoResources, EveryKindLoadsUnloadsAndReloads) {
  m_Resources.LoadList(kList);
  std::set<std::string> kinds;
  for (CResourceBase* resource : AllResources(Manager())) {
    const std::string kind = resource->GetTypeName();
    kinds.insert(kind);
    // Right after LoadList every resource is loaded except render targets, which the list leaves
    // waiting.
    EXPECT_EQ(resource->IsLoaded(), kind != "RenderTarget") << kind << " " << resource->GetPath().GetText();
    resource->Unload();
    // After Unload only effects are still loaded. Every other kind really drops its data.
    EXPECT_EQ(resource->IsLoaded(), kind == "Effect") << kind;
    resource->Load();
    // The second Load on a resource that is already loaded must leave it loaded.
    resource->Load();
    EXPECT_TRUE(resource->IsLoaded()) << kind;
  }
  // Sixteen of the nineteen registered kinds appear here. Terrain, Script and Collision have no
  // resource in the demo content.
  EXPECT_EQ(kinds, (std::set<std::string>{"Font", "Sound", "SoundOGG", "Spline", "Camera", "Model", "Anim", "Effect",
                                          "Texture", "TextureJpeg", "TextureJpt", "TexAnim", "RenderTarget", "Buffer",
                                          "Graph", "Layout2D"}));
  // The default font from the demo content must have a texture in icon slot 0x4D once it is
  // loaded.
  EXPECT_NE(GetFontResource(&Manager(), "default")->GetFont()->GetIconSlot(0x4D).pTexture, nullptr);
  // The cast assumes GetSound returns the CSoundOGG_DX_F implementation. The demo "menu" sound
  // reports three voices.
  EXPECT_EQ(static_cast<CSoundOGG_DX_F*>(GetSoundOGGResource(&Manager(), "menu")->GetSound())->GetVoiceCount(), 3);
}

// The demo screen: every object kind in world units, the unknown widget skipped, two names
// that differ in case, and the panel it lists sharing what the list made before.
TEST_P(DemoResources, TheDemoScreenHoldsEveryObjectKind) {
  m_Resources.LoadList(kList);
  CResourceLayout2D* menu = GetLayout2DResource(&Manager(), "DemoMenu");
  const CLayout2D* layout = menu->GetLayout();
  // The capacity counts all eight objects in the file, including the unknown widget. The count
  // holds only the seven objects of known kinds.
  EXPECT_EQ(layout->GetCapacity(), 8u);
  ASSERT_EQ(layout->GetCount(), 7u);
  const struct {
    const char* name;
    int32_t kind;
    bool textured;
  } kObjects[] = {{"Background", 1, true}, {"Photo", 1, true},  {"Pointer", 1, true},   {"Sheet", 2, false},
                  {"Title", 4, false},     {"TITLE", 4, false}, {"StartArea", 3, false}};
  for (uint32_t i = 0; i < 7; ++i) {
    const SLayoutObject* object = layout->GetObject(i);
    EXPECT_STREQ(object->m_szName.GetText(), kObjects[i].name);
    EXPECT_EQ(object->m_nKind, kObjects[i].kind) << kObjects[i].name;
    EXPECT_EQ(object->m_pTexture != nullptr, kObjects[i].textured) << kObjects[i].name;
    // The squared bounds keep |x| at or below about 1.33 and |y| at or below 1, so positions come
    // out in world units and not in pixels.
    EXPECT_LE(object->m_fX * object->m_fX, 1.78f) << kObjects[i].name;
    EXPECT_LE(object->m_fY * object->m_fY, 1.0f) << kObjects[i].name;
  }
  // Find ignores case and returns the first match, so "title" gives "Title" at index 4 and never
  // "TITLE" at index 5.
  EXPECT_EQ(layout->Find("title"), layout->GetObject(4));
  EXPECT_EQ(layout->GetObject(4)->m_nTextSource, SLayoutObject::kDictionaryText);
  EXPECT_STREQ(layout->GetObject(5)->m_szText.GetText(), "Press a key to start");
  EXPECT_NE(layout->GetObject(3)->m_pAnimation, nullptr);
  EXPECT_EQ(layout->GetObject(4)->m_pFont, GetFontResource(&Manager(), "default")->GetFont());

  CResourceLayout2D* panel = GetLayout2DResource(&Manager(), "DemoPanel");
  ASSERT_TRUE(panel->IsLoaded());
  EXPECT_EQ(panel->GetLayout()->GetCount(), 4u);
  // The panel's graph object points at the graph of the DemoRoute resource that the list made, not
  // at a copy of it.
  EXPECT_EQ(panel->GetLayout()->Find("PanelRoute")->m_pGraph, GetGraphResource(&Manager(), "DemoRoute")->GetGraph());
  // The panel's bars are the only thing the screen's layouts made themselves.
  menu->Unload();
  // Unloading the menu deletes the panel layout and the DemoBars texture it made. DemoChecker, the
  // default font and DemoRoute came from the list before the menu and stay.
  EXPECT_EQ(GetLayout2DResource(&Manager(), "DemoPanel"), nullptr);
  EXPECT_EQ(Manager().GetResource("Texture", "DemoBars"), nullptr);
  EXPECT_NE(Manager().GetResource("Texture", "DemoChecker"), nullptr);
  EXPECT_NE(GetFontResource(&Manager(), "default"), nullptr);
  EXPECT_NE(GetGraphResource(&Manager(), "DemoRoute"), nullptr);
}

// Instantiates each DemoResources test with false for loose files and true for the packed archive.
INSTANTIATE_TEST_SUITE_P(LooseAndPacked, DemoResources, ::testing::Bool());
