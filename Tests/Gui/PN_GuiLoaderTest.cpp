#include "Src/Gui/PN_GuiLoader.h"

#include <gtest/gtest.h>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ksQuickNode.h"
#include "Src/Gui/PN_Button.h"
#include "Src/Gui/PN_ButtonNode.h"
#include "Src/Gui/PN_GuiArea.h"
#include "Src/Gui/PN_GuiLabel.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_LayoutSpace.h"
#include "Src/Gui/PN_TextObjectNode.h"
#include "Tests/Gui/GuiDocuments.h"

using namespace Pannato;

namespace {

// Items before the window, two items of one name, a label and an area.
const char* const kGuiTest = R"(<Screen Layout="GuiTest" BackgroundTile="BackgroundTile">
  <GuiItem Name="Play" Type="Button" Object="root/win/a" Text="Play" OnMouseOverObject="over" TagInt="7"/>
  <GuiItem Name="play" Type="Area" Object="root/window"/>
  <GuiItem Name="Keyed" Type="Button" Object="root/window" Text="Literal" DictionaryKey="Other"/>
  <GuiItem Name="Sprite" Type="Button" Object="root/window" UseButtonNode="True" UseTextObject="phrase" TagInt="-3"/>
  <GuiItem Name="Plain" Type="Button" Object="root/window" UseButtonNode="true" UseTextObject="title" SoundPress="sound_buy"/>
  <Window Name="Options" Group="root/win">
    <GuiItem Name="Title" Type="Label" Object="title"/>
    <GuiItem Name="Hover" Type="Area" Object="root/window"/>
  </Window>
</Screen>)";

class GuiDocument : public ::testing::Test {
 protected:
  CGuiDocuments m_Docs;
};

}  // namespace

TEST_F(GuiDocument, ItemsAreNumberedWindowsFirstInBlocksOfAThousand) {
  const int32_t first = CGuiLoader::GetNextItemId();
  CGuiScreen& screen = m_Docs.Load("GuiTest", kGuiTest);
  ASSERT_EQ(screen.GetItemCount(), 7u);
  const char* const kLoadOrder[] = {"Title", "Hover", "Play", "play", "Keyed", "Sprite", "Plain"};
  for (uint32_t i = 0; i < 7; ++i) EXPECT_EQ(screen.GetItem(i)->m_nId, first + int32_t(i)) << kLoadOrder[i];
  EXPECT_EQ(screen.GetItem(0)->m_nKind, IGuiItem::KIND_LABEL);
  EXPECT_EQ(screen.GetItem(2)->m_nKind, IGuiItem::KIND_BUTTON);
  const int32_t block = (first / 1000 + 1) * 1000;
  EXPECT_EQ(CGuiLoader::GetNextItemId(), block);
  m_Docs.Load("Empty", "<Screen Layout='GuiTest'/>");
  EXPECT_EQ(CGuiLoader::GetNextItemId(), block + 1000);
  // A button made outside any document takes the next id too.
  EXPECT_EQ(CGuiLoader::TakeItemId(), block + 1000);
  EXPECT_EQ(m_Docs.Load("Next", "<Screen Layout='GuiTest'><GuiItem Name='A' Type='Area'/></Screen>").GetItem(0)->m_nId, block + 1001);
}

TEST_F(GuiDocument, NamesIgnoreCaseAndFindTheFirstOfTwo) {
  CGuiScreen& screen = m_Docs.Load("GuiTest", kGuiTest);
  EXPECT_EQ(screen.FindItem("PLAY"), screen.GetItem(2));
  EXPECT_EQ(screen.GetItemId("play"), screen.GetItem(2)->m_nId);
  EXPECT_EQ(screen.FindItem("nothing"), nullptr);
  EXPECT_EQ(screen.FindGroup("options"), screen.GetWindows()[0].get());
  EXPECT_EQ(screen.GetItem(2)->m_nTag, 7);
  EXPECT_EQ(screen.GetItem(3)->m_nTag, 0);
  EXPECT_STREQ(static_cast<CButton*>(screen.GetItem(2))->m_szText.GetText(), "Play");
  EXPECT_STREQ(static_cast<CButton*>(screen.FindItem("Keyed"))->m_szText.GetText(), "NotFound: <Other>");
  EXPECT_EQ(screen.GetItem(2)->GetTargets(), std::vector<int32_t>{m_Docs.m_Owner.GetId()});
}

