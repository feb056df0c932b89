/*
 * Drives the upgrade shop on each demo kitchen's real screens, resources and dictionary. SShop
 * loads a kitchen and its shop and puts them, the sounds, effects and table into the shared
 * CContext. The tests then write upgrade levels and money into the kit's profile, press buttons
 * and hover areas through the kit's event queue, and read back layout visibility, textures, texts,
 * and the recorded sounds and effects. Each test runs inside RunRenderEngine. The last test
 * measures every shown button, star and text against each place's tooltip.
 */
#include "Src/Gui/PN_UpgradeMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Framework/App/ksEventArgs.h"
#include "Framework/Scene/ksSceneRoutines.h"
#include "Fulcra/Sound/dsutil.h"
#include "Src/Game/PN_DataIniter.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_SceneGroups.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Game/PN_Table.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_TextBubble.h"
#include "Src/Gui/PN_TextObjectNode.h"
#include "Support/RenderEngine.h"
#include "Support/ResourceElements.h"
#include "Tests/Game/CookingKit.h"
#include "Tests/Gui/MenuScreenKit.h"

using namespace Pannato;

namespace {

// Offsets into a kitchen's upgrade words. IngredientLevel adds a 0-based place index to the first
// offset. The second offset is where the kitchen places' levels start.
const int32_t kIngredientLevels = kUpgradeIngredientLevelWord, kEnvironmentLevels = kUpgradeEnvironmentLevelWord;

// A demo kitchen on its first day, its shop loaded and shown. In the first, places 1..4 sell
// Fries, Cola, Ketchup and Nuts (free), kitchen places 1..3 the lamp, the plant and the sign.
struct SShop {
  explicit SShop(int32_t environment = 0) : environment(environment) {
    // The constructor follows a fixed order. The kit starts, resources, dictionary and game data
    // load, then scene groups are added. The CContext slots are filled next, and only then do the
    // table, kitchen and shop load.
    ReleaseDirectSound();
    kit.Start();
    TestSupport::LoadResourceList(kit.Resources(), "App/Configs/Pannato_Resources.xml");
    kit.m_pDictionary->Load("App/Configs/GameDictionary.xml");
    data.Load();
    Kestrom::CSceneManager& scene = kit.Scene();
    scene.AddGroupBefore("Game_Group", "SystemInfo");
    AddGameSceneGroups(scene, "Game_Group");
    kitchen = std::make_unique<CLevelData>(&scene, &kit.Resources());
    CContext& context = *CContext::Get();
    context.m_pGameData = &data;
    context.m_pLevelData = kitchen.get();
    context.m_pEffectPlayer = &effects;
    context.m_pTable = &table;
    // Each effect sound id gets its own recording sound, so a test can read one sound's log, as
    // the buy test reads kBuySound's.
    for (int32_t id = 0; id < kEffectSoundCount; ++id) sounds.Set(id, &sound[id]);
    player.Init("Music/", true, sounds);
    context.m_pSoundPlayer = &player;
    table.Load(&scene);
    // The kitchen and the shop load the same environment; the last places' costs are checked
    // against this kitchen's environment props.
    kitchen->Load(environment, 0);
    shop = std::make_unique<CUpgradeMenu>();
    // The tooltip bubble is created before Load, and the reload test expects it to still hold two
    // lines after a second Load.
    shop->CreateTextBubble();
    shop->Load(environment);
    shop->Show(true);
  }
  ~SShop() {
    // The shop is released before the kitchen unloads. The sound player, a member that dies with
    // this struct, is taken out of CContext.
    shop.reset();
    kitchen->Unload();
    CContext::Get()->m_pSoundPlayer = nullptr;
  }

