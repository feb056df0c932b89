#pragma once

// What the screen tour checks at every stop in a kitchen, besides its texts (ScreenLooks.h),
// from the pixels: each customer on the screen shows one face, the one of its mood; every
// request icon lies inside its bubble; no HUD control covers a customer's order (its bubble,
// icons and mood bar) or the opening sign swinging over the HUD. Stops with a screen over the
// kitchen (paused) are left to their own looks. An achievement announced during a day keeps
// clear of the HUD in every language.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Framework/Resources/ksLanguages.h"
#include "Framework/Resources/ksXmlDictionary.h"
#include "Framework/Scene/ksAnimatedNode.h"
#include "Framework/Scene/ksSprite3DNode.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/TextLayout.h"
#include "Fulcra/World/CAnimController.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_Customer.h"
#include "Src/Game/PN_Game.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_Request.h"
#include "Src/Gui/PN_AchievementBubble.h"
#include "Src/Gui/PN_Button.h"
#include "Src/Gui/PN_GuiClock.h"
#include "Src/Gui/PN_GuiLevelProgress.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_GuiScore.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_OpeningSign.h"
#include "Src/Gui/PN_TextBubble.h"
#include "Src/Gui/PN_TextObjectNode.h"
#include "Support/Game/CustomerFaces.h"
#include "Tests/Gui/ScreenLooks.h"
#include "Tests/Gui/ScreenTourSteps.h"