TEST_F(GuiDocument, SpriteButtonsAreMadeOnlyForTrueAndTakeTheirTextObjectsText) {
  CGuiScreen& screen = m_Docs.Load("GuiTest", kGuiTest);
  const CButton& sprite = static_cast<const CButton&>(*screen.FindItem("Sprite"));
  const CButton& plain = static_cast<const CButton&>(*screen.FindItem("Plain"));
  ASSERT_NE(sprite.m_pButtonNode, nullptr);
  EXPECT_EQ(plain.m_pButtonNode, nullptr);
  EXPECT_EQ(sprite.m_nTag, -3);
  EXPECT_STREQ(plain.m_szText.GetText(), "Title");
  EXPECT_FALSE(plain.m_pTextObject->m_bVisible);
  EXPECT_STREQ(sprite.m_szText.GetText(), "NotFound: <Key>");  // the phrase of its identifier
  EXPECT_EQ(sprite.m_pButtonNode->m_pTextObject, sprite.m_pTextObject);
  EXPECT_EQ(sprite.m_pButtonNode->m_fWidth, 0.2f);
  EXPECT_EQ(sprite.m_pButtonNode->GetLook(), CButton::LOOK_IDLE);
  EXPECT_EQ(plain.m_nPressSound, 41);
  EXPECT_EQ(plain.m_nEnterSound, -1);
}

TEST_F(GuiDocument, TheOverLookSwellsOnceUnlessInactive) {
  CGuiScreen& screen = m_Docs.Load("GuiTest", kGuiTest);
  CButtonNode& node = *static_cast<CButton&>(*screen.FindItem("Sprite")).m_pButtonNode;
  node.SetLook(CButton::LOOK_OVER);
  node.Update(1.0f / 14);
  EXPECT_NEAR(node.m_fScaleX, 1.05f, 1e-5f);
  node.Update(1.0f / 14);
  EXPECT_FALSE(node.GetLookData(CButton::LOOK_OVER).m_bPulsing);
  EXPECT_NEAR(node.m_fScaleY, 1.0f, 1e-5f);
  node.Update(1.0f / 14);
  EXPECT_NEAR(node.m_fScaleY, 1.0f, 1e-5f);
  node.SetLook(CButton::LOOK_OVER);
  node.SetLook(CButton::LOOK_INACTIVE);
  node.Update(1.0f / 14);
  EXPECT_NEAR(node.m_fScaleY, 1.0f, 1e-5f);
  EXPECT_EQ(node.GetLookData(CButton::LOOK_IDLE).m_fEdgeAspect, 0.5f);
}

TEST_F(GuiDocument, AWindowTakesTheObjectsBeginningWithItsGroup) {
  CGuiScreen& screen = m_Docs.Load("GuiTest", kGuiTest);
  const CGuiWindow& window = *screen.GetWindows()[0];
  EXPECT_EQ(window.GetObjectIndices(), (std::vector<int32_t>{0, 1}));  // not "Root/win/b"
  EXPECT_EQ(window.GetItems().size(), 2u);
}

TEST_F(GuiDocument, ALabelHidesItsObjectAndDrawsItWithANodeOfItsOwn) {
  CGuiScreen& screen = m_Docs.Load("GuiTest", kGuiTest);
  const CGuiLabel& label = static_cast<const CGuiLabel&>(*screen.FindItem("Title"));
  EXPECT_FALSE(label.m_pObject->m_bVisible);
  EXPECT_EQ(label.GetTextNode()->m_pObject, label.m_pObject);
  EXPECT_STREQ(label.GetTextNode()->GetText(), "Title");
}

TEST_F(GuiDocument, InitTellsTheOwnerOnceThatTheScreenIsHiddenAndShowingAlwaysTells) {
  CGuiScreen& screen = m_Docs.Load("GuiTest", kGuiTest);
  EXPECT_EQ(m_Docs.m_Owner.m_aSeen, (std::vector<SGuiEventSeen>{{GUI_EVENT_SHOWN, 0}}));
  EXPECT_FALSE(screen.IsVisible());
  screen.Show(true);
  screen.Show(true);
  EXPECT_EQ(m_Docs.m_Owner.m_aSeen, (std::vector<SGuiEventSeen>{{8, 0}, {8, 1}, {8, 1}}));
  EXPECT_TRUE(screen.GetLayoutNode()->m_nFlags & Kestrom::SCENE_NODE_SHOWN);
  EXPECT_TRUE(screen.GetPreLayoutNode()->m_nFlags & Kestrom::SCENE_NODE_SHOWN);
}