  // This environment's upgrade words in the kit's profile. Tests write levels here and the shop
  // shows them after Refresh.
  int32_t* Upgrades() { return kit.m_Profile.m_aUpgrades[environment]; }
  // Place 0 is the first food, drawn as ingredient1 and bought with ButtonUpgradeIngr1; place n is
  // ingredient(n+1).
  int32_t& IngredientLevel(int32_t place) { return Upgrades()[kIngredientLevels + place]; }
  float& Money() { return kit.m_Profile.m_afEnvironmentMoney[environment]; }
  // The name must exist in the layout: the find result is dereferenced without a check.
  const Kestrom::SLayoutObject& Object(const std::string& name) const {
    return *shop->GetScreen()->GetLayoutData()->Find(name.c_str());
  }
  bool Shown(const std::string& name) const {
    // Visibility is asked of the layout node by the object's index in the layout data.
    return shop->GetScreen()->GetLayoutNode()->IsObjectVisible(uint32_t(Object(name).m_nIndex));
  }
  bool ItemShown(const char* name) const { return shop->GetScreen()->FindItem(name)->IsVisible(); }
  // Sends a pressed event with the button's item id through the kit's queue. The tests read its
  // effects right after, with no Update in between.
  void Press(const char* name) {
    Kestrom::CIntEventArgs args(shop->GetScreen()->GetItemId(name));
    kit.m_Events.SendEvent({0, 0, -1, GUI_EVENT_PRESSED, &args});
  }
  // One call either enters or leaves an area. The event carries the area's item, which the shop
  // uses to pick the place.
  void Hover(const char* area, bool entered) {
    CGuiItemEventArgs args(shop->GetScreen()->FindItem(area));
    kit.m_Events.SendEvent({0, 0, -1, entered ? GUI_EVENT_ENTERED : GUI_EVENT_LEFT, &args});
  }
  CTextBubble& Tooltip() const { return *shop->GetTooltip(); }

  // Index of the demo kitchen, 0 for the first; Upgrades and Money read this environment's slots.
  int32_t environment;
  // Members are built in declaration order before the constructor body, so kit exists before any
  // other member. They are destroyed in reverse after ~SShop's body.
  CMenuScreenKit kit;
  CGameData data;
  std::unique_ptr<CLevelData> kitchen;
  CRecordingEffectPlayer effects;
  CTable table;
  CRecordingSound sound[kEffectSoundCount];
  CSoundTable sounds;
  CSoundPlayer player;
  std::unique_ptr<CUpgradeMenu> shop;
};

}  // namespace

TEST(UpgradeMenuGL, APlaceShowsItsLevelItsStarsAndTheNextLevelsPrice) {
  RunRenderEngine([] {
    SShop s;
    const struct {
      int32_t level;
      const char* cost;
      const char* tooltip;
    } cases[] = {{0, "$40", "+$3 a sale"}, {1, "$80", "+$4 a sale"}, {2, "$150", "+$5 a sale"}, {3, "", "NULL"}};
    const char* const star = "root/Frame/ingredient1/StarWhite";
    for (const auto& c : cases) {
      SCOPED_TRACE(c.level);
      s.IngredientLevel(0) = c.level;
      s.shop->Refresh();
      // Exactly one of the four pictures shows, number level + 1. For example, level 2 shows
      // picture 3 only, with cost $150.
      for (int32_t picture = 1; picture <= 4; ++picture) {
        EXPECT_EQ(s.Shown("root/Frame/ingredient1/" + std::to_string(picture)), picture == c.level + 1) << picture;
      }
      for (int32_t n = 1; n <= 3; ++n) {
        // Star n must share the texture of the root's yellow star once the level reaches n, and
        // the white one before. At level 2, stars 1 and 2 are yellow and star 3 is white.
        const TextureRecord* expected = s.Object(n <= c.level ? "root/StarYellow" : "root/StarWhite").m_pTexture;
        EXPECT_EQ(s.Object(star + std::to_string(n)).m_pTexture, expected) << n;
      }
      // The buy button, its cost and the coin tag show only below level 3.
      const bool buyable = c.level < 3;
      EXPECT_EQ(s.ItemShown("ButtonUpgradeIngr1"), buyable);
      EXPECT_EQ(s.ItemShown("UpgradeCostIngr1"), buyable);
      EXPECT_EQ(s.Shown("root/Frame/ingredient1/tagCoins"), buyable);
      if (buyable) {
        EXPECT_STREQ(s.shop->GetCostText(0), c.cost);
      }
      EXPECT_STREQ(s.shop->GetTooltipLine(0, 0), c.tooltip);
    }
  });
}

