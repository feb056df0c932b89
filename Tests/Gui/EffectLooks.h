#pragma once

// What the screen tour checks where effects play (the kitchen's smoke, steam and stars over
// collected money, the won day's bursts, the progress bar's star, a bought upgrade's star), from
// the pixels: the kitchen stays in sight under them, each effect shows over the piece of the
// screen it plays for and the interface that comes over that piece hides it. The pixels an effect
// layer changes are those that differ, by more than a glyph's change, between the frame drawn
// with its group and without it.
// - Each waiting customer's face, each device and each plate keeps at least 70% of its pixels
//   unchanged by the effects (a face: the pixels its face draws; a device or a plate: its box,
//   where the player clicks it, food included).
// - No interface group that comes over an effect's piece (for the kitchen's effects every one:
//   the order bubbles, the HUD and its sign, the pause button, the tutorial, the day's screens
//   and the frozen kitchen behind them, the pause menu and what it opens) lets the effect show
//   through: none of the pixels it draws, its soft rims aside, changes with the effect.
// - An effect played for a piece of the interface (the progress bar's star, a bought upgrade's)
//   changes pixels that piece draws where it plays.
// - The won day's celebration, at moments of the closing sign's swing, changes no pixel of the
//   box of the sign's word and, while the sign swings in, at least 1% of the frame elsewhere;
//   none of its bursts plays on once the statistics come.
// - A paused day stands still, its effects with it: two frames 2 s apart are the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Framework/Scene/ksSprite3DNode.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/World/CEffectGroup.h"
#include "Fulcra/World/CEffectManager.h"
#include "Fulcra/World/CElemStandartEmiter.h"
#include "Src/Game/PN_DishSlot.h"
#include "Src/Game/PN_EffectPlayer.h"
#include "Src/Game/PN_FoodTransformator.h"
#include "Src/Game/PN_MoneySlot.h"
#include "Src/Game/PN_SceneGroups.h"
#include "Src/Gui/PN_EffectWCam.h"
#include "Src/Gui/PN_GuiLevelProgress.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"
#include "Support/Game/KitchenPlayer.h"
#include "Tests/Gui/KitchenLooks.h"
#include "Tests/Gui/ScreenTourSteps.h"

