/*
 * Tests the loader that turns GUI documents into screens, and the screens it builds: item
 * numbering, name lookup, button nodes, labels, scene membership, background drift, visibility,
 * area events and hover pictures. Each GuiDocument test runs twice, once over loose and once over
 * packed content, each through a CGuiDocuments fixture that loads screens by document name. Item
 * ids come from a counter kept by CGuiLoader across loads, so the tests read it first and check
 * only offsets from it. The death tests load faulty documents in a child process and match the
 * message printed before it exits with code 1.
 */
#include "Src/Gui/PN_GuiLoader.h"

#include <gtest/gtest.h>

#include <iterator>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ksQuickNode.h"
#include "Src/Gui/PN_Button.h"
#include "Src/Gui/PN_ButtonNode.h"
#include "Src/Gui/PN_GuiArea.h"
#include "Src/Gui/PN_GuiLabel.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_LayoutSpace.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"
#include "Src/Gui/PN_TextObjectNode.h"
#include "Tests/Gui/GuiDocuments.h"

using namespace Pannato;

namespace {

// An area alone, to watch what it tells.
const char* const kArea = "<Screen Layout='GuiTest'><GuiItem Name='A' Type='Area' Object='root/window'/></Screen>";

// The fixture document "GuiTest" (Tests/Gui/Fixtures), in loose and in packed content.
class GuiDocument : public ::testing::TestWithParam<bool> {
 protected:
  // GetParam() is true for the packed run, as the suite's name generator shows; the "Area"
  // document from kArea is offered next to the fixture documents.
  CGuiDocuments m_Docs{GetParam(), {DocumentFile("Area", kArea)}};
};

}  // namespace

TEST_P(GuiDocument, ItemsAreNumberedWindowsFirstInBlocksOfAThousand) {
  // Earlier tests have already advanced the shared counter, so ids are checked relative to its
  // value here, not as absolute numbers.
  const int32_t first = CGuiLoader::GetNextItemId();
  CGuiScreen& screen = m_Docs.Load("GuiTest");
  // "Play" and "play" are two distinct items whose names differ only in case; the list gives the
  // order in which GuiTest's items receive consecutive ids.
  const char* const kLoadOrder[] = {"Title", "Hover", "Play", "play", "Keyed", "Sprite", "Plain", "Framed"};
  ASSERT_EQ(screen.GetItemCount(), std::size(kLoadOrder));
  for (uint32_t i = 0; i < std::size(kLoadOrder); ++i)
    EXPECT_EQ(screen.GetItem(i)->m_nId, first + int32_t(i)) << kLoadOrder[i];
  EXPECT_EQ(screen.GetItem(0)->m_nKind, IGuiItem::KIND_LABEL);
  EXPECT_EQ(screen.GetItem(2)->m_nKind, IGuiItem::KIND_BUTTON);
  // After a screen loads, the counter rounds up to the next multiple of 1000 above the first id: a
  // first id of 1003 gives 2000, and a first id of exactly 2000 gives 3000.
  const int32_t block = (first / 1000 + 1) * 1000;
  EXPECT_EQ(CGuiLoader::GetNextItemId(), block);
  m_Docs.Load("Empty");
  // A document with no items still moves the counter on by a whole block.
  EXPECT_EQ(CGuiLoader::GetNextItemId(), block + 1000);
  // A button made outside any document takes the next id too.
  EXPECT_EQ(CGuiLoader::TakeItemId(), block + 1000);
  // The id taken by hand is not skipped and loading does not round up beforehand, so this screen's
  // first item gets the id right after it.
  EXPECT_EQ(m_Docs.Load("GuiTest").GetItem(0)->m_nId, block + 1001);
}

TEST_P(GuiDocument, NamesIgnoreCaseAndFindTheFirstOfTwo) {
  CGuiScreen& screen = m_Docs.Load("GuiTest");
  // Lookup ignores case and stops at the first match, so "PLAY" finds item 2 ("Play") and never
  // item 3 ("play").
  EXPECT_EQ(screen.FindItem("PLAY"), screen.GetItem(2));
  EXPECT_EQ(screen.GetItemId("play"), screen.GetItem(2)->m_nId);
  EXPECT_EQ(screen.FindItem("nothing"), nullptr);
  EXPECT_EQ(screen.FindGroup("options"), screen.GetWindows()[0].get());
  EXPECT_EQ(screen.GetItem(2)->m_nTag, 7);
  // An item whose document gives no tag gets 0.
  EXPECT_EQ(screen.GetItem(3)->m_nTag, 0);
  EXPECT_STREQ(static_cast<CButton*>(screen.GetItem(2))->m_szText.GetText(), "Play");
  EXPECT_STREQ(static_cast<CButton*>(screen.FindItem("Keyed"))->m_szText.GetText(),
               "Options");  // the phrase, not "Literal"
  // With no targets named in the document, a button sends to the owner the screen was loaded for.
  EXPECT_EQ(screen.GetItem(2)->GetTargets(), std::vector<int32_t>{m_Docs.m_Owner.GetId()});
}