TEST(UpgradeMenuGL, FreeFoodKitchenPlacesAndMoneyHaveTheirTexts) {
  RunRenderEngine([] {
    SShop s;
    // 130.7 is shown as $130, so the money text drops the fraction and does not round.
    s.Money() = 130.7f;
    // Sets the lamp, the first kitchen place, to level 1 in environment 0. The shop counts it as
    // place 4, after the four foods, so its texts are those of the next level.
    s.kit.m_Profile.m_aUpgrades[0][kEnvironmentLevels + 0] = 1;
    s.shop->Refresh();
    EXPECT_STREQ(s.shop->GetTooltipLine(3, 0), "Customers wait longer") << "the nuts are free";
    EXPECT_STREQ(s.shop->GetTooltipLine(3, 1), "A better treat calms customers longer.");
    EXPECT_STREQ(s.shop->GetTooltipLine(4, 0), "+4 seconds of patience") << "the lamp's level 2, after the four foods";
    EXPECT_STREQ(s.shop->GetCostText(4), "$120");
    EXPECT_STREQ(s.shop->GetMoneyText(), "$130");
  });
}

TEST(UpgradeMenuGL, EnoughMoneyBuysTheLevelAndItsStarPops) {
  RunRenderEngine([] {
    SShop s;
    s.Money() = 40.0f;
    // The sound is marked as already playing before the buy; the log expected after it is Stop
    // then Play.
    s.sound[CUpgradeMenu::kBuySound].m_bPlaying = true;
    s.Press("ButtonUpgradeIngr1");
    // Exactly $40, the first level's price, buys it and leaves 0. The place's food word is set to
    // the id of Fries.
    EXPECT_EQ(s.IngredientLevel(0), 1);
    EXPECT_EQ(s.kit.m_Profile.m_aUpgrades[0][kUpgradeFoodWord], s.data.GetFoodId("Fries"));
    EXPECT_FLOAT_EQ(s.Money(), 0.0f);
    EXPECT_EQ(s.Object("root/Frame/ingredient1/StarWhite1").m_pTexture, s.Object("root/StarYellow").m_pTexture);
    EXPECT_EQ(s.sound[CUpgradeMenu::kBuySound].m_Log, (std::vector<std::string>{"Stop", "Play"}));
    ASSERT_EQ(s.effects.m_aPlays.size(), 1u);
    EXPECT_EQ(s.effects.m_aPlays[0].first, CUpgradeMenu::kStarEffect);
    // One star effect plays, at the layout position of the star that turned yellow.
    EXPECT_FLOAT_EQ(s.effects.m_aPlays[0].second.x, s.Object("root/Frame/ingredient1/StarWhite1").m_fX);
    EXPECT_FLOAT_EQ(s.effects.m_aPlays[0].second.y, s.Object("root/Frame/ingredient1/StarWhite1").m_fY);
    EXPECT_STREQ(s.shop->GetCostText(0), "$80") << "refreshed";

    const std::string popped = "root/Frame/ingredient1/2";
    // Level 1 shows picture 2, which pops through these scales. After 0.25 s it is 1.75, after 0.5
    // s it is 1.0, after 0.5625 s it is 1.07, and after 0.75 s it is back at 1.0. A further 0.3 s
    // must end the pop.
    const struct { float step, scale; } pop[] = {{0.25f, 1.75f}, {0.25f, 1.0f}, {0.0625f, 1.07f}, {0.1875f, 1.0f}};
    for (const auto& p : pop) {
      s.shop->Update(p.step);
      EXPECT_NEAR(s.Object(popped).m_fScaleX, p.scale, 1e-4f);
    }
    s.shop->Update(0.3f);
    EXPECT_FALSE(s.shop->IsStarPopping());
  });
}

