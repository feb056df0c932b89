/*
 * Tests 2D layout resources: how pair and colour values are parsed, how objects are read from a
 * layout file by kind, how object references resolve to listed resources, and how the resources a
 * layout's list made are owned, shared and deleted. The Layouts fixture mounts the demo content
 * loose, writes documents under Gui/ with Write, and creates and loads a layout resource with
 * Load. Nested loads go through CResLayout2DLoader. Its loading count and per-serial use counts
 * decide when a listed resource is deleted, and the tests check both through Loader().
 */
#include <gtest/gtest.h>

#include <string>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceAStarGraph.h"
#include "Framework/Resources/ResourceTypes/ksResourceFont.h"
#include "Framework/Resources/ResourceTypes/ksResourceJpegTexture.h"
#include "Framework/Resources/ResourceTypes/ksResourceJptTexture.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceTexAnim.h"
#include "Framework/Resources/ResourceTypes/ksResourceTexture.h"
#include "Support/DemoContent.h"
#include "Support/FrameworkResources.h"
#include "Tools/ContentBuilder/Writers/Layout2DWriter.h"

using namespace Kestrom;

namespace {

// A layout document of a resource list's elements and objects' elements.
std::string Document(const std::string& resources, const std::string& objects) {
  // For example, Document("", "") gives
  // "<Layout2D><Resources></Resources><Layout></Layout></Layout2D>", the smallest layout that
  // loads.
  return "<Layout2D><Resources>" + resources + "</Resources><Layout>" + objects + "</Layout></Layout2D>";
}

// Every texture made this way loads the demo DemoChecker file, so any name gives a loadable
// texture.
std::string Texture(const char* name) { return std::string("<Texture Name='") + name + "' FileName='DemoChecker'/>"; }
std::string Layout(const char* name) {
  // The file name Gui\<name> matches where Write puts "Gui/<name>.2dl". The loader adds the ".2dl"
  // extension, as the path test shows.
  return std::string("<Layout2D Name='") + name + "' FileName='Gui\\" + name + "'/>";
}

class Layouts : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const SArchiveFile& file : DemoContent()) m_Folder.Add(file.m_szPath, file.m_aData);
    m_Folder.Mount(false);
  }

  // Writes "Gui\<name>.2dl".
  void Write(const char* name, const std::string& document) {
    // Writing the same name again replaces the file. Tests use this to change a layout's document
    // between two loads.
    m_Folder.Add(std::string("Gui/") + name + ".2dl", document);
  }
  CResourceLayout2D* Load(const char* name) {
    // Create both makes the resource and loads it, unless the element says Load='False'. The cast
    // assumes the Layout2D loader made the resource.
    return static_cast<CResourceLayout2D*>(m_Resources.Create(Layout(name).c_str()));
  }
  CResourceLayout2D* Load(const char* name, const std::string& document) {
    Write(name, document);
    return Load(name);
  }
  CResourceBase* Find(const char* type, const char* name) { return m_Resources.Manager().GetResource(type, name); }
  CResLayout2DLoader* Loader() { return static_cast<CResLayout2DLoader*>(m_Resources.Manager().GetLoader("Layout2D")); }

  CVfsFolder m_Folder;
  TestSupport::CFrameworkResources m_Resources;
};

}  // namespace

TEST(LayoutValues, PairsAndColoursSplitAtSemicolons) {
  const struct {
    const char* text;
    float x, y;
  } kPairs[] = {
      {"1.5", 1.5f, 0.0f}, {"-0.25;2", -0.25f, 2.0f}, {"", 0.0f, 0.0f}, {";;3;4", 3.0f, 4.0f}, {"a;1", 0.0f, 1.0f}};
  for (const auto& c : kPairs) {
    float x = 9, y = 9;
    ParseLayoutPair(c.text, x, y);
    EXPECT_EQ(x, c.x) << c.text;
    EXPECT_EQ(y, c.y) << c.text;
  }
  const struct {
    const char* text;
    uint32_t color;
  } kColors[] = {
      {"255;0;0", 0x00FF0000}, {"300;-1;0;128", 0x802CFF00}, {"1;2;3;4", 0x04010203}, {"", 0}, {"16;;32", 0x00102000},
  };
  for (const auto& c : kColors) EXPECT_EQ(ParseLayoutColor(c.text), c.color) << c.text;
}

TEST(LayoutValues, AFreeStandingTextObjectIsHiddenWithTheTextDefaults) {
  // A text object built in code, not read from a file, is hidden and has zero geometry. Each
  // colour channel is 128, the font size 20 and the wrap width 100.
  const SLayoutObject text(SLayoutObject::kText);
  EXPECT_EQ(text.m_nKind, 4);
  EXPECT_FALSE(text.m_bVisible);
  EXPECT_EQ(text.m_fX + text.m_fY + text.m_fWidth + text.m_fHeight, 0.0f);
  EXPECT_EQ(text.GetRed() + text.GetGreen() + text.GetBlue() + text.GetAlpha(), 4 * 128);
  EXPECT_EQ(text.m_fFontSize, 20.0f);
  EXPECT_EQ(text.m_fWrapWidth, 100.0f);
  EXPECT_TRUE(text.m_szText.IsEmpty());
  EXPECT_EQ(text.m_pFont, nullptr);
}