TEST_P(GuiDocument, SpriteButtonsAreMadeOnlyForTrueAndTakeTheirTextObjectsText) {
  CGuiScreen& screen = m_Docs.Load("GuiTest");
  const CButton& sprite = static_cast<const CButton&>(*screen.FindItem("Sprite"));
  const CButton& plain = static_cast<const CButton&>(*screen.FindItem("Plain"));
  ASSERT_NE(sprite.m_pButtonNode, nullptr);
  // Only a button marked for a node gets one; the other keeps a null node.
  EXPECT_EQ(plain.m_pButtonNode, nullptr);
  EXPECT_EQ(sprite.m_nTag, -3);
  // The plain button takes its text from its layout text object and hides that object.
  EXPECT_STREQ(plain.m_szText.GetText(), "Title");
  EXPECT_FALSE(plain.m_pTextObject->m_bVisible);
  EXPECT_STREQ(sprite.m_szText.GetText(), "Start");  // the phrase of its identifier
  EXPECT_EQ(sprite.m_pButtonNode->m_pTextObject, sprite.m_pTextObject);
  EXPECT_EQ(sprite.m_pButtonNode->m_fWidth, 0.2f);
  EXPECT_EQ(sprite.m_pButtonNode->GetLook(), CButton::LOOK_IDLE);
  // Sounds not given in the document are -1; here each button names the same sound resource for a
  // different event, and both resolve to 41.
  EXPECT_EQ(plain.m_nPressSound, 41);
  EXPECT_EQ(plain.m_nEnterSound, -1);
  EXPECT_EQ(sprite.m_nPressSound, -1);
  EXPECT_EQ(sprite.m_nEnterSound, 41);
}

TEST_P(GuiDocument, TheOverLookSwellsOnceUnlessInactive) {
  CGuiScreen& screen = m_Docs.Load("GuiTest");
  CButtonNode& node = *static_cast<CButton&>(*screen.FindItem("Sprite")).m_pButtonNode;
  node.SetLook(CButton::LOOK_OVER);
  // One step of 1/14 into the over look swells the scale to 1.05; the next step ends the pulse and
  // the scale returns to 1.0.
  node.Update(1.0f / 14);
  EXPECT_NEAR(node.m_fScaleX, 1.05f, 1e-5f);
  node.Update(1.0f / 14);
  EXPECT_FALSE(node.GetLookData(CButton::LOOK_OVER).m_bPulsing);
  EXPECT_NEAR(node.m_fScaleY, 1.0f, 1e-5f);
  node.Update(1.0f / 14);
  EXPECT_NEAR(node.m_fScaleY, 1.0f, 1e-5f);
  node.SetLook(CButton::LOOK_OVER);
  // Switching to inactive right after the over look stops the swell from starting, so the scale
  // stays at 1.0.
  node.SetLook(CButton::LOOK_INACTIVE);
  node.Update(1.0f / 14);
  EXPECT_NEAR(node.m_fScaleY, 1.0f, 1e-5f);
  EXPECT_EQ(node.GetLookData(CButton::LOOK_IDLE).m_fEdgeAspect, 0.5f);
}

TEST_P(GuiDocument, AWindowTakesTheObjectsBeginningWithItsGroup) {
  CGuiScreen& screen = m_Docs.Load("GuiTest");
  const CGuiWindow& window = *screen.GetWindows()[0];
  EXPECT_EQ(window.GetObjectIndices(), (std::vector<int32_t>{0, 1}));  // not "Root/win/b"
  EXPECT_EQ(window.GetItems().size(), 2u);
}

TEST_P(GuiDocument, ALabelHidesItsObjectAndDrawsItWithANodeOfItsOwn) {
  CGuiScreen& screen = m_Docs.Load("GuiTest");
  const CGuiLabel& label = static_cast<const CGuiLabel&>(*screen.FindItem("Title"));
  // The label hides the layout's own text object and draws it through a text node that points back
  // at that object.
  EXPECT_FALSE(label.m_pObject->m_bVisible);
  EXPECT_EQ(label.GetTextNode()->m_pObject, label.m_pObject);
  EXPECT_STREQ(label.GetTextNode()->GetText(), "Title");
}