// A shop closed while a bought star pops opens with the star at rest.
TEST(UpgradeMenuGL, AStarClosedInItsPopOpensAtRestOnTheNextVisit) {
  RunRenderEngine([] {
    SShop s;
    s.Money() = 40.0f;
    s.Press("ButtonUpgradeIngr1");
    s.shop->Update(0.25f);
    const std::string popped = "root/Frame/ingredient1/2";
    EXPECT_NEAR(s.Object(popped).m_fScaleX, 1.75f, 1e-4f);
    // Hiding and showing the shop mid-pop sets the picture back to scale 1.0 and stops the pop, so
    // later Updates leave it there.
    s.shop->Show(false);
    s.shop->Show(true);
    EXPECT_FALSE(s.shop->IsStarPopping());
    EXPECT_FLOAT_EQ(s.Object(popped).m_fScaleX, 1.0f);
    s.shop->Update(0.1f);
    EXPECT_FLOAT_EQ(s.Object(popped).m_fScaleX, 1.0f);
  });
}

// The later kitchens sell more foods: their texts number on past seven places.
TEST(UpgradeMenuGL, EveryDemoKitchensShopHasTextsForAllItsPlaces) {
  const struct {
    int32_t environment, foods, kitchen;
  } cases[] = {{0, 4, 3}, {1, 4, 3}, {2, 6, 3}, {3, 5, 3}, {4, 5, 3}};
  RunRenderEngine([&cases] {
    for (const auto& c : cases) {
      SCOPED_TRACE("kitchen " + std::to_string(c.environment + 1));
      SShop s(c.environment);
      s.shop->Refresh();
      ASSERT_EQ(s.shop->GetPlaceCount(), c.foods + c.kitchen);
      const int32_t last = c.foods + c.kitchen - 1;
      // The last place is the last kitchen place at level 0. Its cost text is that prop's next
      // level's price, cut to whole dollars after a $.
      const SEnvironmentUpgrade& next = s.kitchen->GetEnvironmentProps()[size_t(c.kitchen - 1)].m_aUpgrades[1];
      EXPECT_EQ(s.shop->GetCostText(last), "$" + std::to_string(int(next.m_fUpgradeCost))) << "the last kitchen place";
      EXPECT_STRNE(s.shop->GetTooltipLine(last, 0), "NULL");
    }
  });
}

// The wines are poured at buttons of their own, upgrade places 5 and 6 in the fourth and fifth
// kitchens: buying a wine's level raises its button's place too.
TEST(UpgradeMenuGL, AWinesLevelAlsoRaisesItsButtonsPlace) {
  const struct {
    int32_t environment;
    const char* button;
    int32_t place;
    const char* food;
    int32_t buttonPlace;  // -1: none raised
    const char* buttonFood;
  } cases[] = {
      {3, "ButtonUpgradeIngr3", 2, "RedWine", 5, "ButtonRedWine"},
      {3, "ButtonUpgradeIngr4", 3, "WhiteWine", 6, "ButtonWhiteWine"},
      {4, "ButtonUpgradeIngr3", 2, "RedWine", 5, "ButtonRedWine"},
      {3, "ButtonUpgradeIngr2", 1, "Salad", -1, ""},
  };
  RunRenderEngine([&cases] {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.food) + " in kitchen " + std::to_string(c.environment + 1));
      SShop s(c.environment);
      // The check is that the money falls by the wine's own price alone, not that 500 is any
      // particular amount.
      s.Money() = 500.0f;
      const float price = s.data.GetFoodDef(s.data.GetFoodId(c.food))->m_aUpgrades[1].m_fUpgradeCost;
      s.Press(c.button);
      EXPECT_EQ(s.IngredientLevel(c.place), 1);
      EXPECT_EQ(s.Upgrades()[kUpgradeFoodWord + c.place], s.data.GetFoodId(c.food));
      EXPECT_FLOAT_EQ(s.Money(), 500.0f - price) << "the button's level costs nothing";
      // Only the wine's button place gets level 1 and the button's food id. The other button
      // place, and both of them for the salad, stay at 0.
      for (int32_t buttonPlace : {5, 6}) {
        const bool raised = buttonPlace == c.buttonPlace;
        EXPECT_EQ(s.IngredientLevel(buttonPlace), raised ? 1 : 0) << buttonPlace;
        if (raised) {
          EXPECT_EQ(s.Upgrades()[kUpgradeFoodWord + buttonPlace], s.data.GetFoodId(c.buttonFood));
        }
      }
    }
  });
}