TEST_F(Layouts, PathsJoinTheBasePathAndTheNameWithOneBackslash) {
  Write("Menu", Document("", ""));
  const struct {
    const char* base;
    const char* path;
  } kCases[] = {{"", "Gui\\Menu.2dl"}, {"Gui", "Gui\\Menu.2dl"}, {"Gui\\", "Gui\\Menu.2dl"}, {"Gui/", "Gui/Menu.2dl"}};
  for (const auto& c : kCases) {
    const std::string file = *c.base ? "Menu" : "Gui\\Menu";
    const std::string xml =
        "<Layout2D Name='" + std::string(c.base) + "' FileName='" + file + "' ExplicitDir='False'/>";
    CResourceBase* layout = m_Resources.Create(xml.c_str(), c.base);
    EXPECT_STREQ(layout->GetPath().GetText(), c.path) << c.base;
    EXPECT_TRUE(layout->IsLoaded()) << c.base;
  }
  // Load='False' creates the layout resource without loading it.
  EXPECT_FALSE(m_Resources.Create("<Layout2D Name='Later' FileName='Gui\\Menu' Load='False'/>")->IsLoaded());
}

TEST_F(Layouts, AnEmptyLayoutIsLoadedAndFilledWithoutObjects) {
  CResourceLayout2D* layout = Load("Empty", Document("", ""));
  ASSERT_TRUE(layout->IsLoaded());
  EXPECT_TRUE(layout->GetLayout()->IsFilled());
  // An empty Layout element gives a filled layout with no capacity and no objects, and its
  // Resources list makes nothing.
  EXPECT_EQ(layout->GetLayout()->GetCapacity(), 0u);
  EXPECT_EQ(layout->GetLayout()->GetCount(), 0u);
  EXPECT_TRUE(layout->GetResources().empty());
  // The resource lookup by name ignores case, so "EMPTY" finds the layout made as "Empty".
  EXPECT_EQ(GetLayout2DResource(&m_Resources.Manager(), "EMPTY"), layout);
}