TEST_P(GuiDocument, InitTellsTheOwnerOnceThatTheScreenIsHiddenAndShowingAlwaysTells) {
  CGuiScreen& screen = m_Docs.Load("GuiTest");
  // Loading alone already reports one hidden state (argument 0), so GUI_EVENT_SHOWN must be 8 for
  // the next check to hold.
  EXPECT_EQ(m_Docs.m_Owner.m_aSeen, (std::vector<SGuiEventSeen>{{GUI_EVENT_SHOWN, 0}}));
  EXPECT_FALSE(screen.IsVisible());
  screen.Show(true);
  screen.Show(true);
  // Each Show(true) reports again, even when the screen is already visible.
  EXPECT_EQ(m_Docs.m_Owner.m_aSeen, (std::vector<SGuiEventSeen>{{8, 0}, {8, 1}, {8, 1}}));
  EXPECT_TRUE(screen.GetLayoutNode()->m_nFlags & Kestrom::SCENE_NODE_SHOWN);
  EXPECT_TRUE(screen.GetPreLayoutNode()->m_nFlags & Kestrom::SCENE_NODE_SHOWN);
}

TEST_P(GuiDocument, TheGroupDrawsBackgroundThenLayoutThenItems) {
  CGuiScreen& screen = m_Docs.Load("GuiTest");
  std::vector<Kestrom::ISceneNode*> members;
  // Each member entry holds the scene node two levels down, in m_pValue->m_pValue; the list is
  // walked in drawing order.
  for (auto* entry = m_Docs.m_Scene.FindGroup("Default")->m_Members.GetHead(); entry; entry = entry->m_pNext) {
    members.push_back(entry->m_pValue->m_pValue);
  }
  // The window's label, then the top-level sprite button and the framed button's pictures.
  const CButton& framed = static_cast<const CButton&>(*screen.FindItem("Framed"));
  const std::vector<Kestrom::ISceneNode*> expected = {screen.GetPreLayoutNode(),
                                                      screen.GetLayoutNode(),
                                                      static_cast<CGuiLabel*>(screen.FindItem("Title"))->GetTextNode(),
                                                      static_cast<CButton*>(screen.FindItem("Sprite"))->m_pButtonNode,
                                                      framed.m_pExternIdle,
                                                      framed.m_pExternOver,
                                                      framed.m_pExternPressed};
  EXPECT_EQ(members, expected);
}

TEST_P(GuiDocument, ADeletedScreenTakesAllItsNodesOutOfTheScene) {
  CGuiScreen& screen = m_Docs.Load("GuiTest");
  // These are the same seven nodes as in the "Default" group's list.
  EXPECT_EQ(m_Docs.m_Scene.GetNodeCount(), 7u);
  // The fixture's list of screens is emptied before the screen is deleted directly.
  m_Docs.m_aScreens.clear();
  delete &screen;
  EXPECT_EQ(m_Docs.m_Scene.GetNodeCount(), 0u);
  m_Docs.Load("GuiTest");  // loaded again, as a language change does
  EXPECT_EQ(m_Docs.m_Scene.GetNodeCount(), 7u);
}

TEST_P(GuiDocument, TheBackgroundDriftsInSmallStepsOnlyWhileShown) {
  CGuiScreen& screen = m_Docs.Load("GuiTest");
  // Updates while hidden leave the phase at 0.
  screen.Update(0.5f);
  EXPECT_EQ(screen.GetBackgroundPhase(), 0.0f);
  screen.Show(true);
  // The phase grows by half the step, with the step capped at 0.01 and negative steps ignored: 0.5
  // adds 0.005, -1.0 adds nothing and 0.004 adds 0.002.
  const struct { float step, phase; } kSteps[] = {{0.5f, 0.005f}, {-1.0f, 0.005f}, {0.004f, 0.007f}};
  for (const auto& s : kSteps) {
    screen.Update(s.step);
    EXPECT_NEAR(screen.GetBackgroundPhase(), s.phase, 1e-6f) << s.step;
  }
  // 199 steps of 0.01 add 0.995 to 0.007, giving 1.002, which wraps to 0.002.
  for (int i = 0; i < 199; ++i) screen.Update(0.01f);
  EXPECT_NEAR(screen.GetBackgroundPhase(), 0.002f, 1e-4f);  // wrapped past 1
}