namespace {

const double kMostHiddenByEffects = 0.3;

// Effects, or a group, taken out of the frame and put back.
using ShownSwitch = std::function<void(bool shown)>;

// Every effect: the effect layers' groups.
inline void ShowEffects(bool shown) {
  for (const Pannato::SEffectLayerGroup& layer : Pannato::kEffectLayerGroups)
    Kestrom::GetSceneManager()->SetGroupVisible(layer.m_szGroup, shown);
}

// A layer that no node draws, where the effect player's instances stand while out of the frame.
const int32_t kUndrawnLayer = 99;

// The effect player's instances given, whatever layer they stand in.
inline ShownSwitch PlayerEffects(const Pannato::CEffectPlayer& player, const std::vector<int32_t>& instances) {
  std::vector<std::pair<CEffectGroup*, int32_t>> effects;
  for (int32_t instance : instances)
    effects.emplace_back(player.GetEffect(instance), player.GetEffect(instance)->m_nLayer);
  return [effects](bool shown) {
    for (const auto& [effect, layer] : effects)
      CEffectManager::Get()->MoveGroupToLayer(*effect, shown ? layer : kUndrawnLayer);
  };
}

inline std::vector<int32_t> CelebrationBursts() {
  std::vector<int32_t> bursts;
  for (int32_t i = 0; i < Pannato::CEffectPlayer::kBurstCount; ++i)
    bursts.push_back(Pannato::CEffectPlayer::kFirstBurst + i);
  return bursts;
}

// The soft rim of a thing drawn, through which what stands behind it shows: 2 pixels of a frame
// 768 pixels high, wider as the frame is.
inline int SoftRim(int height) { return std::max(2, int(std::lround(2.0 * height / 768))); }

// The pixels of the frame marked whose neighbours up to the soft rim's width away, across and
// down, are marked too.
inline std::vector<uint8_t> WithoutRim(const std::vector<uint8_t>& marked, int width) {
  std::vector<uint8_t> inner(marked.size());
  const size_t count = marked.size(), row = size_t(width);
  const int rim = SoftRim(int(count / row));
  for (size_t i = 0; i < count; ++i) {
    if (!marked[i]) continue;
    const int x = int(i % row);
    bool whole = x >= rim && x + rim < width;
    for (size_t step = 1; whole && step <= size_t(rim); ++step) {
      whole = marked[i - step] && marked[i + step] && i >= step * row && i + step * row < count &&
              marked[i - step * row] && marked[i + step * row];
    }
    inner[i] = whole;
  }
  return inner;
}

// One mark per pixel that differs between the two frames.
inline std::vector<uint8_t> ChangeMarks(const CBackBufferPixels& frame, const CBackBufferPixels& other) {
  const uint32_t *drawn = frame.GetPixels().data(), *behind = other.GetPixels().data();
  std::vector<uint8_t> changed(frame.GetPixels().size());
  for (size_t i = 0, count = changed.size(); i < count; ++i)
    changed[i] = ChannelChange(drawn[i], behind[i]) > kGlyphChange;
  return changed;
}

// One mark per pixel of the frame that what the switch takes out changes.
inline std::vector<uint8_t> SwitchedPixels(const CBackBufferPixels& frame, const ShownSwitch& shown) {
  shown(false);
  const CBackBufferPixels without = DrawProgramFrame();
  shown(true);
  return ChangeMarks(frame, without);
}

inline std::vector<uint8_t> GroupPixels(const CBackBufferPixels& frame, const char* group) {
  return SwitchedPixels(frame, [group](bool shown) { Kestrom::GetSceneManager()->SetGroupVisible(group, shown); });
}

// A face, a device or a plate as pixel indices of the frame.
struct SThingInSight {
  std::string name;
  std::vector<size_t> pixels;
};

// The pixels of a box of a frame of that size, as indices of the frame.
inline std::vector<size_t> BoxPixels(const SShownText& box, int width, int height) {
  std::vector<size_t> pixels;
  for (int y = std::max(box.top, 0); y < std::min(box.bottom, height); ++y) {
    for (int x = std::max(box.left, 0); x < std::min(box.right, width); ++x) pixels.push_back(size_t(y) * width + x);
  }
  return pixels;
}

// The pixels of a slot's box on the screen (its node's place and size).
inline std::vector<size_t> SlotBoxPixels(const Kestrom::CSprite3DNode& node, int width, int height) {
  const Vector4 centre = node.GetPosition();
  const float halfWidth = node.GetSpriteData().GetWidth() / 2, halfHeight = node.GetSpriteData().GetHeight() / 2;
  return BoxPixels(
      PixelBox(centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth, centre.y + halfHeight, width, height),
      width, height);
}

// The faces of the waiting customers, the devices and the plates, found in a frame drawn
// without the effects.
inline std::vector<SThingInSight> ThingsInSight(const Pannato::CGame& game, const CBackBufferPixels& withoutEffects) {
  std::vector<SThingInSight> things;
  const std::vector<uint8_t> unsteady = UnsteadyPixels(withoutEffects);
  const std::vector<Pannato::CCustomer*>& customers = game.GetLevelData()->GetCustomers();
  for (size_t i = 0; i < customers.size(); ++i) {
    const Pannato::CCustomer& customer = *customers[i];
    if (!IsCustomerShown(customer) || customer.m_nState != Pannato::CCustomer::kStateWaiting) continue;
    const std::vector<std::string> faces = DrawnFaces(customer);
    if (faces.size() != 1) continue;
    Pannato::CLayout3DNode* model = customer.GetModelNode();
    const uint32_t face = uint32_t(model->GetLayoutData()->Find(faces[0].c_str())->m_nIndex);
    const STextSwitch shown{faces[0], [model, face](bool on) { model->SetObjectVisible(face, on); }, false};
    SThingInSight thing{CustomerName(i) + "'s face", {}};
    for (const SGlyphPixel& pixel : DrawnPixels(withoutEffects, unsteady, shown)) thing.pixels.push_back(pixel.index);
    things.push_back(thing);
  }
  const int width = withoutEffects.GetWidth(), height = withoutEffects.GetHeight();
  const Pannato::CLevelData& level = *game.GetLevelData();
  for (const Pannato::CFoodTransformator* device : level.GetDevices())
    things.push_back(
        {"the device " + std::string(device->m_szName.GetText()), SlotBoxPixels(*device->GetNode(), width, height)});
  for (size_t i = 0; i < level.GetDishSlots().size(); ++i)
    things.push_back(
        {"plate " + std::to_string(i + 1), SlotBoxPixels(*level.GetDishSlots()[i]->GetNode(), width, height)});
  return things;
}

// Every face, device and plate keeps most of its pixels in sight under the effects playing.
inline void ExpectKitchenInSightUnderEffects(const std::string& screen, const Pannato::CGame& game) {
  const CBackBufferPixels frame = DrawProgramFrame();
  ShowEffects(false);
  const CBackBufferPixels withoutEffects = DrawProgramFrame();
  const std::vector<SThingInSight> things = ThingsInSight(game, withoutEffects);
  ShowEffects(true);
  const std::vector<uint8_t> changed = ChangeMarks(frame, withoutEffects);
  int effectPixels = 0;
  for (uint8_t mark : changed) effectPixels += mark;
  EXPECT_GT(effectPixels, 0) << screen << ": no effect plays";
  for (const SThingInSight& thing : things) {
    if (thing.pixels.empty()) continue;
    size_t hidden = 0;
    for (size_t pixel : thing.pixels) hidden += changed[pixel];
    EXPECT_LE(double(hidden) / double(thing.pixels.size()), kMostHiddenByEffects)
        << screen << ": the effects change " << hidden << " of the " << thing.pixels.size() << " pixels of "
        << thing.name;
  }
}

// The groups of the interface.
inline const char* const kInterfaceGroups[] = {
    "CustomerRequests", "MiniGame", "PreHUD", "HUD", "RenderTargetCapture", "Tutorial", "GUI", "GUIPause", "GUILevel2"};

// Where the group stands in the scene's drawing order; -1 without it.
inline int DrawingPlace(const char* name) {
  int place = 0;
  for (const Kestrom::SSceneGroup* group : Kestrom::GetSceneManager()->GetGroups()) {
    if (std::strcmp(group->m_szName.GetText(), name) == 0) return place;
    ++place;
  }
  return -1;
}

// Whether the interface group comes over the piece of the screen that effects play for: over
// the kitchen (no piece) every one does, the order bubbles with them; over a piece of the
// interface those drawn after it.
inline bool ComesOverPiece(const char* group, const char* piece) {
  return !piece || DrawingPlace(group) > DrawingPlace(piece);
}

// The effects played for the piece show through no group of the interface shown that comes
// over it.
inline void ExpectUnderWhatCoversPiece(const std::string& screen, const std::string& effects, const ShownSwitch& shown,
                                       const char* piece) {
  Kestrom::CSceneManager& scene = *Kestrom::GetSceneManager();
  const CBackBufferPixels frame = DrawProgramFrame();
  const std::vector<uint8_t> changed = SwitchedPixels(frame, shown);
  ShowEffects(false);
  const CBackBufferPixels withoutEffects = DrawProgramFrame();
  for (const char* name : kInterfaceGroups) {
    Kestrom::SSceneGroup* group = scene.FindGroup(name);
    if (!group || !group->m_bEnabled || !ComesOverPiece(name, piece)) continue;
    const std::vector<uint8_t> inner = WithoutRim(GroupPixels(withoutEffects, name), frame.GetWidth());
    size_t pixels = 0, underEffects = 0;
    for (size_t i = 0, count = inner.size(); i < count; ++i) {
      if (!inner[i]) continue;
      ++pixels;
      underEffects += changed[i];
    }
    EXPECT_EQ(underEffects, 0u) << screen << ": " << effects << " show over " << underEffects << " of the " << pixels
                                << " pixels of " << name;
  }
  ShowEffects(true);
}

// Every effect playing, as the kitchen's, under the whole interface.
inline void ExpectEffectsUnderInterface(const std::string& screen) {
  ExpectUnderWhatCoversPiece(screen, "the effects", ShowEffects, nullptr);
}

// Effects played for a piece of the interface show over it, not only around it: where they
// play, at least this share of the pixels they change lies on pixels the piece draws (found with
// the effects out of the frame), their soft rims aside.
const double kLeastOverPiece = 0.25;

inline void ExpectOverPiece(const std::string& screen, const std::string& effects, const ShownSwitch& shown,
                            const char* piece, const FramePlace& where) {
  const CBackBufferPixels frame = DrawProgramFrame();
  const int width = frame.GetWidth(), height = frame.GetHeight();
  const std::vector<uint8_t> changed = SwitchedPixels(frame, shown);
  shown(false);
  const std::vector<uint8_t> drawn = WithoutRim(GroupPixels(DrawProgramFrame(), piece), width);
  shown(true);
  size_t played = 0, over = 0;
  for (size_t i : BoxPixels(where(width, height), width, height)) {
    played += changed[i];
    over += changed[i] && drawn[i];
  }
  EXPECT_GT(played, 0u) << screen << ": " << effects << " change nothing where they play";
  EXPECT_GE(double(over), kLeastOverPiece * double(played))
      << screen << ": of the " << played << " pixels " << effects << " change where they play, " << over << " lie on "
      << piece;
}

// The reach of a star's burst played at a point of the 2D screen's world: its star and the
// first flight of its dots; and frames for the star to pop up and the dots to fly out.
const float kStarBurstReach = 0.1f;
const int kStarBurstUnderWay = PlayedFrames(0.2);
inline FramePlace AroundStarBurst(float x, float y) {
  return [x, y](int width, int height) {
    return PixelBox(x - kStarBurstReach, y - kStarBurstReach, x + kStarBurstReach, y + kStarBurstReach, width, height);
  };
}

// Frames for the devices' smoke and steam to rise to its full height, and for the stars of
// money collected to fly out.
const int kEffectsRisen = PlayedFrames(1.5);
const int kStarsFlownOut = PlayedFrames(0.1);

// The stars of money collected at the counter's first place, as the cooking manager plays them.
inline void PlayMoneyCollected(const CGame& game) {
  const std::vector<Pannato::CCustomerSlot*>& places = game.GetLevelData()->GetCustomerSlots();
  ASSERT_FALSE(places.empty());
  game.GetEffectPlayer()->PlayAt(Pannato::EFFECT_MONEY_STARS, places[0]->m_pMoneySlot->GetNode()->GetPosition());
}

// Every device with an effect cooks with it playing: an oven smokes, a coffee brews.
inline void ExpectDevicesPlaying(const std::string& screen, const CGame& game) {
  for (const Pannato::CFoodTransformator* device : game.GetLevelData()->GetDevices()) {
    if (!device->m_pEffect) continue;
    EXPECT_TRUE(device->m_pItem && device->m_pEffect->IsAlive())
        << screen << ": the device " << device->m_szName.GetText() << " plays no effect";
  }
}

// A paused day stands still: a frame drawn now and one drawn 2 s on are the same.
const int kPauseLookedAt = PlayedFrames(2.0);

inline void PausedStillStop(CTourSteps& looks, const std::string& name) {
  auto first = std::make_shared<std::optional<CBackBufferPixels>>();
  looks.m_Steps.push_back(CheckStep([first] { first->emplace(DrawProgramFrame()); }));
  Wait(looks.m_Steps, kPauseLookedAt);
  looks.m_Steps.push_back(CheckStep([first, name] {
    const CBackBufferPixels later = DrawProgramFrame();
    WriteScreenPicture(later, name + "-2s-on");
    const std::vector<uint32_t>&before = (*first)->GetPixels(), &after = later.GetPixels();
    size_t moved = 0;
    for (size_t i = 0, count = before.size(); i < count; ++i)
      moved += ChannelChange(before[i], after[i]) > kGlyphChange;
    EXPECT_EQ(moved, 0u) << name << ": " << moved << " pixels moved in 2 s of the pause";
  }));
}

// The won day's bursts of its celebration (sparks, then the swirling dots that outlive them),
// some of them playing.
inline void ExpectCelebrationPlaying(const std::string& screen, const CGame& game) {
  const Pannato::CEffectPlayer& player = *game.GetEffectPlayer();
  int playing = 0;
  for (int32_t i = 0; i < Pannato::CEffectPlayer::kBurstCount; ++i) {
    for (CEffectBase* element : player.GetEffect(Pannato::CEffectPlayer::kFirstBurst + i)->m_aElements) {
      const auto* emitter = dynamic_cast<const CElemStandartEmiter*>(element);
      playing += emitter && emitter->IsAlive();
    }
  }
  EXPECT_GT(playing, 0) << screen << ": no burst of the won day plays";
}

// The closing sign's word as the frame shows it with the celebration out of the frame: the box
// of the sign's pixels, its soft rim aside, that differ from the colour most of the sign has.
// None while the word is off the screen.
inline std::optional<SShownText> SignWord(Pannato::COpeningSign& sign, const ShownSwitch& bursts) {
  bursts(false);
  const CBackBufferPixels frame = DrawProgramFrame();
  const std::vector<uint8_t> board =
      WithoutRim(SwitchedPixels(frame, [&sign](bool shown) { Pannato::SetNodeShown(sign, shown); }), frame.GetWidth());
  bursts(true);
  std::vector<size_t> ground;
  for (size_t i = 0, count = board.size(); i < count; ++i) {
    if (board[i]) ground.push_back(i);
  }
  return TextOnFill("the sign's word", frame, ground);
}

// The share of the frame's pixels that the celebration changes outside the sign's word while
// the sign swings in: a firework a player sees, not a few specks.
const double kLeastCelebrationSeen = 0.01;

// The celebration at a moment of the closing sign's swing, the sign held while the frames are
// compared: none of its pixels over the box of the sign's word, and, while the sign swings in,
// a good part of the frame changed by it elsewhere; over the HUD and its sign, under everything
// that comes over them.
inline void ExpectCelebrationSeen(const std::string& screen, const CGame& game, bool swingingIn) {
  Pannato::COpeningSign& sign = *game.GetOpeningSign();
  const ShownSwitch bursts = PlayerEffects(*game.GetEffectPlayer(), CelebrationBursts());
  sign.Hold(true);
  const CBackBufferPixels frame = DrawProgramFrame();
  WriteScreenPicture(frame, screen);
  const int width = frame.GetWidth(), height = frame.GetHeight(), rim = SoftRim(height);
  const std::vector<uint8_t> changed = SwitchedPixels(frame, bursts);
  std::optional<SShownText> word = SignWord(sign, bursts);
  if (word) word->left -= rim, word->top -= rim, word->right += rim, word->bottom += rim;
  size_t overWord = 0, elsewhere = 0;
  for (size_t i = 0, count = changed.size(); i < count; ++i) {
    if (!changed[i]) continue;
    const int x = int(i % size_t(width)), y = int(i / size_t(width));
    const bool inWord = word && x >= word->left && x < word->right && y >= word->top && y < word->bottom;
    (inWord ? overWord : elsewhere) += 1;
  }
  EXPECT_EQ(overWord, 0u) << screen << ": the celebration changes " << overWord << " pixels of the sign's word";
  if (swingingIn) {
    EXPECT_GE(double(elsewhere), kLeastCelebrationSeen * width * height)
        << screen << ": the celebration changes only " << elsewhere << " pixels a player sees";
  }
  ExpectUnderWhatCoversPiece(screen, "the won day's celebration", bursts, "HUD");
  sign.Hold(false);
}

// The closing sign's progress at the moments the celebration is looked at: its swing in covers
// 0..0.5, its swing out the rest, 2 s in all.
const float kSwingInMoments[] = {0.1f, 0.2f, 0.25f, 0.3f, 0.4f};
const float kSwingOutMoments[] = {0.6f, 0.75f};

inline std::string MomentName(const std::string& name, float signProgress) {
  return name + "-celebration-" + std::to_string(std::lround(signProgress * 2000)) + "ms";
}

// The day won: its celebration seen at moments of the closing sign's swing, never over the
// sign's word, then the statistics come with it over: no burst left to show in the frozen
// picture of the day.
inline void WonDayEffectStops(CTourSteps& looks, const std::string& name) {
  CGame& game = looks.m_Game;
  looks.EndDayWon();
  auto moment = [&looks, &game, name](float progress, bool swingingIn) {
    looks.m_Steps.push_back(UntilStep([&game, progress] { return game.GetOpeningSign()->GetProgress() >= progress; }));
    const std::string screen = MomentName(name, progress);
    looks.m_Steps.push_back(CheckStep([&game, screen, swingingIn] {
      if (swingingIn) ExpectCelebrationPlaying(screen, game);
      ExpectCelebrationSeen(screen, game, swingingIn);
    }));
  };
  for (float progress : kSwingInMoments) moment(progress, true);
  looks.m_Steps.push_back(UntilStep([&game] { return game.GetOpeningSign()->GetProgress() >= kSignAboutToRest; }));
  const std::string closing = name + "-closing";
  looks.Look(closing, {"HUD"});
  looks.m_Steps.push_back(CheckStep([&game, closing] { ExpectCelebrationSeen(closing, game, true); }));
  for (float progress : kSwingOutMoments) moment(progress, false);
  looks.GameState(CGame::GS_DAY_STATISTICS);
  looks.m_Steps.push_back(CheckStep([&game, name] {
    const Pannato::CEffectPlayer& player = *game.GetEffectPlayer();
    EXPECT_FALSE(player.IsCelebrating()) << name << ": the celebration goes on into the statistics";
    for (int32_t burst : CelebrationBursts())
      EXPECT_FALSE(player.GetEffect(burst)->IsAlive())
          << name << ": burst " << burst << " plays on into the statistics";
  }));
}

// The day's progress at which the progress bar shows its star.
const float kStarProgress = 1.5f;

// The day's money past its star on the progress bar: the star's burst over the HUD's bar,
// under everything that comes over the HUD.
inline void ProgressStarStop(CTourSteps& looks, const std::string& name) {
  CGame& game = looks.m_Game;
  looks.m_Steps.push_back(CheckStep(
      [&game] { game.GetPlayer()->AddMoney(kStarProgress * game.GetLevelData()->GetMinimumMoneyToWin() + 1.0f); }));
  looks.m_Steps.push_back(UntilStep([&game] { return game.GetProgress() >= kStarProgress; }));
  Wait(looks.m_Steps, kStarBurstUnderWay);
  looks.m_Steps.push_back(CheckStep([&game, name] {
    WriteScreenPicture(DrawProgramFrame(), name);
    const ShownSwitch burst = PlayerEffects(*game.GetEffectPlayer(), {Pannato::CGuiLevelProgress::kStarEffect});
    const Vector4 star = game.GetProgressBar()->GetStar()->GetPosition();
    ExpectOverPiece(name, "the progress bar's star", burst, "HUD", AroundStarBurst(star.x, star.y));
    ExpectUnderWhatCoversPiece(name, "the progress bar's star", burst, "HUD");
  }));
}

// The kitchen's effects in full play: every device cooking in its smoke or steam, money
// collected at the counter; the faces, devices and plates in sight under them and the
// interface over them; then the pause menu over them, all standing still.
inline void EffectStops(CTourSteps& looks, const std::string& name) {
  CGame& game = looks.m_Game;
  Wait(looks.m_Steps, kEffectsRisen);
  looks.m_Steps.push_back(CheckStep([&game] { PlayMoneyCollected(game); }));
  Wait(looks.m_Steps, kStarsFlownOut);
  const std::string effects = name + "-effects", paused = name + "-effects-paused";
  looks.Look(effects, {"HUD"}, [&game] { return OrderBubbles(game); });
  looks.m_Steps.push_back(CheckStep([&game, effects] {
    ExpectDevicesPlaying(effects, game);
    ExpectKitchenInSightUnderEffects(effects, game);
    ExpectEffectsUnderInterface(effects);
  }));
  Type(looks.m_Steps, SDL_SCANCODE_ESCAPE);
  looks.m_Steps.push_back(UntilStep([&game] { return game.IsPaused(); }));
  Wait(looks.m_Steps, 5);
  looks.Look(paused, {"PauseMenu"});
  looks.m_Steps.push_back(CheckStep([paused] { ExpectEffectsUnderInterface(paused); }));
  PausedStillStop(looks, paused);
  looks.Click("PauseMenu", "root/buttons/Resume");
  looks.m_Steps.push_back(UntilStep([&game] { return !game.IsPaused(); }));
}

}  // namespace
