#pragma once

// What the screen tour checks of the texts the code writes, as it checks the captions: a
// player's name on a button keeps between the button's rounded ends, and a figure (a price,
// the money, the customers still to come) keeps inside the panel it stands on, off the panel's
// rim and clear of the coins shown beside it; the shop's tooltip keeps on the shop's panel.
// The tour enters the largest of each: names of nine of the font's widest letters of each
// alphabet a name can be typed in, every place's dearest price and the money for the whole
// shop, the customers of the busiest day.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Render/CFont.h"
#include "Src/Game/PN_Game.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_PlayedProfile.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Gui/PN_ButtonNode.h"
#include "Src/Gui/PN_GuiResources.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_ProfileNameInput.h"
#include "Src/Gui/PN_TextBubble.h"
#include "Src/Gui/PN_TextObjectNode.h"
#include "Src/Gui/PN_UpgradeMenu.h"
#include "Tests/Gui/ScreenLooks.h"
#include "Tests/Gui/ScreenTourSteps.h"

namespace {

// The panels' pictures paint a rim of 5 of their 64 texels on each side.
const float kPanelRimShare = 5.0f / 64;

// The smallest picture of the layout that holds the box (its centre and half its size): the
// panel a text or an area there stands on.
inline const Kestrom::SLayoutObject* PanelUnder(const char* layoutName, float x, float y, float halfWidth = 0.0f,
                                                float halfHeight = 0.0f) {
  Kestrom::CResourceLayout2D* resource = Kestrom::GetLayout2DResource(Kestrom::CResourceManager::Get(), layoutName);
  if (!resource || !resource->GetLayout()) return nullptr;
  const Kestrom::CLayout2D& layout = *resource->GetLayout();
  const Kestrom::SLayoutObject* panel = nullptr;
  for (uint32_t i = 0; i < layout.GetCount(); ++i) {
    const Kestrom::SLayoutObject* object = layout.GetObject(i);
    const bool picture = object->m_nKind == Kestrom::SLayoutObject::kSprite ||
                         object->m_nKind == Kestrom::SLayoutObject::kAnimatedSprite;
    const bool under = std::fabs(x - object->m_fX) + halfWidth <= object->m_fWidth / 2 &&
                       std::fabs(y - object->m_fY) + halfHeight <= object->m_fHeight / 2;
    if (picture && under && (!panel || object->m_fWidth * object->m_fHeight < panel->m_fWidth * panel->m_fHeight))
      panel = object;
  }
  return panel;
}

// The panel's pixels inside its rim.
inline FramePlace InsideRim(const Kestrom::SLayoutObject& panel) {
  return [&panel](int width, int height) {
    const float halfWidth = panel.m_fWidth * (0.5f - kPanelRimShare),
                halfHeight = panel.m_fHeight * (0.5f - kPanelRimShare);
    return PixelBox(panel.m_fX - halfWidth, panel.m_fY - halfHeight, panel.m_fX + halfWidth, panel.m_fY + halfHeight,
                    width, height);
  };
}

// The coins the layout's node shows, each a box the figures keep clear of: taken out of the
// frame by hiding it in the node.
inline void AddCoins(std::vector<STextSwitch>& texts, const char* layoutName) {
  const std::string coin = "/tagCoins";
  Kestrom::CResourceLayout2D* resource = Kestrom::GetLayout2DResource(Kestrom::CResourceManager::Get(), layoutName);
  const CPtrArray<Kestrom::ISceneNode>& nodes = Kestrom::GetSceneManager()->GetDrawList();
  for (uint32_t i = 0; i < nodes.GetCount(); ++i) {
    auto* node = dynamic_cast<Pannato::CLayout3DNode*>(nodes[i]);
    if (!node || !resource || !node->GetLayoutData() || node->GetLayoutData() != resource->GetLayout()) continue;
    const Kestrom::CLayout2D& layout = *node->GetLayoutData();
    for (uint32_t index = 0; index < layout.GetCount(); ++index) {
      const std::string name = layout.GetObject(index)->m_szName.GetText();
      if (!node->IsObjectVisible(index) || name.size() <= coin.size() ||
          name.compare(name.size() - coin.size(), coin.size(), coin) != 0)
        continue;
      texts.push_back({std::string(layoutName) + ":" + name,
                       [node, index](bool shown) { node->SetObjectVisible(index, shown); }, false});
    }
  }
}

// The texts of the layouts (the others given first), with a place for each text the code
// writes that has none: a button's text (a player's name) between the button's rounded ends,
// a figure a text node is given inside the rim of its panel. The coins of the layouts are
// boxes the figures keep clear of.
inline std::vector<STextSwitch> WithNamesAndFigures(const std::vector<const char*>& layouts,
                                                    std::vector<STextSwitch> texts) {
  for (const char* layout : layouts) {
    const size_t first = texts.size();
    AddLayoutTexts(texts, layout);
    Kestrom::CSceneManager& scene = *Kestrom::GetSceneManager();
    scene.BuildDrawList();
    const CPtrArray<Kestrom::ISceneNode>& nodes = scene.GetDrawList();
    for (size_t t = first; t < texts.size(); ++t) {
      STextSwitch& text = texts[t];
      for (uint32_t i = 0; i < nodes.GetCount() && !text.within; ++i) {
        if (const auto* button = dynamic_cast<const Pannato::CButtonNode*>(nodes[i]);
            button && button->m_pTextObject == text.object) {
          text.within = [button](int width, int height) {
            return BetweenRoundedEnds(button->m_Position.x, button->m_Position.y, button->m_fWidth, button->m_fHeight,
                                      width, height);
          };
        } else if (const auto* figure = dynamic_cast<const Pannato::CTextObjectNode*>(nodes[i]);
                   figure && figure->m_pTextOverride && figure->m_pObject == text.object) {
          if (const Kestrom::SLayoutObject* panel = PanelUnder(layout, text.object->m_fX, text.object->m_fY))
            text.within = InsideRim(*panel);
        }
      }
    }
    AddCoins(texts, layout);
  }
  return texts;
}

// The tooltip, its rim included, stands on the shop's panel (the picture under its area).
inline void ExpectTooltipOnPanel(CGame& game, const char* layout, const char* area) {
  const Pannato::CTextBubble& tooltip = *ShopTooltip(game);
  const Kestrom::SLayoutObject* hovered = FindLoadedObject(layout, area);
  const Kestrom::SLayoutObject* panel =
      hovered ? PanelUnder(layout, hovered->m_fX, hovered->m_fY, hovered->m_fWidth / 2, hovered->m_fHeight / 2)
              : nullptr;
  ASSERT_TRUE(panel) << "no panel under " << area;
  const CBackBufferPixels frame = DrawProgramFrame();
  const int width = frame.GetWidth(), height = frame.GetHeight();
  SShownText shown = BubblePlace(&tooltip, kBubbleFillBeyond)(width, height);
  shown.name = "the tooltip";
  const float halfWidth = panel->m_fWidth / 2, halfHeight = panel->m_fHeight / 2;
  ExpectWithin(layout, shown,
               PixelBox(panel->m_fX - halfWidth, panel->m_fY - halfHeight, panel->m_fX + halfWidth,
                        panel->m_fY + halfHeight, width, height));
}

// The price of buying the whole shop of the day's kitchen, every level of every place: the
// most money the shop has a use for.
inline float WholeShopPrice(const CGame& game) {
  const Pannato::CLevelData& level = *game.GetLevelData();
  float total = 0.0f;
  for (int32_t next = 1; next <= Pannato::CUpgradeMenu::kMaxLevel; ++next) {
    for (const Pannato::SIngredientUpgrade& food : level.GetIngredientUpgrades()) {
      if (const Pannato::SUpgradeEntry* entry = Pannato::FindFoodUpgrade(food.m_nFoodId, next))
        total += entry->m_fUpgradeCost;
    }
    for (int32_t place = 0; place < Pannato::kUpgradePlaceCount; ++place) {
      if (const Pannato::SEnvironmentUpgrade* entry = level.GetEnvironmentUpgrade(place, next))
        total += entry->m_fUpgradeCost;
    }
  }
  return total;
}

// The shop at its largest figures: the money for the whole shop, and every place one level
// below the top, so that each shows its dearest price; the first ingredient place at the top,
// its button gone.
inline void ShowShopTop(CGame& game) {
  Pannato::SProfile& profile = *game.GetProfile();
  const int32_t environment = game.GetEnvironment();
  profile.m_afEnvironmentMoney[environment] = WholeShopPrice(game);
  int32_t* row = profile.m_aUpgrades[environment];
  for (int32_t place = 0; place < Pannato::kUpgradePlaceCount; ++place) {
    row[Pannato::kUpgradeIngredientLevelWord + place] = Pannato::CUpgradeMenu::kMaxLevel - 1;
    row[Pannato::kUpgradeEnvironmentLevelWord + place] = Pannato::CUpgradeMenu::kMaxLevel - 1;
  }
  row[Pannato::kUpgradeIngredientLevelWord] = Pannato::CUpgradeMenu::kMaxLevel;
  game.GetUpgradeMenu()->Refresh();
}

// The stop looked at with the counter at the customers of the whole day (the tour's busy days
// are each kitchen's busiest, whose count is the largest the counter shows).
inline void WithWholeDayCounted(CTourSteps& looks, const std::function<void()>& stop) {
  CGame& game = looks.m_Game;
  static char s_szWholeDay[16];
  static const char* s_pCounted = nullptr;
  looks.m_Steps.push_back(CheckStep([&game] {
    std::snprintf(s_szWholeDay, sizeof(s_szWholeDay), "%d", int(game.GetLevelData()->GetCustomers().size()));
    s_pCounted = std::exchange(game.GetCounterNode()->m_pTextOverride, s_szWholeDay);
  }));
  stop();
  looks.m_Steps.push_back(CheckStep([&game] { game.GetCounterNode()->m_pTextOverride = s_pCounted; }));
}

// Nine of the widest capital letter of each alphabet a name can be typed in, in the font the
// profiles' slots draw names in (the glyphs only, read from the content's file).
inline std::vector<std::string> WidestNames() {
  const char* const path = "Fonts/default.fnt";
  const std::optional<std::vector<uint8_t>> bytes = ReadVirtualFile(path, EContentKind::Font);
  EXPECT_TRUE(bytes) << "no font " << path;
  if (!bytes) return {"W"};
  CFont font;
  font.LoadFromMemory(bytes->data(), bytes->size(), path);
  struct SAlphabet {
    uint32_t first, last;
  };
  // Latin, then Cyrillic (Russian's from A to YA).
  static const SAlphabet kAlphabets[] = {{'A', 'Z'}, {0x410, 0x42F}};
  std::vector<std::string> names;
  for (const SAlphabet& alphabet : kAlphabets) {
    uint32_t widest = alphabet.first;
    float widestAdvance = 0.0f;
    for (uint32_t code = alphabet.first; code <= alphabet.last; ++code) {
      const uint32_t glyph = font.FindGlyph(code);
      if (glyph != CFont::kNoGlyph && font.GetGlyph(glyph).fAdvance > widestAdvance) {
        widest = code;
        widestAdvance = font.GetGlyph(glyph).fAdvance;
      }
    }
    std::string letter;
    if (widest < 0x80) {
      letter = char(widest);
    } else {
      letter = {char(0xC0 | (widest >> 6)), char(0x80 | (widest & 0x3F))};
    }
    std::string name;
    for (int i = 0; i < Pannato::CProfileNameInput::kMaxCharacters; ++i) name += letter;
    names.push_back(name);
  }
  return names;
}

// The names a cook's card has to hold: the widest of each alphabet a name can be typed in, and
// the wide names players have typed (each nine letters, as many as the entry takes).
inline std::vector<std::string> CardNames() {
  std::vector<std::string> names = WidestNames();
  for (const char* typed : {"WWWWWWWWW", "ЩЩЩЩЩЩЩЩЩ"}) {
    if (std::find(names.begin(), names.end(), typed) == names.end()) names.emplace_back(typed);
  }
  return names;
}

// The main menu with each of the card's names as the played cook's, the cook's own name back
// afterwards.
inline void CardNameStops(CTourSteps& looks) {
  auto kept = std::make_shared<std::string>();
  looks.m_Steps.push_back(CheckStep([kept] { *kept = Pannato::PlayedProfile()->m_szName; }));
  const std::vector<std::string> names = CardNames();
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string name = names[i];
    looks.m_Steps.push_back(CheckStep([name] {
      char(&field)[Pannato::kProfileNameSize] = Pannato::PlayedProfile()->m_szName;
      std::snprintf(field, sizeof(field), "%s", name.c_str());
    }));
    looks.Look("09-main-menu-name-" + std::to_string(i + 1), {"MainMenu"});
  }
  looks.m_Steps.push_back(CheckStep(
      [kept] { std::snprintf(Pannato::PlayedProfile()->m_szName, Pannato::kProfileNameSize, "%s", kept->c_str()); }));
}

}  // namespace