TEST_P(GuiDocument, HiddenItemsOfAWindowAndTheirObjectsFollowTheItemsVisibleFlag) {
  CGuiScreen& screen = m_Docs.Load("GuiTest");
  CGuiWindow& window = *screen.FindGroup("Options");
  // The flag is cleared before Show, so showing hides the window's items and their layout objects
  // 0 and 1, while object 2 and the top-level "Play" stay visible.
  window.m_bItemsVisible = false;
  screen.Show(true);
  for (const auto& item : window.GetItems()) EXPECT_FALSE(item->IsVisible());
  EXPECT_FALSE(screen.GetLayoutNode()->IsObjectVisible(0));
  EXPECT_FALSE(screen.GetLayoutNode()->IsObjectVisible(1));
  EXPECT_TRUE(screen.GetLayoutNode()->IsObjectVisible(2));
  EXPECT_TRUE(screen.FindItem("Play")->IsVisible());
}

TEST_P(GuiDocument, AreasTellWhenThePointerEntersAndLeavesEdgesIncluded) {
  CGuiScreen& screen = m_Docs.Load("Area");
  const int32_t id = screen.GetItemId("A");
  screen.Show(true);
  m_Docs.m_Owner.m_aSeen.clear();
  const struct {
    float x, y;
    std::vector<SGuiEventSeen> seen;
  } kMoves[] = {
      {-0.4f, 0.1f, {{6, id}}},  // the corner
      {-0.5f, 0.0f, {}},
      {0.0f, 0.0f, {{7, id}}},
      {0.0f, 0.0f, {}},
  };
  for (const auto& m : kMoves) {
    // The pointer is set directly in layout space, skipping input and camera projection.
    g_PointerPosition = {m.x, m.y, 0, 0};
    screen.Update(0.01f);
    EXPECT_EQ(m_Docs.m_Owner.m_aSeen, m.seen) << m.x << "," << m.y;
    m_Docs.m_Owner.m_aSeen.clear();
  }
  // The pointer is left inside the area, then the screen is hidden before the pointer moves out.
  g_PointerPosition = {-0.5f, 0.0f, 0, 0};
  screen.Update(0.01f);
  screen.Show(false);
  m_Docs.m_Owner.m_aSeen.clear();
  g_PointerPosition = {0.0f, 0.0f, 0, 0};
  screen.Update(0.01f);
  screen.FindItem("A")->Update(0.01f);
  EXPECT_TRUE(m_Docs.m_Owner.m_aSeen.empty());  // hidden: no leave
}

TEST_P(GuiDocument, ButtonsSwapTheirPicturesWithTheHover) {
  CGuiScreen& screen = m_Docs.Load("GuiTest");
  const CButton& play = static_cast<const CButton&>(*screen.FindItem("Play"));
  const CButton& framed = static_cast<const CButton&>(*screen.FindItem("Framed"));
  screen.Show(true);
  // What shows, idle pictures first: the objects of "Play", the pictures of "Framed".
  const auto shown = [&] {
    // A picture node counts as shown when its SCENE_NODE_SHOWN flag is set.
    const auto node = [](const Kestrom::ISceneNode* n) { return (n->m_nFlags & Kestrom::SCENE_NODE_SHOWN) != 0; };
    return std::vector<bool>{play.m_pObject->m_bVisible,          play.m_pAdditionalIdleObject->m_bVisible,
                             play.m_pMouseOverObject->m_bVisible, play.m_pAdditionalOverObject->m_bVisible,
                             node(framed.m_pExternIdle),          node(framed.m_pExternOver),
                             node(framed.m_pExternPressed)};
  };
  const std::vector<bool> idle = {true, true, false, false, true, false, false};
  const std::vector<bool> over = {false, false, true, true, false, true, false};  // the pressed picture never shows
  // This point lies over both buttons, so hovering swaps the idle pictures of both for their over
  // pictures.
  g_PointerPosition = {0.1f, 0.05f, 0, 0};                                        // over both
  screen.Update(0.01f);
  EXPECT_TRUE(play.IsHovered());
  EXPECT_EQ(shown(), over);
  g_PointerPosition = {1.0f, 1.0f, 0, 0};
  screen.Update(0.01f);
  EXPECT_EQ(shown(), idle);
  // The extern pictures are the other layout's objects, one of which it lacks.
  EXPECT_EQ(framed.m_pExternIdle->GetSpriteObject(), m_Docs.m_pLayout->GetLayout()->Find("Root/win/b"));
  EXPECT_EQ(framed.m_pExternOver->GetTexAnimObject(), m_Docs.m_pLayout->GetLayout()->Find("anim"));
  // The pressed picture's node exists even though its layout object is missing, and it holds
  // neither a sprite nor a texture animation.
  EXPECT_EQ(framed.m_pExternPressed->GetSpriteObject(), nullptr);
  EXPECT_EQ(framed.m_pExternPressed->GetTexAnimObject(), nullptr);
}