namespace {

inline bool IsNodeShown(const Kestrom::ISceneNode* node) {
  return node && (node->m_nFlags & Kestrom::SCENE_NODE_SHOWN);
}

// A node of the scene, taken out of the frame for a moment.
inline STextSwitch NodeSwitch(std::string name, Kestrom::ISceneNode* node) {
  return {std::move(name), [node](bool shown) { Pannato::SetNodeShown(*node, shown); }, false};
}

// The HUD's controls on the screen.
inline std::vector<STextSwitch> HudControls(const Pannato::CGame& game) {
  std::vector<STextSwitch> controls;
  const std::pair<const char*, Kestrom::ISceneNode*> nodes[] = {{"the clock", game.GetClock()},
                                                                {"the score", game.GetScore()},
                                                                {"the progress bar", game.GetProgressBar()},
                                                                {"the customer counter", game.GetCounterNode()}};
  for (const auto& [name, node] : nodes) {
    if (IsNodeShown(node)) controls.push_back(NodeSwitch(name, node));
  }
  Pannato::CButton* pause = game.GetPauseButton();
  if (pause && pause->IsVisible())
    controls.push_back({"the pause button", [pause](bool shown) { pause->SetVisible(shown); }, false});
  return controls;
}

// A customer's order as the player sees it: its bubble, the icons shown and the mood bar.
inline STextSwitch OrderSwitch(std::string name, const Pannato::CCustomer& customer) {
  std::vector<Kestrom::ISceneNode*> nodes{customer.GetBubbleNode(), customer.GetMoodBar()};
  for (const auto& request : customer.GetRequests()) nodes.push_back(request->m_pIcon);
  std::vector<Kestrom::ISceneNode*> shown;
  for (Kestrom::ISceneNode* node : nodes) {
    if (IsNodeShown(node)) shown.push_back(node);
  }
  return {std::move(name),
          [shown](bool on) {
            for (Kestrom::ISceneNode* node : shown) Pannato::SetNodeShown(*node, on);
          },
          false};
}

inline std::string CustomerName(size_t index) { return "customer " + std::to_string(index + 1); }

// Each customer on the screen draws one face, its mood's; at the counter the player sees it:
// taking the face out changes the frame.
inline void ExpectOneFaceEach(const std::string& screen, const Pannato::CGame& game, const CBackBufferPixels& frame,
                              const std::vector<uint8_t>& unsteady) {
  const std::vector<Pannato::CCustomer*>& customers = game.GetLevelData()->GetCustomers();
  for (size_t i = 0; i < customers.size(); ++i) {
    const Pannato::CCustomer& customer = *customers[i];
    if (!IsCustomerShown(customer)) continue;
    const std::vector<std::string> faces = DrawnFaces(customer);
    EXPECT_EQ(faces, std::vector<std::string>{MoodFace(customer.m_nMood)})
        << screen << ": " << CustomerName(i) << " in state " << customer.m_nState;
    if (faces.size() != 1 || customer.m_nState != Pannato::CCustomer::kStateWaiting) continue;
    Pannato::CLayout3DNode* model = customer.GetModelNode();
    const uint32_t face = uint32_t(model->GetLayoutData()->Find(faces[0].c_str())->m_nIndex);
    const STextSwitch shown{faces[0], [model, face](bool on) { model->SetObjectVisible(face, on); }, false};
    EXPECT_TRUE(FindShownText(frame, unsteady, shown))
        << screen << ": " << CustomerName(i) << "'s face " << faces[0] << " is not seen";
  }
}

// The icons of each order shown whole lie inside its bubble (its main part, the tail aside).
inline void ExpectIconsInBubbles(const std::string& screen, const Pannato::CGame& game, const CBackBufferPixels& frame,
                                 const std::vector<uint8_t>& unsteady) {
  const std::vector<Pannato::CCustomer*>& customers = game.GetLevelData()->GetCustomers();
  for (size_t i = 0; i < customers.size(); ++i) {
    const Pannato::CCustomer& customer = *customers[i];
    Pannato::CLayout3DNode* bubble = customer.GetBubbleNode();
    if (!IsCustomerShown(customer) || !IsNodeShown(bubble) || !customer.m_aBubbleParts[2]) continue;
    const STextSwitch body{"bubble", [bubble](bool on) { bubble->SetObjectVisible("root/Bubble3", on); }, false};
    const std::optional<SShownText> place = FindShownText(frame, unsteady, body);
    if (!place) continue;
    for (const auto& request : customer.GetRequests()) {
      if (!IsNodeShown(request->m_pIcon)) continue;
      const std::optional<SShownText> icon =
          FindShownText(frame, unsteady, NodeSwitch(CustomerName(i) + "'s request icon", request->m_pIcon));
      if (icon) ExpectWithin(screen, *icon, *place);
    }
  }
}

// No HUD control shows where an order is drawn.
inline void ExpectHudClearOfOrders(const std::string& screen, const Pannato::CGame& game,
                                   const CBackBufferPixels& frame, const std::vector<uint8_t>& unsteady) {
  std::vector<SShownText> orders;
  const std::vector<Pannato::CCustomer*>& customers = game.GetLevelData()->GetCustomers();
  for (size_t i = 0; i < customers.size(); ++i) {
    if (!IsNodeShown(customers[i]->GetBubbleNode())) continue;
    if (auto order = FindShownText(frame, unsteady, OrderSwitch(CustomerName(i) + "'s order", *customers[i])))
      orders.push_back(*order);
  }
  if (orders.empty()) return;
  for (const STextSwitch& control : HudControls(game)) {
    const std::optional<SShownText> shown = FindShownText(frame, unsteady, control);
    if (!shown) continue;
    for (const SShownText& order : orders)
      EXPECT_FALSE(shown->Overlaps(order)) << screen << ": " << control.name << " covers " << order.name;
  }
}

// Where the sign is drawn: the pixels it changes with the HUD's controls out of the frame (a
// control drawn over it would hide them).
inline std::vector<uint8_t> SignPixels(Pannato::COpeningSign* sign, const std::vector<STextSwitch>& controls) {
  for (const STextSwitch& control : controls) control.show(false);
  const CBackBufferPixels frame = DrawProgramFrame();
  std::vector<uint8_t> drawn(frame.GetPixels().size());
  for (const SGlyphPixel& pixel : DrawnPixels(frame, UnsteadyPixels(frame), NodeSwitch("the opening sign", sign)))
    drawn[pixel.index] = 1;
  for (const STextSwitch& control : controls) control.show(true);
  return drawn;
}

// The opening sign swings in over the HUD: held at points of its swing, no HUD control shows
// where the sign is drawn. The game seeks the sign to its own progress at its next update.
inline void ExpectSignOverHud(const std::string& screen, const Pannato::CGame& game) {
  Pannato::COpeningSign* sign = game.GetOpeningSign();
  if (!IsNodeShown(sign) || !sign->GetModelNode()) return;
  Kestrom::CAnimatedNode& model = *sign->GetModelNode();
  const int32_t track = sign->GetPhase();
  CAnimController* controller = model.GetController(track);
  if (!controller) return;
  const float kept = model.GetTrackPosition(track), speed = controller->m_fSpeed;
  const std::vector<STextSwitch> controls = HudControls(game);
  // Still at speed 0 (a paused track would not move the sign at all).
  for (float held : {0.2f, 0.3f, 0.4f}) {
    controller->m_fSpeed = speed;
    model.SetTrackPosition(track, held);
    controller->m_fSpeed = 0.0f;
    const std::vector<uint8_t> drawnBySign = SignPixels(sign, controls);
    const CBackBufferPixels frame = DrawProgramFrame();
    const std::vector<uint8_t> unsteady = UnsteadyPixels(frame);
    for (const STextSwitch& control : controls) {
      int over = 0;
      for (const SGlyphPixel& pixel : DrawnPixels(frame, unsteady, control)) over += drawnBySign[pixel.index];
      EXPECT_EQ(over, 0) << screen << ": " << control.name << " shows over the opening sign held at " << held
                         << " of its swing";
    }
  }
  controller->m_fSpeed = speed;
  model.SetTrackPosition(track, kept);
}

// The text a bubble says, without its font's colour and icon tokens.
inline std::string SaidText(const char* text) {
  std::string said;
  for (const char* at = text; *at;) {
    switch (*at) {
      case TEXT_COLOR:
        for (int skipped = 0; skipped < 4 && *at; ++skipped) ++at;
        break;
      case TEXT_ICON:
        at += at[1] ? 2 : 1;
        break;
      case TEXT_RESTORE_COLOR:
        ++at;
        break;
      case TEXT_NO_BREAK:
        said += ' ';
        ++at;
        break;
      default:
        said += *at++;
    }
  }
  return said;
}

// The work done in each of the game's languages in turn, the game's phrases read again in
// each; the language there was afterwards.
inline void InEveryLanguage(const std::function<void(const std::string& code)>& work) {
  Kestrom::CXmlDictionary& dictionary = *Pannato::CContext::Get()->m_pDictionary;
  const int kept = g_nLanguageIndex;
  for (int language = 0; language < Kestrom::kLanguageCount; ++language) {
    g_nLanguageIndex = language;
    dictionary.Reload();
    work(Kestrom::kLanguages[language].m_szCode);
  }
  g_nLanguageIndex = kept;
  dictionary.Reload();
}

// The items shown in the frame, each as drawn.
inline std::vector<SShownText> ShownItems(const CBackBufferPixels& frame, const std::vector<uint8_t>& unsteady,
                                          const std::vector<STextSwitch>& items) {
  std::vector<SShownText> shown;
  for (const STextSwitch& item : items) {
    if (std::optional<SShownText> found = FindShownText(frame, unsteady, item)) shown.push_back(*found);
  }
  return shown;
}

// An achievement announced during a day, its bubble at rest: in every language, with each
// achievement's texts in turn, the bubble as drawn keeps clear of every HUD control and text
// as drawn without it, so that it covers none of them and cuts no word. Texts drawn the same
// with the same HUD (a language that reads another's phrases) are looked at once.
inline void ExpectAnnouncementClearOfHud(const std::string& screen, const Pannato::CGame& game,
                                         Pannato::CAchievementBubble& announcer, Pannato::CTextBubble* bubble) {
  ASSERT_TRUE(bubble->m_bActive) << screen << ": no announcement";
  std::vector<STextSwitch> texts;
  AddLayoutTexts(texts, "HUD");
  const STextSwitch whole{"the announcement", [bubble](bool shown) { bubble->m_bActive = shown; }, false};
  bubble->m_bActive = false;
  const CBackBufferPixels first = DrawProgramFrame();
  const std::vector<SShownText> controls = ShownItems(first, UnsteadyPixels(first), HudControls(game));
  std::set<std::string> looked;
  InEveryLanguage([&](const std::string& language) {
    bubble->m_bActive = false;
    const CBackBufferPixels without = DrawProgramFrame();
    const std::vector<uint8_t> unsteady = UnsteadyPixels(without);
    std::vector<SShownText> hud = ShownItems(without, unsteady, texts);
    hud.insert(hud.end(), controls.begin(), controls.end());
    bubble->m_bActive = true;
    EXPECT_GE(hud.size(), 4u) << screen << " in " << language << ": the HUD's controls and texts";
    std::string drawnHud;
    for (const SShownText& item : hud)
      drawnHud += std::to_string(item.left) + "," + std::to_string(item.top) + "," + std::to_string(item.right) + "," +
                  std::to_string(item.bottom) + ";";
    for (int32_t achievement = 0; achievement < Pannato::kAchievementCount; ++achievement) {
      announcer.Show(achievement);
      if (!looked.insert(drawnHud + bubble->GetText()).second) continue;
      const CBackBufferPixels frame = DrawProgramFrame();
      const std::optional<SShownText> shown = FindShownText(frame, unsteady, whole);
      ASSERT_TRUE(shown) << screen << " in " << language << ": achievement " << achievement + 1 << " is not drawn";
      for (const SShownText& item : hud) {
        EXPECT_FALSE(shown->Overlaps(item))
            << screen << " in " << language << ": the announcement of achievement " << achievement + 1 << " (\""
            << SaidText(bubble->GetText()) << "\") covers " << item.name;
      }
    }
  });
}

const int32_t kAnnouncedAchievement = 2;

// An achievement announced while the day runs: its title, then its reward, each looked at once
// at rest and kept clear of the HUD with every achievement's texts.
inline void AnnouncementOverHudStops(CTourSteps& looks, const std::string& screen) {
  CGame& game = looks.m_Game;
  looks.m_Steps.push_back(UntilStep([] { return !AchievementBubble().IsActive(); }));
  looks.m_Steps.push_back(CheckStep([] { AchievementBubble().AnnounceAchievement(kAnnouncedAchievement); }));
  const std::pair<const char*, Pannato::CTextBubble* (*)()> phases[] = {
      {"-achievement", [] { return AchievementBubble().GetTitleBubble(); }},
      {"-reward", [] { return AchievementBubble().GetRewardBubble(); }}};
  for (const auto& [name, bubble] : phases) {
    looks.m_Steps.push_back(
        UntilStep([bubble = bubble] { return bubble()->m_bActive && AchievementBubble().GetTime() > 0.7f; }));
    looks.Look(screen + name, {"HUD"},
               [bubble = bubble] { return std::vector<STextSwitch>{WholeBubble("announcement", bubble())}; });
    looks.m_Steps.push_back(CheckStep([&game, screen, bubble = bubble] {
      ExpectAnnouncementClearOfHud(screen, game, AchievementBubble(), bubble());
      AchievementBubble().Show(kAnnouncedAchievement);
    }));
  }
}

// Every check above, at a stop in a kitchen without a screen over it.
inline void LookAtKitchen(const std::string& screen, const Pannato::CGame& game) {
  const int32_t state = game.GetGameState();
  if (state < Pannato::CGame::GS_OPENING || state > Pannato::CGame::GS_DAY_WON || game.IsPaused()) return;
  const CBackBufferPixels frame = DrawProgramFrame();
  const std::vector<uint8_t> unsteady = UnsteadyPixels(frame);
  ExpectOneFaceEach(screen, game, frame, unsteady);
  ExpectIconsInBubbles(screen, game, frame, unsteady);
  ExpectHudClearOfOrders(screen, game, frame, unsteady);
  ExpectSignOverHud(screen, game);
}

}  // namespace