// A text with nothing in it, or a phrase without its id, is empty: the texts draw nothing.
TEST_F(Layouts, EmptyOrMissingTextsReadAsEmpty) {
  CResourceLayout2D* layout = Load("Blank", Document("", R"(
      <Object Type="Text" Name="EmptyText"><TextSource>Plain</TextSource><Text></Text></Object>
      <Object Type="Text" Name="NoText"><TextSource>Plain</TextSource></Object>
      <Object Type="Text" Name="EmptyPhrase"><TextSource>Dictionary</TextSource><PhraseID/></Object>
      <Object Type="Text" Name="NoPhrase"><TextSource>Dictionary</TextSource></Object>)"));
  const CLayout2D* objects = layout->GetLayout();
  // Both an empty Text element and a missing one leave the text empty. Both an empty PhraseID and
  // a missing one leave the phrase id empty. None of them is fatal.
  for (const char* name : {"EmptyText", "NoText", "EmptyPhrase", "NoPhrase"}) {
    ASSERT_NE(objects->Find(name), nullptr) << name;
    EXPECT_STREQ(objects->Find(name)->m_szText.GetText(), "") << name;
    EXPECT_STREQ(objects->Find(name)->m_szPhraseId.GetText(), "") << name;
  }
}

// Unknown types take no index; names ignore case and the first of a name wins; an object
// without a name is only in the array.
TEST_F(Layouts, ObjectsKeepFileOrderAndNames) {
  CResourceLayout2D* layout = Load("Order", Document("", R"(
      <Object Type="Dummy" Name="Title"><Visible>True</Visible></Object>
      <Object Type="Button" Name="Skipped"><Visible>True</Visible></Object>
      <Object Type="Dummy" Name="TITLE"><Visible>False</Visible></Object>
      <Object Type="Dummy"/>
      <Object Name="NoType"/>)"));
  const CLayout2D* objects = layout->GetLayout();
  // The capacity counts all five Object elements. The count keeps only the three Dummy objects,
  // because the Button and the object without a Type are dropped.
  EXPECT_EQ(objects->GetCapacity(), 5u);
  ASSERT_EQ(objects->GetCount(), 3u);
  // Indexes run 0 to 2 in array order, since dropped objects take no index.
  for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(objects->GetObject(i)->m_nIndex, int32_t(i));
  EXPECT_STREQ(objects->GetObject(1)->m_szName.GetText(), "TITLE");
  // Both "Title" and "TITLE" are kept as objects, but a case-insensitive Find returns only the
  // first one.
  EXPECT_EQ(objects->Find("title"), objects->GetObject(0));
  EXPECT_EQ(objects->Find("Skipped"), nullptr);
  EXPECT_TRUE(objects->GetObject(0)->m_bVisible);
  EXPECT_FALSE(objects->GetObject(1)->m_bVisible);
  EXPECT_FALSE(objects->GetObject(2)->m_bVisible);  // no "Visible": hidden
  EXPECT_TRUE(objects->GetObject(2)->m_szName.IsEmpty());
  // An object without a name cannot be found through the empty name. It can only be reached
  // through GetObject.
  EXPECT_EQ(objects->Find(""), nullptr);
}

// Missing values keep the defaults; alignments other than "Start" and "End" centre.
TEST_F(Layouts, ValuesAreReadByKindOverTheDefaults) {
  CResourceLayout2D* layout = Load("Values", Document("", R"(
      <Object Type="Sprite2D" Name="Bare"/>
      <Object Type="Dummy" Name="Set"><Pos>1.5</Pos><Size>0.5;0.25</Size><Scale>2;3</Scale><Color>255;0;0</Color><FontSize>9</FontSize></Object>
      <Object Type="Text" Name="Right"><Pos>-1;1</Pos><Size>7;7</Size><HorizAlign>End</HorizAlign><TextSource>Plain</TextSource><Text>Hi &amp; bye</Text></Object>
      <Object Type="Text" Name="Phrase"><Color>1;2;3;4</Color><FontSize>32</FontSize><FontWrap>1.25</FontWrap><Justify>True</Justify>
        <HorizAlign>Start</HorizAlign><VertAlign>end</VertAlign><TextSource>Dictionary</TextSource><PhraseID>SAVE_TITLE_0</PhraseID><Text>x</Text></Object>
      <Object Type="Graph" Name="Path"><Visible>True</Visible><Pos>5;5</Pos></Object>)"));
  const CLayout2D* objects = layout->GetLayout();
  const SLayoutObject* bare = objects->Find("Bare");
  EXPECT_EQ(bare->m_nKind, SLayoutObject::kSprite);
  EXPECT_EQ(bare->m_fX + bare->m_fY + bare->m_fWidth + bare->m_fHeight, 0.0f);
  EXPECT_EQ(bare->m_fScaleX * bare->m_fScaleY, 1.0f);
  // With no Color element, each of the four channels defaults to 128, giving 0x80808080.
  EXPECT_EQ(bare->m_nColor, 0x80808080u);
  EXPECT_EQ(bare->m_pTexture, nullptr);

  const SLayoutObject* set = objects->Find("Set");
  EXPECT_EQ(set->m_nKind, SLayoutObject::kDummy);
  EXPECT_EQ(set->m_fX, 1.5f);
  // "1.5" is a pair with one value, so y reads as 0.
  EXPECT_EQ(set->m_fY, 0.0f);
  EXPECT_EQ(set->m_fWidth, 0.5f);
  EXPECT_EQ(set->m_fHeight, 0.25f);
  EXPECT_EQ(set->m_fScaleY, 3.0f);
  EXPECT_EQ(set->m_nColor, 0x00FF0000u);
  EXPECT_EQ(set->GetRed(), 255);
  // FontSize is read only for texts, so the Dummy keeps the default of 20.
  EXPECT_EQ(set->m_fFontSize, 20.0f);

  const SLayoutObject* right = objects->Find("Right");
  EXPECT_EQ(right->m_nKind, SLayoutObject::kText);
  EXPECT_EQ(right->m_fX, -1.0f);
  EXPECT_EQ(right->m_fWidth, 0.0f);  // a text has no size
  // Alignment matching is case-sensitive: "Start" gives 0 and "End" gives 2. Anything else,
  // including the Phrase object's "end", gives 1, the centre, which is also the default.
  EXPECT_EQ(right->m_nHorizAlign, 2);
  EXPECT_EQ(right->m_nVertAlign, 1);
  EXPECT_FALSE(right->m_bJustify);
  EXPECT_EQ(right->m_fWrapWidth, 100.0f);
  EXPECT_EQ(right->m_nTextSource, SLayoutObject::kPlainText);
  EXPECT_STREQ(right->m_szText.GetText(), "Hi & bye");

  const SLayoutObject* phrase = objects->Find("Phrase");
  EXPECT_EQ(phrase->m_nColor, 0x04010203u);
  EXPECT_EQ(phrase->m_fFontSize, 32.0f);
  EXPECT_EQ(phrase->m_fWrapWidth, 1.25f);
  EXPECT_TRUE(phrase->m_bJustify);
  EXPECT_EQ(phrase->m_nHorizAlign, 0);
  EXPECT_EQ(phrase->m_nVertAlign, 1);
  // With a Dictionary source, PhraseID is read and the Text element is ignored, so "x" never
  // reaches m_szText.
  EXPECT_EQ(phrase->m_nTextSource, SLayoutObject::kDictionaryText);
  EXPECT_STREQ(phrase->m_szPhraseId.GetText(), "SAVE_TITLE_0");
  EXPECT_TRUE(phrase->m_szText.IsEmpty());

  const SLayoutObject* path = objects->Find("Path");
  EXPECT_EQ(path->m_nKind, SLayoutObject::kGraph);
  // Graph objects read no position, so Pos 5;5 leaves x at 0. With no Resource element, the graph
  // pointer stays null.
  EXPECT_EQ(path->m_fX, 0.0f);
  EXPECT_EQ(path->m_pGraph, nullptr);
}

// Each reference finds its resource and payload; one the kind doesn't use leaves the object
// without it; a listed resource that isn't loaded is loaded.
TEST_F(Layouts, ReferencesTakeTheNamedResourcesPayload) {
  CResourceLayout2D* layout =
      Load("Refs", Document("<Texture Name='Checker' FileName='DemoChecker'/>"
                            "<TextureJpeg Name='Photo' FileName='DemoPhoto' Decompress='False'/>"
                            "<TextureJpt Name='Pointer' FileName='cursor_idle' Load='False'/>"
                            "<TexAnim Name='Sheet' FileName='DemoSheet' Type='UV' FrameCount='8' RowCount='2' "
                            "ColCount='4' FileType='Mpt'/>"
                            "<Font Name='Text' FileName='default'/>"
                            "<Graph Name='Route' FileName='Route' Source='None'/>",
                            R"(<Object Type="Sprite2D" Name="Plain"><Resource Type="Texture">Checker</Resource></Object>
         <Object Type="Sprite2D" Name="Jpeg"><Resource Type="TextureJpeg">photo</Resource></Object>
         <Object Type="Sprite2D" Name="Jpt"><Resource Type="TextureJpt">Pointer</Resource></Object>
         <Object Type="Sprite2D" Name="Anim"><Resource Type="TexAnim">Sheet</Resource></Object>
         <Object Type="Sprite2D" Name="Other"><Resource Type="Font">Text</Resource></Object>
         <Object Type="Text" Name="Caption"><Resource Type="Font">Text</Resource><TextSource>Plain</TextSource></Object>
         <Object Type="Text" Name="Bare"><Resource Type="Texture">Checker</Resource><TextSource>Plain</TextSource></Object>
         <Object Type="Graph" Name="Route"><Resource Type="Graph">Route</Resource></Object>
         <Object Type="Graph" Name="Unused"><Resource Type="Font">Text</Resource></Object>)"));
  const CLayout2D* objects = layout->GetLayout();
  auto* checker = static_cast<CResourceTexture*>(Find("Texture", "Checker"));
  // A plain texture reference fills both the resource pointer and the texture payload taken from
  // it.
  EXPECT_EQ(objects->Find("Plain")->m_pTextureResource, checker);
  EXPECT_EQ(objects->Find("Plain")->m_pTexture, checker->GetTexture());

  auto* photo = static_cast<CResourceJpegTexture*>(Find("TextureJpeg", "Photo"));
  // The reference "photo" finds "Photo", so resource names in object references ignore case too.
  EXPECT_EQ(objects->Find("Jpeg")->m_pTextureJpegResource, photo);
  // Being referenced makes the Decompress='False' JPEG resident.
  EXPECT_TRUE(photo->GetTextureObject()->IsResident());
  EXPECT_EQ(objects->Find("Jpeg")->m_pTexture, photo->GetTextureObject()->GetTexture());

  auto* pointer = static_cast<CResourceJptTexture*>(Find("TextureJpt", "Pointer"));
  ASSERT_TRUE(pointer->IsLoaded());
  EXPECT_EQ(objects->Find("Jpt")->m_pTexture, pointer->GetTextureObject()->GetTexture());
  // A JPT reference fills only m_pTexture. m_pTextureResource is kept for plain textures.
  EXPECT_EQ(objects->Find("Jpt")->m_pTextureResource, nullptr);

  const SLayoutObject* anim = objects->Find("Anim");
  EXPECT_EQ(anim->m_nKind, SLayoutObject::kAnimatedSprite);
  EXPECT_EQ(anim->m_pAnimation, static_cast<CResourceTexAnim*>(Find("TexAnim", "Sheet"))->GetAnimation());
  // A TexAnim reference turns a Sprite2D into an animated sprite that holds the animation and no
  // texture.
  EXPECT_EQ(anim->m_pTexture, nullptr);

  EXPECT_EQ(objects->Find("Other")->m_nKind, SLayoutObject::kSprite);
  // A Font reference on a sprite is ignored. The object stays a plain sprite with neither texture
  // nor font.
  EXPECT_EQ(objects->Find("Other")->m_pTexture, nullptr);
  EXPECT_EQ(objects->Find("Other")->m_pFontResource, nullptr);
  auto* font = static_cast<CResourceFont*>(Find("Font", "Text"));
  EXPECT_EQ(objects->Find("Caption")->m_pFontResource, font);
  EXPECT_EQ(objects->Find("Caption")->m_pFont, font->GetFont());
  // The reverse also holds: a Texture reference on a text fills neither the font nor the texture.
  EXPECT_EQ(objects->Find("Bare")->m_pFont, nullptr);
  EXPECT_EQ(objects->Find("Bare")->m_pTexture, nullptr);
  EXPECT_EQ(objects->Find("Route")->m_pGraph, GetGraphResource(&m_Resources.Manager(), "Route")->GetGraph());
  EXPECT_NE(objects->Find("Route")->m_pGraph, nullptr);
  EXPECT_EQ(objects->Find("Unused")->m_pGraph, nullptr);
  // The six listed resources are recorded. The object references themselves add no entries.
  EXPECT_EQ(layout->GetResources().size(), 6u);
}

// Death tests of their own suite, which runs alone: forked before any test has left a thread
// running, they need no fresh program each.
using LayoutsDeathTest = Layouts;

TEST_F(LayoutsDeathTest, BrokenLayoutsAreFatalAndNameWhatIsMissing) {
  // Self lists itself. Outer lists Inner, and Inner lists "outer", so the cycle is caught by a
  // name comparison that ignores case, and the message quotes the name as the inner list writes
  // it.
  Write("Self", Document(Layout("Self"), ""));
  Write("Outer", Document(Layout("Inner"), ""));
  Write("Inner", Document(Layout("outer"), ""));
  const struct {
    const char* name;
    std::string document;
    const char* message;
  } kCases[] = {
      {"NoResources", "<L><Layout/></L>",
       "ksResourceLayout2D\\.cpp\\([0-9]+\\): Layout file Gui\\\\NoResources\\.2dl has no Resources element"},
      {"NoLayout", "<L><Resources/></L>",
       "ksResourceLayout2D\\.cpp\\([0-9]+\\): Layout file Gui\\\\NoLayout\\.2dl has no Layout element"},
      {"Unlisted", Document("", "<Object Type='Sprite2D'><Resource Type='Texture'>Nowhere</Resource></Object>"),
       "Layout file Gui\\\\Unlisted\\.2dl: Texture resource \"Nowhere\" not found"},
      {"Unnamed", Document("", "<Object Type='Text'><Resource Type='Font'/><TextSource>Plain</TextSource></Object>"),
       "Layout file Gui\\\\Unnamed\\.2dl: Font resource \"\" not found"},
      {"NoSource", Document("", "<Object Type='Text' Name='T'/>"),
       "ksResourceLayout2D\\.cpp\\([0-9]+\\): Layout file Gui\\\\NoSource\\.2dl: Unsupported text source"},
      {"BadSource", Document("", "<Object Type='Text'><TextSource>plain</TextSource></Object>"),
       "Layout file Gui\\\\BadSource\\.2dl: Unsupported text source"},
      {"Malformed", "<L><Resources></L>", "Gui\\\\Malformed\\.2dl"},
  };
  for (const auto& c : kCases) {
    Write(c.name, c.document);
    // EXPECT_EXIT runs each load in a forked child. It requires exit code 1 and standard error
    // matching the message.
    EXPECT_EXIT(Load(c.name), testing::ExitedWithCode(1), c.message) << c.name;
  }
  // Nothing was written under "Missing", so the file read itself fails.
  EXPECT_EXIT(Load("Missing"), testing::ExitedWithCode(1), "No such file: Gui\\\\Missing\\.2dl");
  EXPECT_EXIT(Load("Self"), testing::ExitedWithCode(1), "Layout \"Self\" is already being loaded");
  EXPECT_EXIT(Load("Outer"), testing::ExitedWithCode(1), "Layout \"outer\" is already being loaded");
}

// Layouts listing layouts, deeper than any fixed stack: every level loads and the names
// leave the stack.
TEST_F(Layouts, TwelveNestedLayoutsLoad) {
  for (int level = 1; level <= 12; ++level) {
    const std::string name = "Level" + std::to_string(level);
    // Each level lists the next one. The twelfth lists a texture instead, so the chain ends.
    const std::string inner = level < 12 ? Layout(("Level" + std::to_string(level + 1)).c_str()) : Texture("Deepest");
    Write(name.c_str(), Document(inner, "<Object Type='Dummy' Name='" + name + "'/>"));
  }
  CResourceLayout2D* top = Load("Level1");
  EXPECT_TRUE(top->IsLoaded());
  // After the top load returns, the loader's loading count is back to zero: every nested name has
  // left the stack.
  EXPECT_EQ(Loader()->GetLoadingCount(), 0u);
  for (int level = 2; level <= 12; ++level) {
    const std::string name = "Level" + std::to_string(level);
    auto* layout = GetLayout2DResource(&m_Resources.Manager(), name.c_str());
    ASSERT_NE(layout, nullptr) << name;
    EXPECT_NE(layout->GetLayout()->Find(name.c_str()), nullptr) << name;
  }
  ASSERT_NE(Find("Texture", "Deepest"), nullptr);
  // Unloading the top deletes the chain its lists made.
  top->Unload();
  EXPECT_EQ(GetLayout2DResource(&m_Resources.Manager(), "Level2"), nullptr);
  EXPECT_EQ(Find("Texture", "Deepest"), nullptr);
}

TEST_F(Layouts, UnloadThenLoadRebuildsTheListedResources) {
  CResourceLayout2D* layout = Load(
      "Again",
      Document(Texture("Mine"), "<Object Type='Sprite2D' Name='S'><Resource Type='Texture'>Mine</Resource></Object>"));
  layout->Unload();
  EXPECT_FALSE(layout->IsLoaded());
  EXPECT_EQ(layout->GetLayout(), nullptr);
  EXPECT_TRUE(layout->GetResources().empty());
  EXPECT_EQ(Find("Texture", "Mine"), nullptr);
  layout->Load();
  ASSERT_TRUE(layout->IsLoaded());
  ASSERT_EQ(layout->GetResources().size(), 1u);
  EXPECT_EQ(layout->GetResources()[0], Find("Texture", "Mine"));
  EXPECT_EQ(layout->GetLayout()->Find("S")->m_pTextureResource, Find("Texture", "Mine"));
  // Load on a loaded layout unloads it first: the texture is made anew, counted once.
  layout->Load();
  EXPECT_EQ(layout->GetResources().size(), 1u);
  // The reload made the texture once and counted it once: the use count is 1 and not 2.
  EXPECT_EQ(Loader()->GetUseCount(Find("Texture", "Mine")->GetSerial()), 1u);
}

// A resource a layout made goes when no loaded layout lists it any more, once however often
// it is listed; one that stood before any layout listed it stays.
TEST_F(Layouts, SharedResourcesGoWithTheLastLayoutThatListsThem) {
  m_Resources.Create(Texture("Before").c_str());
  // A lists "Shared" and "shared", which name one texture. B lists "SHARED". Before exists before
  // either layout loads.
  Write("A", Document(Texture("Shared") + Texture("Before") + Texture("shared"), ""));
  Write("B", Document(Texture("SHARED") + Texture("Before"), ""));
  CResourceLayout2D* a = Load("A");
  CResourceLayout2D* b = Load("B");
  CResourceBase* shared = Find("Texture", "Shared");
  EXPECT_EQ(a->GetResources().size(), 2u);
  // Each loaded layout counts Shared once, however often it lists it, so A and B give 2. Before
  // was made outside any layout and counts 0.
  EXPECT_EQ(Loader()->GetUseCount(shared->GetSerial()), 2u);
  EXPECT_EQ(Loader()->GetUseCount(Find("Texture", "Before")->GetSerial()), 0u);
  a->Unload();
  // With B still listing Shared, A's unload leaves it in the manager and loaded.
  EXPECT_EQ(Find("Texture", "Shared"), shared);
  EXPECT_TRUE(shared->IsLoaded());
  b->Unload();
  EXPECT_EQ(Find("Texture", "Shared"), nullptr);
  EXPECT_NE(Find("Texture", "Before"), nullptr);

  // A layout destroyed while loaded no longer counts.
  a->Load();
  b->Load();
  m_Resources.Manager().DeleteResource(a);
  // Deleting a loaded layout drops its uses as well, leaving only B's.
  EXPECT_EQ(Loader()->GetUseCount(Find("Texture", "Shared")->GetSerial()), 1u);
  b->Unload();
  EXPECT_EQ(Find("Texture", "Shared"), nullptr);
}

// What a layout's list makes is the layout's: deleting the group that was current when it
// loaded leaves it to the layout, whose objects still hold it, and the layout's unload takes it.
TEST_F(Layouts, ALayoutsResourcesOutliveTheGroupCurrentAtItsLoad) {
  CResourceLayout2D* layout = Load("Kept", Document("", ""));
  Write("Kept", Document(Texture("Passing"),
                         "<Object Type='Sprite2D' Name='S'><Resource Type='Texture'>Passing</Resource></Object>"));
  // Making "StateResources" current before the load checks whether the layout's resources join
  // that group. The layout keeps them apart, so the group is never even created.
  m_Resources.Manager().SetCurrentGroup("StateResources");
  layout->Load();
  EXPECT_STREQ(m_Resources.Manager().GetCurrentGroup().GetText(), "StateResources");
  CResourceBase* passing = Find("Texture", "Passing");
  ASSERT_NE(passing, nullptr);
  EXPECT_EQ(m_Resources.Manager().GetGroup("StateResources"), nullptr) << "nothing of the layout's joined it";
  // Deleting the current group touches nothing of the layout's: the texture stays findable,
  // loaded, and held by the object.
  m_Resources.Manager().DeleteResourceGroup("StateResources");
  ASSERT_TRUE(layout->IsLoaded());
  EXPECT_EQ(Find("Texture", "Passing"), passing);
  EXPECT_EQ(layout->GetLayout()->Find("S")->m_pTextureResource, passing);
  EXPECT_TRUE(passing->IsLoaded());
  layout->Unload();
  EXPECT_EQ(Find("Texture", "Passing"), nullptr);
}

namespace {

// A resource type that counts its destroyed resources.
class CCountedResource : public CResourceBase {
 public:
  explicit CCountedResource(int& destroyed) : CResourceBase("counted"), m_pDestroyed(&destroyed) {}
  ~CCountedResource() override { ++*m_pDestroyed; }
  void Unload() override {}
  void Load() override {}
  const char* GetTypeName() const override { return "Counted"; }

 private:
  int* m_pDestroyed;
};

class CCountedLoader : public CResourceLoader {
 public:
  CResourceBase* Create(const CStr&, const CStr&, const TiXmlElement*, bool, bool) override {
    // Each resource reports its own destruction through the loader's counter, so a test can tell
    // whether a resource was destroyed or only removed from the manager's tables.
    return new CCountedResource(m_nDestroyed);
  }
  int m_nDestroyed = 0;
};

}  // namespace

// The layout's own group deleted under it: what its list made lives on, out of the manager's
// tables, until the layout unloads; a namesake made since is not the layout's.
TEST_F(Layouts, WhatALayoutMadeOutlivesItsGroupAndItsUnloadLeavesANamesakeMadeSince) {
  auto* counted = new CCountedLoader;
  m_Resources.Manager().AddLoader("Counted", counted);
  CResourceLayout2D* layout = Load("Counting", Document("<Counted Name='Place' FileName='x'/>", ""));
  CResourceBase* made = Find("Counted", "Place");
  ASSERT_NE(made, nullptr);
  // Deleting the layout's own group removes Place from the manager's tables without destroying it.
  // The layout keeps it in its list under the same serial.
  m_Resources.Manager().DeleteResourceGroup(layout->GetGroupName());
  EXPECT_EQ(counted->m_nDestroyed, 0);
  EXPECT_EQ(Find("Counted", "Place"), nullptr);
  ASSERT_EQ(layout->GetResources().size(), 1u);
  EXPECT_EQ(layout->GetResources()[0]->GetSerial(), made->GetSerial());
  // A namesake made after the group went is a new resource. The layout's unload destroys only its
  // own resource, matched by serial, and the later one stays findable.
  CResourceBase* later = m_Resources.Create("<Counted Name='Place' FileName='x'/>");
  layout->Unload();
  EXPECT_EQ(counted->m_nDestroyed, 1);
  EXPECT_EQ(Find("Counted", "Place"), later);
}

// Resources another group's list made, listed by the layout or only named by its objects: the
// group's deletion takes them out of the manager, and the layout's objects still point at
// live resources until it unloads (AddressSanitizer reads every pointer here).
TEST_F(Layouts, ALayoutKeepsWhatItPointsAtWhenTheGroupThatMadeItIsDeleted) {
  auto* counted = new CCountedLoader;
  m_Resources.Manager().AddLoader("Counted", counted);
  m_Resources.Manager().SetCurrentGroup("State");
  m_Resources.Create(Texture("Shared").c_str());
  m_Resources.Create("<Font Name='Caption' FileName='default'/>");
  m_Resources.Create("<Counted Name='Listed' FileName='x'/>");
  m_Resources.Manager().SetCurrentGroup("Layouts");
  const std::string objects =
      "<Object Type='Sprite2D' Name='S'><Resource Type='Texture'>Shared</Resource></Object>"
      "<Object Type='Text' Name='T'><Resource Type='Font'>Caption</Resource><TextSource>Plain</TextSource></Object>";
  CResourceLayout2D* layout =
      Load("Borrowing", Document(Texture("Shared") + "<Counted Name='Listed' FileName='x'/>", objects));
  CResourceLayout2D* second = Load("Borrowing2", Document("", objects));

  // Deleting State removes all three resources from the manager's tables. None is destroyed yet,
  // because the layouts still list or point at them.
  m_Resources.Manager().DeleteResourceGroup("State");
  EXPECT_EQ(Find("Texture", "Shared"), nullptr);
  EXPECT_EQ(Find("Font", "Caption"), nullptr);
  EXPECT_EQ(Find("Counted", "Listed"), nullptr);
  EXPECT_EQ(counted->m_nDestroyed, 0);
  ASSERT_TRUE(layout->IsLoaded());
  for (CResourceLayout2D* each : {layout, second}) {
    const SLayoutObject* sprite = each->GetLayout()->Find("S");
    ASSERT_NE(sprite->m_pTextureResource, nullptr);
    EXPECT_TRUE(sprite->m_pTextureResource->IsLoaded());
    EXPECT_EQ(sprite->m_pTextureResource->GetTexture(), sprite->m_pTexture);
    const SLayoutObject* text = each->GetLayout()->Find("T");
    EXPECT_EQ(text->m_pFontResource->GetFont(), text->m_pFont);
  }
  EXPECT_EQ(layout->GetResources().size(), 2u);
  // The listed resources keep their list order: the texture first, then the Counted one.
  EXPECT_STREQ(layout->GetResources()[1]->GetTypeName(), "Counted");

  layout->Unload();
  // The first layout's unload destroys Listed exactly once. The second layout, which only named
  // the texture and font in its objects, still points at live data.
  EXPECT_EQ(counted->m_nDestroyed, 1);
  EXPECT_EQ(second->GetLayout()->Find("S")->m_pTextureResource->GetTexture(),
            second->GetLayout()->Find("S")->m_pTexture);
  // The last holder destroyed while loaded lets the texture and the font go with it.
  m_Resources.Manager().DeleteResource(second);
}

// The writer's file read back: every kind and field as written.
TEST_F(Layouts, WrittenLayoutsReadBackWithEveryField) {
  SLayoutFile file;
  file.directory = "";
  file.resources = {{"Texture", "Checker", "DemoChecker", {}},
                    {"TexAnim",
                     "Sheet",
                     "DemoSheet",
                     {{"Type", "UV"}, {"FrameCount", "8"}, {"RowCount", "2"}, {"ColCount", "4"}, {"FileType", "Mpt"}}},
                    {"Font", "Text", "default", {{"BindImages", "False"}}}};
  SLayoutObjectRecord sprite = LayoutObject("Sprite2D", "Sprite & co", "Texture", "Checker");
  sprite.x = 0.125f, sprite.y = -0.7f, sprite.width = 1.0f / 3.0f, sprite.height = 2.5f;
  sprite.scaleX = 1.5f, sprite.scaleY = 0.75f;
  sprite.red = 1, sprite.green = 2, sprite.blue = 3, sprite.alpha = 4;
  SLayoutObjectRecord anim = sprite;
  anim.name = "Anim";
  anim.resourceType = "TexAnim";
  anim.resourceName = "Sheet";
  anim.visible = false;
  SLayoutObjectRecord dummy;
  dummy.name = "Area";
  dummy.x = 3, dummy.width = 4, dummy.red = 200;
  // A Widget of an unknown type with no name counts toward the capacity of 7 but not toward the
  // count of 6.
  const SLayoutObjectRecord unknown = LayoutObject("Widget", "");
  SLayoutObjectRecord text = LayoutObject("Text", "Line", "Font", "Text");
  text.x = -1, text.y = 0.5f, text.fontSize = 36, text.wrapWidth = 0.8f, text.justify = true;
  text.horizAlign = "End", text.vertAlign = "Start", text.text = "<Hello> \"you\"";
  SLayoutObjectRecord phrase = text;
  // The phrase copies the text, but it is unnamed, has no font and reads its text from the
  // dictionary.
  phrase.named = false;
  phrase.hasResource = false;
  phrase.dictionary = true;
  phrase.phraseId = "SAVE_TITLE_1";
  const SLayoutObjectRecord graph = LayoutObject("Graph", "Path");
  file.objects = {sprite, anim, dummy, unknown, text, phrase, graph};
  const CLayout2D* layout = Load("Written", WriteLayout2D(file))->GetLayout();

  ASSERT_EQ(layout->GetCapacity(), 7u);
  ASSERT_EQ(layout->GetCount(), 6u);
  const SLayoutObject* read[] = {layout->GetObject(0), layout->GetObject(1), layout->GetObject(2),
                                 layout->GetObject(3), layout->GetObject(4), layout->GetObject(5)};
  const SLayoutObjectRecord* written[] = {&sprite, &anim, &dummy, &text, &phrase, &graph};
  // The expected kinds: sprite 1, animated sprite 2, dummy 3, text 4 for both the text and the
  // phrase, graph 5.
  const int32_t kinds[] = {1, 2, 3, 4, 4, 5};
  for (int i = 0; i < 6; ++i) {
    const SLayoutObject& object = *read[i];
    const SLayoutObjectRecord& record = *written[i];
    EXPECT_EQ(object.m_nKind, kinds[i]) << i;
    // A record written without a name reads back with an empty name.
    EXPECT_EQ(std::string(object.m_szName.GetText()), record.named ? record.name : "") << i;
    EXPECT_EQ(object.m_bVisible, record.visible) << i;
    // Graph objects read no position or colour, so the geometry checks skip them.
    if (object.m_nKind == SLayoutObject::kGraph) continue;
    EXPECT_EQ(object.m_fX, record.x) << i;
    EXPECT_EQ(object.m_fY, record.y) << i;
    // The colour is read back packed as ARGB. The sprite's red 1, green 2, blue 3 and alpha 4 give
    // 0x04010203.
    EXPECT_EQ(object.m_nColor,
              uint32_t(record.alpha) << 24 | uint32_t(record.red) << 16 | uint32_t(record.green) << 8 | record.blue)
        << i;
    if (object.m_nKind == SLayoutObject::kText) {
      EXPECT_EQ(object.m_fFontSize, record.fontSize) << i;
      EXPECT_EQ(object.m_fWrapWidth, record.wrapWidth) << i;
      EXPECT_EQ(object.m_bJustify, record.justify) << i;
      // Both texts were written with "End" and "Start", which read back as 2 and 0.
      EXPECT_EQ(object.m_nHorizAlign, 2) << i;
      EXPECT_EQ(object.m_nVertAlign, 0) << i;
      EXPECT_EQ(object.m_nTextSource, record.dictionary ? 1 : 0) << i;
      EXPECT_EQ(std::string(object.m_szText.GetText()), record.dictionary ? "" : record.text) << i;
      EXPECT_EQ(std::string(object.m_szPhraseId.GetText()), record.dictionary ? record.phraseId : "") << i;
      EXPECT_EQ(object.m_pFont != nullptr, record.hasResource) << i;
    } else {
      EXPECT_EQ(object.m_fWidth, record.width) << i;
      EXPECT_EQ(object.m_fHeight, record.height) << i;
      EXPECT_EQ(object.m_fScaleX, record.scaleX) << i;
      EXPECT_EQ(object.m_fScaleY, record.scaleY) << i;
    }
  }
  EXPECT_NE(read[0]->m_pTexture, nullptr);
  EXPECT_NE(read[1]->m_pAnimation, nullptr);
  // The sprite's name contains '&', so finding it shows that the writer escapes the name and the
  // reader restores it.
  EXPECT_EQ(layout->Find("Sprite & co"), read[0]);
}