TEST_F(GuiDocument, TheGroupDrawsBackgroundThenLayoutThenItems) {
  CGuiScreen& screen = m_Docs.Load("GuiTest", kGuiTest);
  std::vector<Kestrom::ISceneNode*> members;
  for (auto* entry = m_Docs.m_Scene.FindGroup("Default")->m_Members.GetHead(); entry; entry = entry->m_pNext) {
    members.push_back(entry->m_pValue->m_pValue);
  }
  ASSERT_EQ(members.size(), 4u);  // the window's label, then the top-level sprite button
  EXPECT_EQ(members[0], screen.GetPreLayoutNode());
  EXPECT_EQ(members[1], screen.GetLayoutNode());
  EXPECT_EQ(members[2], static_cast<CGuiLabel*>(screen.FindItem("Title"))->GetTextNode());
  EXPECT_EQ(members[3], static_cast<CButton*>(screen.FindItem("Sprite"))->m_pButtonNode);
}

TEST_F(GuiDocument, ADeletedScreenTakesAllItsNodesOutOfTheScene) {
  CGuiScreen& screen = m_Docs.Load("GuiTest", kGuiTest);
  EXPECT_EQ(m_Docs.m_Scene.GetNodeCount(), 4u);
  m_Docs.m_aScreens.clear();
  delete &screen;
  EXPECT_EQ(m_Docs.m_Scene.GetNodeCount(), 0u);
  m_Docs.Load("GuiTest", kGuiTest);  // loaded again, as a language change does
  EXPECT_EQ(m_Docs.m_Scene.GetNodeCount(), 4u);
}

TEST_F(GuiDocument, TheBackgroundDriftsInSmallStepsOnlyWhileShown) {
  CGuiScreen& screen = m_Docs.Load("GuiTest", kGuiTest);
  screen.Update(0.5f);
  EXPECT_EQ(screen.GetBackgroundPhase(), 0.0f);
  screen.Show(true);
  const struct {
    float step, phase;
  } kSteps[] = {{0.5f, 0.005f}, {-1.0f, 0.005f}, {0.004f, 0.007f}};
  for (const auto& s : kSteps) {
    screen.Update(s.step);
    EXPECT_NEAR(screen.GetBackgroundPhase(), s.phase, 1e-6f) << s.step;
  }
  for (int i = 0; i < 199; ++i) screen.Update(0.01f);
  EXPECT_NEAR(screen.GetBackgroundPhase(), 0.002f, 1e-4f);  // wrapped past 1
}

TEST_F(GuiDocument, HiddenItemsOfAWindowAndTheirObjectsFollowTheItemsVisibleFlag) {
  CGuiScreen& screen = m_Docs.Load("GuiTest", kGuiTest);
  CGuiWindow& window = *screen.FindGroup("Options");
  window.m_bItemsVisible = false;
  screen.Show(true);
  for (const auto& item : window.GetItems()) EXPECT_FALSE(item->IsVisible());
  EXPECT_FALSE(screen.GetLayoutNode()->IsObjectVisible(0));
  EXPECT_FALSE(screen.GetLayoutNode()->IsObjectVisible(1));
  EXPECT_TRUE(screen.GetLayoutNode()->IsObjectVisible(2));
  EXPECT_TRUE(screen.FindItem("Play")->IsVisible());
}

TEST_F(GuiDocument, AreasTellWhenThePointerEntersAndLeavesEdgesIncluded) {
  CGuiScreen& screen = m_Docs.Load("GuiTest", "<Screen Layout='GuiTest'><GuiItem Name='A' Type='Area' Object='root/window'/></Screen>");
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
    g_PointerPosition = {m.x, m.y, 0, 0};
    screen.Update(0.01f);
    EXPECT_EQ(m_Docs.m_Owner.m_aSeen, m.seen) << m.x << "," << m.y;
    m_Docs.m_Owner.m_aSeen.clear();
  }
  g_PointerPosition = {-0.5f, 0.0f, 0, 0};
  screen.Update(0.01f);
  screen.Show(false);
  m_Docs.m_Owner.m_aSeen.clear();
  g_PointerPosition = {0.0f, 0.0f, 0, 0};
  screen.Update(0.01f);
  screen.FindItem("A")->Update(0.01f);
  EXPECT_TRUE(m_Docs.m_Owner.m_aSeen.empty());  // hidden: no leave
}