TEST(UpgradeMenuGL, TooLittleMoneyBuysNothingAndThatPlaceShowsNoTooltipUntilTheNextRefresh) {
  RunRenderEngine([] {
    SShop s;
    // $39 is one short of the first place's $40. Nothing is bought, and that place shows no
    // tooltip until Refresh, while place 2 still does.
    s.Money() = 39.0f;
    s.Press("ButtonUpgradeIngr1");
    EXPECT_EQ(s.IngredientLevel(0), 0);
    EXPECT_FLOAT_EQ(s.Money(), 39.0f);
    s.Hover("Area1", true);
    EXPECT_FALSE(s.Tooltip().m_bActive);
    s.Hover("Area2", true);
    EXPECT_TRUE(s.Tooltip().m_bActive);
    s.shop->Refresh();
    s.Hover("Area1", true);
    EXPECT_TRUE(s.Tooltip().m_bActive);
  });
}

TEST(UpgradeMenuGL, TheTooltipFadesInOverAnAreaAndOutWhenLeft) {
  RunRenderEngine([] {
    SShop s;
    s.Hover("Area1", true);
    CTextBubble& tooltip = s.Tooltip();
    ASSERT_TRUE(tooltip.m_bActive);
    // Above its area, moved aside from the first column only as far as keeps it on the panel.
    const Kestrom::SLayoutObject& area = s.Object("root/Frame/ingredient1/area");
    const Kestrom::SLayoutObject& panel = s.Object("Background");
    // The tooltip's left edge stays inside the panel. Its centre lies less than half its width
    // from the area's centre, and it sits kTooltipLift above the area.
    EXPECT_GE(tooltip.m_Position.x - tooltip.m_fWidth / 2, panel.m_fX - panel.m_fWidth / 2);
    EXPECT_LT(tooltip.m_Position.x - area.m_fX, tooltip.m_fWidth / 2);
    EXPECT_FLOAT_EQ(tooltip.m_Position.y, area.m_fY + CUpgradeMenu::kTooltipLift);
    ASSERT_EQ(tooltip.GetEntries().size(), 2u);
    const float shortWidth = tooltip.m_fWidth;
    float time = 0.0f;
    // Six Updates of 0.1 s (time 0 to 0.5) keep alpha at 0. Five more, 1.1 s in all, bring it to
    // 1.
    for (; time < 0.55f; time += 0.1f) {
      s.shop->Update(0.1f);
      EXPECT_FLOAT_EQ(tooltip.m_fAlpha, 0.0f) << time;
    }
    for (int i = 0; i < 5; ++i) s.shop->Update(0.1f);
    EXPECT_FLOAT_EQ(tooltip.m_fAlpha, 1.0f);

    // Leaving starts the fade out. A second leave during the fade keeps the fade's clock where it
    // was.
    s.Hover("Area1", false);
    EXPECT_TRUE(tooltip.m_bClosing);
    s.shop->Update(0.2f);
    const float fading = tooltip.m_fTime;
    s.Hover("Area1", false);
    EXPECT_FLOAT_EQ(tooltip.m_fTime, fading) << "leaving again restarts nothing";

    // Area5 is place 4, the lamp. Its longer first line widens the bubble.
    s.Hover("Area5", true);  // the lamp: a longer first line
    EXPECT_GT(tooltip.m_fWidth, shortWidth);
    // Place 1 (Area2) at level 3 has no next level, so hovering it opens no tooltip.
    s.IngredientLevel(1) = 3;
    s.shop->Refresh();
    s.Hover("Area2", true);
    EXPECT_FALSE(tooltip.m_bActive) << "a place at its last level";
  });
}