// Documents of their own, written loose.
class GuiDocumentDeathTest : public ::testing::Test {
 protected:
  // Default-built, so documents are read loose.
  CGuiDocuments m_Docs;
};

// Each case is loaded as document "D"; messages are regular expressions matched against the
// child's stderr, with dots and parentheses escaped.
TEST_F(GuiDocumentDeathTest, ContentMistakesNameTheDocumentAndTheElement) {
  const struct {
    const char* text;
    const char* message;
  } kCases[] = {
      {"<S Layout='Nope'/>", "GUI document Gui.D\\.xml: layout \"Nope\" not found"},
      {"<S/>", "GUI document Gui.D\\.xml: layout \"\\(null\\)\" not found"},
      {"<S Layout='GuiTest'><GuiItem Type='Area'/></S>", "GUI document Gui.D\\.xml: item without Name"},
      {"<S Layout='GuiTest'><GuiItem Name='X' Type='Knob'/></S>",
       "GUI document Gui.D\\.xml, item \"X\": unknown Type \"Knob\""},
      {"<S Layout='GuiTest'><GuiItem Name='X' Type='Area' Object='gone'/></S>",
       "GUI document Gui.D\\.xml, item \"X\": no object \"gone\" in layout"},
      {"<S Layout='GuiTest'><GuiItem Name='X' Type='Label' Object='root/window'/></S>",
       "GUI document Gui.D\\.xml, item \"X\": a label needs a Text object"},
      {"<S Layout='GuiTest'><Window Name='W'/></S>", "GUI document Gui.D\\.xml, window \"W\": no Group"},
      {"<S Layout='GuiTest'><GuiItem Name='X' Type='Button' Object='title'/></S>",
       "GuiButton: Wrong layout object type supplied"},
      {"<S Layout='GuiTest'><GuiItem Name='X' Type='Button' Object='root/win/a' SoundPress='nope'/></S>",
       "GUI document Gui.D\\.xml, item \"X\": no SoundOGG resource \"nope\""},
      {"<S Layout='GuiTest'><GuiItem Name='X' Type='Area' TagInt='many'/></S>",
       "GUI document Gui.D\\.xml, item \"X\": TagInt \"many\""},
      {"<S Layout='GuiTest'><GuiItem Name='X' Type='Area' TagInt='2147483648'/></S>",
       "GUI document Gui.D\\.xml, item \"X\": TagInt"},
      {"<S Layout='GuiTest'><GuiItem Name='X' Type='Area' TagInt='3x'/></S>",
       "GUI document Gui.D\\.xml, item \"X\": TagInt"},
      {"<S Layout='GuiTest'><GuiItem Name='X' Type='Button' Object='root/win/a'><ExternIdle "
       "Layout='Nope'/></GuiItem></S>",
       "GUI document Gui.D\\.xml: layout \"Nope\" not found"},
      {"<S><Open></S>", "XML error in Gui.D\\.xml"},
  };
  // EXPECT_EXIT runs each load in a child process, so a case that exits does not stop the later
  // ones.
  for (const auto& c : kCases) EXPECT_EXIT(m_Docs.Load("D", c.text), ::testing::ExitedWithCode(1), c.message) << c.text;
  EXPECT_EXIT(m_Docs.Load("GuiTest").GetItemId("none"), ::testing::ExitedWithCode(1),
              "GUI screen GuiTest: no item \"none\"");
  // GuiTest has eight items, so the valid indices are 0 to 7 and 8 is rejected.
  EXPECT_EXIT(m_Docs.Load("GuiTest").GetItem(8), ::testing::ExitedWithCode(1), "GUI screen GuiTest: no item 8 of 8");
  CGuiScreen* screen = nullptr;
  // A loader is built by hand from the fixture's resource manager, scene and context, to load a
  // name for which no document exists.
  CGuiLoader loader(&m_Docs.m_Layouts.m_Resources.Manager(), &m_Docs.m_Scene, CContext::Get());
  EXPECT_EXIT(loader.Load(m_Docs.m_Owner, screen, "Missing", "Default", nullptr), ::testing::ExitedWithCode(1),
              "GUI document \"Missing\" not found");
}

// Names each instance "Packed" or "Loose" after its parameter.
INSTANTIATE_TEST_SUITE_P(LooseAndPacked, GuiDocument, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Packed" : "Loose"; });