TEST_F(GuiDocument, ButtonsSwapTheirPicturesWithTheHover) {
  CGuiScreen& screen = m_Docs.Load("GuiTest", kGuiTest);
  CButton& button = static_cast<CButton&>(*screen.FindItem("Play"));
  screen.Show(true);
  g_PointerPosition = {0.2f, -0.1f, 0, 0};
  screen.Update(0.01f);
  EXPECT_TRUE(button.IsHovered());
  EXPECT_FALSE(button.m_pObject->m_bVisible);
  EXPECT_TRUE(button.m_pMouseOverObject->m_bVisible);
  g_PointerPosition = {1.0f, 1.0f, 0, 0};
  screen.Update(0.01f);
  EXPECT_TRUE(button.m_pObject->m_bVisible);
  EXPECT_FALSE(button.m_pMouseOverObject->m_bVisible);
}

using GuiDocumentDeathTest = GuiDocument;

TEST_F(GuiDocumentDeathTest, ContentMistakesNameTheDocumentAndTheElement) {
  const struct {
    const char* text;
    const char* message;
  } kCases[] = {
      {"<S Layout='Nope'/>", "GUI document D: layout \"Nope\" not found"},
      {"<S/>", "GUI document D: layout \"\\(null\\)\" not found"},
      {"<S Layout='GuiTest'><GuiItem Type='Area'/></S>", "GUI document D: item without Name"},
      {"<S Layout='GuiTest'><GuiItem Name='X' Type='Knob'/></S>", "GUI document D, item \"X\": unknown Type \"Knob\""},
      {"<S Layout='GuiTest'><GuiItem Name='X' Type='Area' Object='gone'/></S>", "GUI document D, item \"X\": no object \"gone\" in layout"},
      {"<S Layout='GuiTest'><GuiItem Name='X' Type='Label' Object='root/window'/></S>", "GUI document D, item \"X\": a label needs a Text object"},
      {"<S Layout='GuiTest'><Window Name='W'/></S>", "GUI document D, window \"W\": no Group"},
      {"<S Layout='GuiTest'><GuiItem Name='X' Type='Button' Object='title'/></S>", "GuiButton: Wrong layout object type supplied"},
      {"<S Layout='GuiTest'><GuiItem Name='X' Type='Button' Object='root/win/a' SoundPress='nope'/></S>",
       "GUI document D, item \"X\": no SoundOGG resource \"nope\""},
      {"<S Layout='GuiTest'><GuiItem Name='X' Type='Area' TagInt='many'/></S>", "GUI document D, item \"X\": TagInt \"many\""},
      {"<S Layout='GuiTest'><GuiItem Name='X' Type='Area' TagInt='2147483648'/></S>", "GUI document D, item \"X\": TagInt"},
      {"<S Layout='GuiTest'><GuiItem Name='X' Type='Area' TagInt='3x'/></S>", "GUI document D, item \"X\": TagInt"},
      {"<S Layout='GuiTest'><GuiItem Name='X' Type='Button' Object='root/win/a'><ExternIdle Layout='Nope'/></GuiItem></S>",
       "GUI document D: layout \"Nope\" not found"},
      {"<S><Open></S>", "XML error in D"},
  };
  for (const auto& c : kCases) EXPECT_EXIT(m_Docs.Load("D", c.text), ::testing::ExitedWithCode(1), c.message) << c.text;
  EXPECT_EXIT(m_Docs.Load("D", kGuiTest).GetItemId("none"), ::testing::ExitedWithCode(1), "GUI screen D: no item \"none\"");
  EXPECT_EXIT(m_Docs.Load("D", kGuiTest).GetItem(7), ::testing::ExitedWithCode(1), "GUI screen D: no item 7 of 7");
  CGuiScreen* screen = nullptr;
  CGuiLoader loader(&m_Docs.m_Layouts.m_Resources.Manager(), &m_Docs.m_Scene, CContext::Get());
  EXPECT_EXIT(loader.Load(m_Docs.m_Owner, screen, "Missing", "Default", nullptr), ::testing::ExitedWithCode(1),
              "GUI document \"Missing\" not found");
}