TEST(UpgradeMenuGL, OkShowsTheTableOnceAndClosesTheShop) {
  RunRenderEngine([] {
    SShop s;
    s.Hover("Area1", true);
    // A tooltip is open before OK is pressed. OK must show the table's contents, hide the shop and
    // close the tooltip.
    s.Press("OkButton");
    EXPECT_TRUE(s.table.AreContentsShown());
    EXPECT_FALSE(s.shop->IsVisible());
    EXPECT_FALSE(s.Tooltip().m_bActive);
  });
}

TEST(UpgradeMenuGL, ALoadReplacesTheScreenAndKeepsTheTooltipsTwoLines) {
  RunRenderEngine([] {
    SShop s;
    // Every screen loaded numbers its items afresh; its address may be the freed first one's.
    const int32_t firstId = s.shop->GetScreen()->GetItemId("OkButton");
    // The GUI group's member count before the reload. The same count after it shows the old
    // screen's nodes were removed as the new ones were added.
    const uint32_t members = s.kit.Scene().FindGroup("GUI")->m_Members.GetCount();
    s.kitchen->Load(1, 0);  // the second kitchen's shop has the first one's form
    s.shop->Load(1);
    EXPECT_NE(s.shop->GetScreen()->GetItemId("OkButton"), firstId);
    EXPECT_EQ(s.kit.Scene().FindGroup("GUI")->m_Members.GetCount(), members) << "the first screen's nodes are gone";
    EXPECT_EQ(s.Tooltip().GetEntries().size(), 2u);
  });
}

namespace {

// A layout object's rectangle grown by the margin on every side (a text's, its anchor point).
struct SBox {
  // Edges in layout units, bottom below top. Overlaps is strict, so boxes that only touch do not
  // overlap, while Holds accepts shared edges.
  float left, bottom, right, top;
  bool Overlaps(const SBox& other) const {
    return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
  }
  bool Holds(const SBox& other) const {
    return left <= other.left && other.right <= right && bottom <= other.bottom && other.top <= top;
  }
};

SBox BoxOf(const Kestrom::SLayoutObject& object, float margin = 0.0f) {
  // A negative margin shrinks the box. Width 0.4 at x 0 with margin -0.02 gives left -0.18 and
  // right 0.18, which the panel test uses to keep buttons 0.02 inside.
  const float halfWidth = object.m_fWidth / 2 + margin, halfHeight = object.m_fHeight / 2 + margin;
  return {object.m_fX - halfWidth, object.m_fY - halfHeight, object.m_fX + halfWidth, object.m_fY + halfHeight};
}

// The tooltip's rim lies up to half its pieces' size outside its rectangle.
SBox TooltipBox(const CTextBubble& tooltip) {
  // Width 0.6 at x 0.1 gives left -0.25 and right 0.45.
  const float halfWidth = tooltip.m_fWidth / 2 + 0.05f, halfHeight = tooltip.m_fHeight / 2 + 0.05f;
  return {tooltip.m_Position.x - halfWidth, tooltip.m_Position.y - halfHeight, tooltip.m_Position.x + halfWidth,
          tooltip.m_Position.y + halfHeight};
}

// The layout's texts shown that print words, each by the box its words take as drawn.
void AddDrawnTexts(const CLayout3DNode& layout, std::vector<std::pair<std::string, SBox>>& readable) {
  // One text node is pointed at each layout object in turn and takes the layout's dictionary, so
  // GetWorldBox measures the words as printed. Only visible text objects whose box it can give are
  // added. The box's x, y, z and w are read as left, bottom, right and top.
  CTextObjectNode node("drawn text");
  node.m_pDictionary = layout.m_pDictionary;
  for (uint32_t i = 0; i < layout.GetLayoutData()->GetCount(); ++i) {
    node.m_pObject = layout.GetLayoutData()->GetObject(i);
    Vector4 box;
    if (node.m_pObject->m_nKind == Kestrom::SLayoutObject::kText && layout.IsObjectVisible(i) && node.GetWorldBox(box))
      readable.emplace_back(node.m_pObject->m_szName.GetText(), SBox{box.x, box.y, box.z, box.w});
  }
}

}  // namespace

