/*
 * Runs the between-days shop: loads the environment's screen, reads its two rows of place buttons,
 * and fills the price, money and tooltip text buffers that the screen's labels and the text bubble
 * show. Both buffer arrays are indexed by place across both families: ingredient places first,
 * then kitchen places from `m_Environment.m_nFirstText`. `Refresh` rewrites the buffers from the
 * player's levels. `HandleEvent` reads them to show a tooltip on hover and starts a purchase on
 * press. A purchase refreshes the screen and starts a scale animation that `Update` advances each
 * frame. `CreateTextBubble` and `Load` must run before the tooltip or the buffers are used.
 */
#include "Src/Gui/PN_UpgradeMenu.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <vector>

#include "Framework/App/ksEventArgs.h"
#include "Framework/App/ksEventHandler.h"
#include "Framework/App/ksRenderModule.h"
#include "Framework/Scene/ks2DMaterial.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Framework/Scene/ksSceneRoutines.h"
#include "Fulcra/Core/Error.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_EffectPlayerInterface.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_MoneyText.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_PluralText.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Game/PN_Table.h"
#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_GuiResources.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_ItemPress.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_TextBubble.h"
#include "Src/Gui/PN_TextObjectNode.h"
#include "Src/Gui/PN_WholeNumber.h"

namespace Pannato {

namespace {

// Written into both lines of a place that offers nothing; `ShowTooltip` compares the first line
// with it and shows no bubble on a match.
const char* const kNoTooltip = "NULL";
const char* const kTooltipGroup = "GUILevel2";
// Levels run from 0 to `kMaxLevel`, so there is one level picture per level, numbered from 1 in
// the layout.
const int32_t kPictureCount = CUpgradeMenu::kMaxLevel + 1;  // one per level
const float kTooltipDelay = 0.6f, kTooltipFade = 0.3f, kEntryOffsetY = 0.02f;
// The tooltip's rim reaches this far beyond its rectangle.
const float kTooltipRim = 0.05f;
// How far a label's words may reach beyond its anchor, which has no size.
const float kLabelReach = 0.1f;
// Room left between the tooltip moved aside and the object it makes way for.
const float kTooltipGap = 0.01f;
// The gain line is drawn larger than the use line beneath it.
const float kGainTextSize = 15.0f, kUseTextSize = 9.0f;
// Both lines dark on the bubble's light fill. Alpha, red, green, blue.
const uint32_t kTooltipInk = 0x80191400u;
// The star just bought shrinks from this scale to 1 over half a second, then swings once.
const float kPopScale = 2.5f, kPopTime = 0.5f, kPopEnd = 1.0f, kSwingTime = 0.25f, kSwingSize = 0.07f;

// The kitchen of the level played; -1 without a level.
int32_t Environment() {
  // Yields -1 without level data, which is then passed as the environment to the player's level
  // getters.
  const CLevelData* level = CContext::Lent(&CContext::m_pLevelData);
  return level ? level->GetEnvironment() : -1;
}

}  // namespace

CUpgradeMenu::CUpgradeMenu() = default;

// Only a bubble that `CreateTextBubble` made is released.
CUpgradeMenu::~CUpgradeMenu() {
  if (m_pTooltip) ReleaseNode(Kestrom::GetSceneManager(), m_pTooltip);
}

// The bubble starts inactive with no close time. Its two entries are layout text objects whose
// text pointers `ShowTooltip` later aims at the per-place buffers.
void CUpgradeMenu::CreateTextBubble() {
  m_pTooltip = new CTextBubble("upgrade menu text bubble");
  m_pTooltip->Create();
  m_pTooltip->SetMaterial(new Kestrom::C2DMaterial("2dmat"));
  m_pTooltip->m_fDelay = kTooltipDelay;
  m_pTooltip->m_fFadeInTime = kTooltipFade;
  m_pTooltip->m_fFadeOutTime = kTooltipFade;
  m_pTooltip->m_fCloseTime = 0.0f;
  m_pTooltip->m_fEntryOffsetX = 0.0f;
  m_pTooltip->m_fEntryOffsetY = kEntryOffsetY;
  m_pTooltip->m_bActive = false;
  m_Gain.m_fFontSize = kGainTextSize;
  m_Use.m_fFontSize = kUseTextSize;
  m_Gain.m_nColor = kTooltipInk;
  m_Use.m_nColor = kTooltipInk;
  // Made and added once; another environment's shop only gives the second line its font.
  m_pTooltip->AddEntry(&m_Gain);
  m_pTooltip->AddEntry(&m_Use);
  // Without a scene manager the bubble is made but joins no scene group.
  if (Kestrom::CSceneManager* scene = Kestrom::GetSceneManager()) scene->AddNode(m_pTooltip, kTooltipGroup);
}

// For example, environment 0 loads document "UpgradeMenu1". Nothing is loaded without level data,
// and then `m_pScreen` stays as it was.
void CUpgradeMenu::Load(int32_t environment) {
  const CLevelData* level = CContext::Lent(&CContext::m_pLevelData);
  if (!level) return;
  const SObjectName document = ObjectName("UpgradeMenu%d", environment + 1);
  LoadScreen(document.text, "GUI", level->GetUpgradeMenuLayout());
  ReadFamily(m_Ingredients, "ButtonUpgradeIngr1", "ButtonUpgradeIngrLast", document.text);
  ReadFamily(m_Environment, "ButtonUpgradeEnv1", "ButtonUpgradeEnvLast", document.text);
  // Kitchen texts follow the ingredient texts: with 5 ingredient places, kitchen place 0 uses
  // buffer 5.
  m_Environment.m_nFirstText = m_Ingredients.m_nCount;
  for (const SFamily* family : {&m_Ingredients, &m_Environment}) {
    for (int32_t n = 0; n < family->m_nCount; ++n) {
      // Cost label n + 1 of each family shows the buffer at the family's first text index plus n.
      BindLabel(ObjectName("%s%d", family->m_pCostLabel, n + 1).text, m_aCosts[family->m_nFirstText + n]);
    }
  }
  BindLabel("Money", m_szMoney);
  m_Gain.m_pFont = LoadedFont("default");
  // The second line borrows the font of the first ingredient place's upgrade text in this layout.
  m_Use.m_pFont = Object("root/Frame/ingredient1/text_upgrade").m_pFont;
}

// Counts on the family's item ids being consecutive: first id 12 and last id 16 give 5 places. A
// count outside 1 to `kMaxPlaces` is fatal, which keeps every buffer index below `kMaxTexts`.
void CUpgradeMenu::ReadFamily(SFamily& family, const char* first, const char* last, const char* document) {
  family.m_nFirstId = ItemId(first);
  family.m_nCount = ItemId(last) - family.m_nFirstId + 1;
  if (family.m_nCount < 1 || family.m_nCount > kMaxPlaces) {
    FATAL("shop %s: the buttons from \"%s\" to \"%s\" are no row of 1 to %d places", document, first, last, kMaxPlaces);
  }
}

// A half-open range: with first id 12 and count 5, ids 12 to 16 belong.
bool CUpgradeMenu::IsInFamily(const SFamily& family, int32_t id) const {
  return id >= family.m_nFirstId && id < family.m_nFirstId + family.m_nCount;
}

int32_t CUpgradeMenu::PlaceLevel(bool ingredient, int32_t place) const {
  const CPlayer* player = CContext::Lent(&CContext::m_pPlayer);
  if (!player) return -1;
  return ingredient ? player->GetIngredientUpgradeLevel(Environment(), place)
                    : player->GetEnvironmentUpgradeLevel(Environment(), place);
}

// Indexes the level's ingredient upgrade list. The `size_t` cast turns a negative place into a
// huge value, so it too yields -1.
int32_t CUpgradeMenu::PlaceFood(int32_t place) const {
  const CLevelData* level = CContext::Lent(&CContext::m_pLevelData);
  if (!level) return -1;
  const std::vector<SIngredientUpgrade>& foods = level->GetIngredientUpgrades();
  return size_t(place) < foods.size() ? foods[size_t(place)].m_nFoodId : -1;
}

// Clearing `m_nPlace` lifts the block `ShowTooltip` keeps on the last place pressed. An ingredient
// place is offered only if it has a food; kitchen places always are. Only places still below
// `kMaxLevel` get fresh texts; `RefreshPlace` writes the marker into the rest.
void CUpgradeMenu::Refresh() {
  if (!m_pScreen) return;
  m_nPlace = -1;
  for (int32_t place = 0; place < m_Ingredients.m_nCount; ++place) {
    const int32_t level = PlaceLevel(true, place);
    const bool offered = PlaceFood(place) >= 0;
    RefreshPlace(m_Ingredients, place, level, offered);
    if (offered && level >= 0 && level < kMaxLevel) WriteIngredientTexts(place, level);
  }
  for (int32_t place = 0; place < m_Environment.m_nCount; ++place) {
    const int32_t level = PlaceLevel(false, place);
    RefreshPlace(m_Environment, place, level, true);
    if (level >= 0 && level < kMaxLevel) WriteEnvironmentTexts(place, level);
  }
  const CPlayer* player = CContext::Lent(&CContext::m_pPlayer);
  // Shows 0 without a player.
  FormatMoney(SCharBuf(m_szMoney), MoneyFormat(), WholeNumber(player ? player->GetEnvironmentMoney() : 0.0f));
}

// A place at the last level, or without a food, offers nothing: no price, no button, no
// tooltip.
void CUpgradeMenu::RefreshPlace(const SFamily& family, int32_t place, int32_t level, bool offered) {
  const int32_t n = place + 1;
  // Shows only picture level + 1: level 2 shows picture 3, and level -1 shows none.
  for (int32_t picture = 1; picture <= kPictureCount; ++picture) {
    ShowObject(ObjectName("root/Frame/%s%d/%d", family.m_pFrame, n, picture), picture == level + 1);
  }
  TextureRecord* yellow = Object("root/StarYellow").m_pTexture;
  TextureRecord* white = Object("root/StarWhite").m_pTexture;
  // Star slots up to the level take the yellow texture: at level 2, stars 1 and 2 are yellow and
  // star 3 white.
  for (int32_t star = 1; star <= kMaxLevel; ++star) {
    const SObjectName name = ObjectName("root/Frame/%s%d/StarWhite%d", family.m_pFrame, n, star);
    Object(name.text).m_pTexture = star <= level ? yellow : white;
  }
  const bool buyable = offered && level >= 0 && level < kMaxLevel;
  ShowObject(ObjectName("root/Frame/%s%d/tagCoins", family.m_pFrame, n), buyable);
  m_pScreen->FindItem(ObjectName("%s%d", family.m_pCostLabel, n).text)->SetVisible(buyable);
  ItemWithId(family.m_nFirstId + place)->SetVisible(buyable);
  // Hides any open bubble before the marker is written, since it may still show this place's old
  // text.
  if (buyable) return;
  HideTooltip();
  char(&texts)[2][kTooltipSize] = m_aTooltips[family.m_nFirstText + place];
  SCharBuf(texts[0]).Format("%s", kNoTooltip);
  SCharBuf(texts[1]).Format("%s", kNoTooltip);
}

// Ingredient places start at buffer 0, so the place is its own index. Prices come from the entry
// for level + 1 and read 0 when it is missing.
void CUpgradeMenu::WriteIngredientTexts(int32_t place, int32_t level) {
  const int32_t food = PlaceFood(place);
  const SUpgradeEntry* next = FindFoodUpgrade(food, level + 1);
  FormatMoney(SCharBuf(m_aCosts[place]), MoneyFormat(), WholeNumber(next ? next->m_fUpgradeCost : 0.0f));
  char(&texts)[2][kTooltipSize] = m_aTooltips[place];
  const SFoodDef* def = CContext::FoodDef(food);
  // A free food gets phrases with no number in them.
  if (def && def->m_bFree) {
    SCharBuf(texts[0]).Format("%s", CContext::Phrase("UPGRADE_MENU_TOOLTIP_EXTRA_SECONDS_NOVALUE"));
    SCharBuf(texts[1]).Format("%s", CContext::Phrase("UPGRADE_MENU_TOOLTIP_BUBBLE_TEXT_2"));
    return;
  }
  FormatMoneyPhrase(SCharBuf(texts[0]), CContext::Phrase("UPGRADE_MENU_TOOLTIP_EXTRA_COINS"), MoneyFormat(),
                    WholeNumber(next ? next->m_fPrice : 0.0f));
  SCharBuf(texts[1]).Format("%s", CContext::Phrase("UPGRADE_MENU_TOOLTIP_BUBBLE_TEXT_1"));
}

// The kitchen place's texts sit after the ingredient texts. A missing next level, or missing level
// data, gives a price and added time of 0.
void CUpgradeMenu::WriteEnvironmentTexts(int32_t place, int32_t level) {
  const CLevelData* kitchen = CContext::Lent(&CContext::m_pLevelData);
  const SEnvironmentUpgrade* next = kitchen ? kitchen->GetEnvironmentUpgrade(place, level + 1) : nullptr;
  const int32_t index = m_Environment.m_nFirstText + place;
  FormatMoney(SCharBuf(m_aCosts[index]), MoneyFormat(), WholeNumber(next ? next->m_fUpgradeCost : 0.0f));
  char(&texts)[2][kTooltipSize] = m_aTooltips[index];
  FormatCountPhrase(SCharBuf(texts[0]), CContext::Phrase("UPGRADE_MENU_TOOLTIP_EXTRA_SECONDS"),
                    CContext::LanguageCode(), WholeNumber(next ? next->m_fExitTimeAdded : 0.0f));
  SCharBuf(texts[1]).Format("%s", CContext::Phrase("UPGRADE_MENU_TOOLTIP_BUBBLE_TEXT_3"));
}

// Hiding drops the tooltip. A pop in progress keeps running until the next show.
void CUpgradeMenu::Show(bool visible) {
  CGenericMenu::Show(visible);
  if (visible) {
    // A star bought on an earlier visit, closed in the middle of its pop, opens at rest.
    EndStarPop();
    Refresh();
  } else {
    StopTooltip();
  }
}

// The star pop advances before the base menu's update, and the bubble's fade advances after it.
void CUpgradeMenu::Update(float dt) {
  if (!m_bVisible) return;
  if (m_bPopping) UpdateStarPop(dt);
  CGenericMenu::Update(dt);
  if (m_pTooltip) m_pTooltip->Update(dt);
}

void CUpgradeMenu::StopTooltip() { HideTooltip(); }

// Only clears the active flag; the bubble's texts and position stay for the next show.
void CUpgradeMenu::HideTooltip() {
  if (m_pTooltip) m_pTooltip->m_bActive = false;
}

bool CUpgradeMenu::AcceptsType(int32_t type) {
  return type == GUI_EVENT_PRESSED || type == GUI_EVENT_ENTERED || type == GUI_EVENT_LEFT;
}

// Always returns `kKeepDelivering`, so other handlers also see every event. Hover events count
// only for area items.
int CUpgradeMenu::HandleEvent(const Kestrom::SEvent& event) {
  if (!m_pScreen) return kKeepDelivering;
  const auto* hovered = dynamic_cast<const CGuiItemEventArgs*>(event.m_pArgs);
  const IGuiItem* area =
      hovered && hovered->m_pItem && hovered->m_pItem->m_nKind == IGuiItem::KIND_AREA ? hovered->m_pItem : nullptr;
  if (event.m_nType == GUI_EVENT_ENTERED && area) {
    ShowTooltip(*area);
  } else if (event.m_nType == GUI_EVENT_LEFT && area && m_pTooltip && !m_pTooltip->m_bClosing) {
    m_pTooltip->m_bClosing = true;
    m_pTooltip->m_fTime = 0.0f;
  }
  const int32_t pressed = PressedItemId(event);
  // A negative id means the event was no press.
  if (pressed < 0) return kKeepDelivering;
  if (pressed == ItemId("OkButton")) {
    CTable* table = CContext::Lent(&CContext::m_pTable);
    if (CLevelData* level = CContext::Lent(&CContext::m_pLevelData); table && level) table->ShowContents(*level);
    // Calls the base `Show` directly, so the pop is not ended here; the tooltip is stopped
    // separately.
    CGenericMenu::Show(false);
    StopTooltip();
  } else if (IsInFamily(m_Ingredients, pressed) || IsInFamily(m_Environment, pressed)) {
    m_bIngredient = IsInFamily(m_Ingredients, pressed);
    // The place is counted within its own family: with kitchen ids starting at 20, id 22 is
    // kitchen place 2.
    m_nPlace = pressed - (m_bIngredient ? m_Ingredients : m_Environment).m_nFirstId;
    TryBuy();
  }
  return kKeepDelivering;
}

// An area's tag counts all places from 1. The place chosen last is compared as it stands,
// an index within its own family: after a refused purchase its number shows no tooltip
// until the next refresh.
void CUpgradeMenu::ShowTooltip(const IGuiItem& area) {
  // Returns on a missing bubble, an out-of-range tag, the blocked place, or the marker. Texts are
  // pointed to, not copied, so a later `Refresh` changes what the bubble shows.
  const int32_t index = area.m_nTag - 1;
  if (!m_pTooltip || index < 0 || index >= GetPlaceCount() || index == m_nPlace) return;
  const char(&texts)[2][kTooltipSize] = m_aTooltips[index];
  if (std::strcmp(texts[0], kNoTooltip) == 0) return;
  m_Gain.m_szText = texts[0];
  m_Use.m_szText = texts[1];
  // Entries are arranged before placing, because `FreePlace` reads the bubble's width and height.
  m_pTooltip->ArrangeEntries();
  m_pTooltip->m_Position = TooltipPlace(*area.m_pObject);
  m_pTooltip->Reset();
  m_pTooltip->m_bActive = true;
}

// The tooltip stands above its area, where it covers nothing of the top row; a lower row's
// would cover the row above, so it goes below its area, lower still where that row's own
// things reach down. It moves aside as little as it must to cover nothing it makes way for and
// to stay on the shop's panel and the screen. Where the layout's texts leave no such place it
// may cover them; with no place at all it stays above.
Vector4 CUpgradeMenu::TooltipPlace(const Kestrom::SLayoutObject& area) const {
  // Boxes past `withoutTexts` are the layout's texts. Cutting back to that count retries with only
  // pictures, buttons and labels.
  std::vector<SBox> inTheWay = TooltipMakesWayFor(area);
  const size_t withoutTexts = inTheWay.size();
  AddLayoutTexts(inTheWay);
  if (const std::optional<Vector4> place = FreePlace(area, inTheWay)) return *place;
  inTheWay.resize(withoutTexts);
  if (const std::optional<Vector4> place = FreePlace(area, inTheWay)) return *place;
  return {area.m_fX, area.m_fY + kTooltipLift, 0.0f, 0.0f};
}

std::optional<Vector4> CUpgradeMenu::FreePlace(const Kestrom::SLayoutObject& area,
                                               const std::vector<SBox>& inTheWay) const {
  // The rim is added to the bubble's half size. A spot must keep the whole bubble within ±aspect
  // horizontally and ±1 vertically, inside the panel, and clear of every box. Strict comparisons
  // let edges touch.
  const float halfWidth = m_pTooltip->m_fWidth / 2 + kTooltipRim, halfHeight = m_pTooltip->m_fHeight / 2 + kTooltipRim;
  const SBox panel = PanelOf(area);
  auto isFree = [&inTheWay, &panel, halfWidth, halfHeight](float x, float y) {
    if (std::fabs(x) + halfWidth > Kestrom::GetCameraAspect() || std::fabs(y) + halfHeight > 1.0f) return false;
    if (std::fabs(x - panel.x) + halfWidth > panel.halfWidth || std::fabs(y - panel.y) + halfHeight > panel.halfHeight)
      return false;
    return std::none_of(inTheWay.begin(), inTheWay.end(), [&](const SBox& box) {
      return std::fabs(box.x - x) < halfWidth + box.halfWidth && std::fabs(box.y - y) < halfHeight + box.halfHeight;
    });
  };
  // Beside or below each thing in the way, the nearest first.
  const float above = area.m_fY + kTooltipLift, below = area.m_fY - kTooltipLift;
  // For example, with the area at x 0, a box at x 0.5 and half width 0.1, and a bubble half width
  // of 0.35, the candidates are 0, 0.04 and 0.96.
  std::vector<float> xs = {area.m_fX}, ys = {below};
  for (const SBox& box : inTheWay) {
    xs.push_back(box.x - box.halfWidth - halfWidth - kTooltipGap);
    xs.push_back(box.x + box.halfWidth + halfWidth + kTooltipGap);
    ys.push_back(box.y - box.halfHeight - halfHeight - kTooltipGap);
  }
  auto nearestFirst = [](std::vector<float>& places, float to) {
    std::stable_sort(places.begin(), places.end(),
                     [to](float a, float b) { return std::fabs(a - to) < std::fabs(b - to); });
  };
  nearestFirst(xs, area.m_fX);
  nearestFirst(ys, below);
  // Inserted after sorting, so the spot above is tried first, with every x, before any spot below.
  ys.insert(ys.begin(), above);
  // Rows are the outer loop, so a nearer x never outranks a higher row.
  for (const float y : ys) {
    for (const float x : xs) {
      if (isFree(x, y)) return Vector4{x, y, 0.0f, 0.0f};
    }
  }
  return std::nullopt;
}

// The layout's texts shown, each by the box its words take as drawn.
void CUpgradeMenu::AddLayoutTexts(std::vector<SBox>& boxes) const {
  // Reuses the screen's one text node to measure each text, pointing it at this layout's
  // dictionary and at each object in turn.
  const Kestrom::CLayout2D& layout = *m_pScreen->GetLayoutData();
  const CLayout3DNode& shown = *m_pScreen->GetLayoutNode();
  CTextObjectNode& text = shown.GetTextNode();
  text.m_pDictionary = shown.m_pDictionary;
  for (uint32_t index = 0; index < layout.GetCount(); ++index) {
    Kestrom::SLayoutObject& object = *layout.GetObject(index);
    if (object.m_nKind != Kestrom::SLayoutObject::kText || !object.m_bVisible || !shown.IsObjectVisible(index))
      continue;
    text.m_pObject = &object;
    Vector4 box;
    if (text.GetWorldBox(box))
      boxes.push_back({(box.x + box.z) / 2, (box.y + box.w) / 2, (box.z - box.x) / 2, (box.w - box.y) / 2});
  }
}

namespace {

bool IsPicture(const Kestrom::SLayoutObject& object) {
  return object.m_nKind == Kestrom::SLayoutObject::kSprite || object.m_nKind == Kestrom::SLayoutObject::kAnimatedSprite;
}

bool HoldsArea(const Kestrom::SLayoutObject& object, const Kestrom::SLayoutObject& area) {
  // True when the object's rectangle contains the area's whole rectangle, edges included.
  return std::fabs(object.m_fX - area.m_fX) + area.m_fWidth / 2 <= object.m_fWidth / 2 &&
         std::fabs(object.m_fY - area.m_fY) + area.m_fHeight / 2 <= object.m_fHeight / 2;
}

}  // namespace

// The smallest picture shown that holds the whole area: the shop's panel. Without one, the
// screen.
CUpgradeMenu::SBox CUpgradeMenu::PanelOf(const Kestrom::SLayoutObject& area) const {
  // Starts from the whole screen. It keeps any shown picture holding the area whose full area is
  // smaller than the current best, so the smallest holder wins.
  SBox panel{0.0f, 0.0f, Kestrom::GetCameraAspect(), 1.0f};
  const Kestrom::CLayout2D& layout = *m_pScreen->GetLayoutData();
  const CLayout3DNode& shown = *m_pScreen->GetLayoutNode();
  for (uint32_t index = 0; index < layout.GetCount(); ++index) {
    const Kestrom::SLayoutObject& object = *layout.GetObject(index);
    const bool smaller = object.m_fWidth * object.m_fHeight < 4.0f * panel.halfWidth * panel.halfHeight;
    if (IsPicture(object) && shown.IsObjectVisible(index) && HoldsArea(object, area) && smaller)
      panel = {object.m_fX, object.m_fY, object.m_fWidth / 2, object.m_fHeight / 2};
  }
  return panel;
}

// What the tooltip over the area keeps clear of: the pictures shown (but those that hold the
// whole area: the panel) and every button and label shown, the words of a label taken to reach
// a little beyond its anchor.
std::vector<CUpgradeMenu::SBox> CUpgradeMenu::TooltipMakesWayFor(const Kestrom::SLayoutObject& area) const {
  // Labels grow by `kLabelReach` on each side. Area items are skipped because the bubble belongs
  // over them.
  auto boxOf = [](const Kestrom::SLayoutObject& object, float reach) {
    return SBox{object.m_fX, object.m_fY, object.m_fWidth / 2 + reach, object.m_fHeight / 2 + reach};
  };
  std::vector<SBox> boxes;
  const Kestrom::CLayout2D& layout = *m_pScreen->GetLayoutData();
  const CLayout3DNode& shown = *m_pScreen->GetLayoutNode();
  for (uint32_t index = 0; index < layout.GetCount(); ++index) {
    const Kestrom::SLayoutObject& object = *layout.GetObject(index);
    if (IsPicture(object) && shown.IsObjectVisible(index) && !HoldsArea(object, area))
      boxes.push_back(boxOf(object, 0.0f));
  }
  for (uint32_t index = 0; index < m_pScreen->GetItemCount(); ++index) {
    const IGuiItem& item = *m_pScreen->GetItem(index);
    if (item.m_nKind == IGuiItem::KIND_AREA || !item.IsVisible() || !item.m_pObject) continue;
    boxes.push_back(boxOf(*item.m_pObject, item.m_nKind == IGuiItem::KIND_LABEL ? kLabelReach : 0.0f));
  }
  return boxes;
}

// Uses the place and family that `HandleEvent` set. It records the food and price for
// `BuyUpgrade`. With too little money nothing happens, and `m_nPlace` stays set until the next
// refresh.
void CUpgradeMenu::TryBuy() {
  const int32_t level = PlaceLevel(m_bIngredient, m_nPlace);
  const CLevelData* kitchen = CContext::Lent(&CContext::m_pLevelData);
  if (!kitchen || level < 0 || level >= kMaxLevel) return;
  if (m_bIngredient) {
    m_nFood = PlaceFood(m_nPlace);
    const SUpgradeEntry* next = FindFoodUpgrade(m_nFood, level + 1);
    m_fPrice = next ? next->m_fUpgradeCost : 0.0f;
  } else {
    // Kitchen prices come straight from the level data.
    m_fPrice = kitchen->GetEnvironmentUpgradeCost(m_nPlace, level + 1);
  }
  CPlayer* player = CContext::Lent(&CContext::m_pPlayer);
  if (player && player->GetEnvironmentMoney() >= m_fPrice) BuyUpgrade();
}

void CUpgradeMenu::BuyUpgrade() {
  CPlayer* player = CContext::Lent(&CContext::m_pPlayer);
  CLevelData* kitchen = CContext::Lent(&CContext::m_pLevelData);
  if (!player || !kitchen) return;
  const int32_t environment = kitchen->GetEnvironment();
  if (m_bIngredient) {
    player->BuyIngredientUpgrade(environment, m_nPlace, m_nFood);
    // The wines' buttons stand in places of their own and rise with them.
    const CGameData* data = CContext::Lent(&CContext::m_pGameData);
    if (data && m_nFood >= 0 && m_nFood == data->GetFoodId("RedWine")) {
      // Places 5 and 6 are fixed here, whatever the family's count.
      player->BuyIngredientUpgrade(environment, 5, data->GetFoodId("ButtonRedWine"));
    } else if (data && m_nFood >= 0 && m_nFood == data->GetFoodId("WhiteWine")) {
      player->BuyIngredientUpgrade(environment, 6, data->GetFoodId("ButtonWhiteWine"));
    }
  } else {
    player->BuyEnvironmentUpgrade(environment, m_nPlace);
  }
  const SFamily& family = m_bIngredient ? m_Ingredients : m_Environment;
  // Read after the purchase: a place going from level 1 to 2 pops picture 3, and the effect plays
  // at star slot 2, the one just turned yellow.
  const int32_t level = PlaceLevel(m_bIngredient, m_nPlace);
  m_PopName = ObjectName("root/Frame/%s%d/%d", family.m_pFrame, m_nPlace + 1, level + 1);
  const Kestrom::SLayoutObject& star =
      Object(ObjectName("root/Frame/%s%d/StarWhite%d", family.m_pFrame, m_nPlace + 1, level).text);
  if (IEffectPlayer* effects = CContext::Lent(&CContext::m_pEffectPlayer))
    effects->PlayAt(kStarEffect, {star.m_fX, star.m_fY, 0.0f, 0.0f});
  CContext::ReachSoundPlayer([](CSoundPlayer& sounds) {
    if (sounds.IsSoundEnabled()) sounds.PlaySound(kBuySound, false, true, true);
  });
  // The level data takes in the new levels before `Refresh` redraws the screen. `Refresh` also
  // clears `m_nPlace`.
  kitchen->ApplyIngredientUpgrades();
  kitchen->ApplyUpgradeLooksToRequests();
  kitchen->SelectEnvironmentUpgradeProps();
  Refresh();
  m_fPopTime = 0.0f;
  m_bPopping = true;
}

void CUpgradeMenu::UpdateStarPop(float dt) {
  m_fPopTime += dt;
  if (m_fPopTime > kPopEnd) {
    EndStarPop();
    return;
  }
  // Shrinks linearly from `kPopScale`: at 0.25 s the scale is 2.5 - 1.5 / 0.5 × 0.25 = 1.75.
  float scale = kPopScale - (kPopScale - 1.0f) / kPopTime * m_fPopTime;
  if (m_fPopTime > kPopTime) {
    // After the shrink, one full sine period over `kSwingTime`: 8π × 0.25 = 2π. At 0.5625 s the
    // scale peaks at 1.07. The clamp holds it near 1 until `kPopEnd`.
    scale =
        1.0f + kSwingSize * std::sin(8.0f * std::numbers::pi_v<float> * std::min(m_fPopTime - kPopTime, kSwingTime));
  }
  m_pScreen->GetLayoutNode()->SetObjectScale(m_PopName.text, scale, scale);
}

void CUpgradeMenu::EndStarPop() {
  // Resets the scale only when a pop is running.
  if (!m_bPopping) return;
  m_bPopping = false;
  m_fPopTime = 0.0f;
  m_pScreen->GetLayoutNode()->SetObjectScale(m_PopName.text, 1.0f, 1.0f);
}

void CUpgradeMenu::ShowObject(const SObjectName& name, bool shown) {
  // Looks the object up by name and sets visibility through its layout index.
  m_pScreen->GetLayoutNode()->SetObjectVisible(Object(name.text).m_nIndex, shown);
}

Kestrom::SLayoutObject& CUpgradeMenu::Object(const char* name) const {
  return FindLayoutObject(*m_pScreen->GetLayoutData(), name);
}

// Searches the items in order; a missing id is fatal.
IGuiItem* CUpgradeMenu::ItemWithId(int32_t id) const {
  for (uint32_t index = 0; index < m_pScreen->GetItemCount(); ++index) {
    if (m_pScreen->GetItem(index)->m_nId == id) return m_pScreen->GetItem(index);
  }
  FATAL("shop: no item %d", id);
  return nullptr;
}

}  // namespace Pannato