// Over every place of every demo kitchen's shop the tooltip stays on the panel and hides no
// button, star, price, money or title of the shop; every button lies inside the panel with a margin.
TEST(UpgradeMenuGL, TheTooltipHidesNothingToReadAndEveryButtonLiesInsideThePanel) {
  RunRenderEngine([] {
    const float kPanelMargin = 0.02f;
    for (int32_t environment = 0; environment < kEnvironmentCount; ++environment) {
      SCOPED_TRACE("kitchen " + std::to_string(environment + 1));
      SShop s(environment);
      CGuiScreen& screen = *s.shop->GetScreen();
      // The panel shrunk by 0.02 on every side; buttons must lie inside it. Tooltips are checked
      // against the whole panel.
      const SBox panel = BoxOf(s.Object("Background"), -kPanelMargin);
      std::vector<std::pair<std::string, SBox>> readable;
      for (uint32_t i = 0; i < screen.GetItemCount(); ++i) {
        const IGuiItem& item = *screen.GetItem(i);
        // Areas are what the mouse hovers and are not read, so the tooltip may lie over them.
        // Every other item's box counts as something to read.
        if (item.m_nKind == IGuiItem::KIND_AREA) continue;
        readable.emplace_back(item.m_pObject->m_szName.GetText(), BoxOf(*item.m_pObject));
        if (item.m_nKind == IGuiItem::KIND_BUTTON) {
          EXPECT_TRUE(panel.Holds(readable.back().second)) << readable.back().first << " leaves the panel";
        }
      }
      const Kestrom::CLayout2D& layout = *screen.GetLayoutData();
      for (uint32_t i = 0; i < layout.GetCount(); ++i) {
        const std::string name = layout.GetObject(i)->m_szName.GetText();
        // Stars are the objects whose names start with root/Frame/ and contain /StarWhite. rfind
        // at position 0 tests the prefix.
        if (name.rfind("root/Frame/", 0) == 0 && name.find("/StarWhite") != std::string::npos)
          readable.emplace_back(name, BoxOf(*layout.GetObject(i)));
      }
      AddDrawnTexts(*screen.GetLayoutNode(), readable);
      const SBox wholePanel = BoxOf(s.Object("Background"));
      // Areas are numbered from 1 up to the shop's place count. Each is entered and left in turn,
      // so each check sees the tooltip of one place.
      for (int32_t area = 1; area <= s.shop->GetPlaceCount(); ++area) {
        const std::string name = "Area" + std::to_string(area);
        s.Hover(name.c_str(), true);
        ASSERT_TRUE(s.Tooltip().m_bActive) << name;
        // The tooltip box includes the rim that TooltipBox adds, and it must overlap none of the
        // collected boxes.
        const SBox tooltip = TooltipBox(s.Tooltip());
        EXPECT_TRUE(wholePanel.Holds(tooltip)) << name << "'s tooltip leaves the panel";
        for (const auto& [shown, box] : readable)
          EXPECT_FALSE(tooltip.Overlaps(box)) << name << "'s tooltip hides " << shown;
        s.Hover(name.c_str(), false);
      }
    }
  });
}
