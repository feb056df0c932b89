#pragma once

// What the screen tour checks where the kitchen's effects play (smoke, steam, the stars over
// collected money), from the pixels: the kitchen stays in sight under them, and the interface
// over them. The pixels an effect changes are those that differ, by more than a glyph's change,
// between the frame drawn with the kitchen's effect layer and without it.
// - Each waiting customer's face, each device and each plate keeps at least 70% of its pixels
//   unchanged by the effects (a face: the pixels its face draws; a device or a plate: its box,
//   where the player clicks it, food included).
// - No interface group (the order bubbles, the HUD and its sign, the pause button, the tutorial,
//   the day's screens, the pause menu and what it opens) lets an effect show through: at most 1%
//   of the pixels it draws change with the effects, its soft rims.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Framework/Scene/ksSprite3DNode.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/World/CEffectGroup.h"
#include "Src/Game/PN_DishSlot.h"
#include "Src/Game/PN_EffectPlayer.h"
#include "Src/Game/PN_FoodTransformator.h"
#include "Src/Game/PN_MoneySlot.h"
#include "Src/Gui/PN_EffectWCam.h"
#include "Support/Game/KitchenPlayer.h"
#include "Tests/Gui/KitchenLooks.h"
#include "Tests/Gui/ScreenTourSteps.h"

namespace {

const double kMostHiddenByEffects = 0.3;
const double kMostInterfaceUnderEffects = 0.01;

// The kitchen's effect layer shown or taken out of the frame.
inline void ShowKitchenEffects(bool shown) {
  if (Pannato::CEffectWCam* effects = Pannato::CContext::Get()->m_pEffects) Pannato::SetNodeShown(*effects, shown);
}

// One mark per pixel of the frame that the kitchen's effects change.
inline std::vector<uint8_t> EffectPixels(const CBackBufferPixels& frame, const CBackBufferPixels& withoutEffects) {
  const uint32_t *drawn = frame.GetPixels().data(), *behind = withoutEffects.GetPixels().data();
  std::vector<uint8_t> changed(frame.GetPixels().size());
  for (size_t i = 0, count = changed.size(); i < count; ++i)
    changed[i] = ChannelChange(drawn[i], behind[i]) > kGlyphChange;
  return changed;
}

// A face, a device or a plate as pixel indices of the frame.
struct SThingInSight {
  std::string name;
  std::vector<size_t> pixels;
};

// The pixels of a slot's box on the screen (its node's place and size).
inline std::vector<size_t> SlotBoxPixels(const Kestrom::CSprite3DNode& node, int width, int height) {
  const Vector4 centre = node.GetPosition();
  const float halfWidth = node.GetSpriteData().GetWidth() / 2, halfHeight = node.GetSpriteData().GetHeight() / 2;
  const SShownText box =
      PixelBox(centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth, centre.y + halfHeight, width, height);
  std::vector<size_t> pixels;
  for (int y = std::max(box.top, 0); y < std::min(box.bottom, height); ++y) {
    for (int x = std::max(box.left, 0); x < std::min(box.right, width); ++x) pixels.push_back(size_t(y) * width + x);
  }
  return pixels;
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
  ShowKitchenEffects(false);
  const CBackBufferPixels withoutEffects = DrawProgramFrame();
  const std::vector<SThingInSight> things = ThingsInSight(game, withoutEffects);
  ShowKitchenEffects(true);
  const std::vector<uint8_t> changed = EffectPixels(frame, withoutEffects);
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

// The groups of the interface, drawn over the kitchen and its effects.
inline const char* const kInterfaceGroups[] = {"CustomerRequests", "MiniGame", "PreHUD",   "HUD", "Tutorial", "GUI",
                                               "EffectsGui",       "GUIPause", "GUILevel2"};

// No effect of the kitchen shows through a group of the interface shown.
inline void ExpectEffectsUnderInterface(const std::string& screen) {
  Kestrom::CSceneManager& scene = *Kestrom::GetSceneManager();
  const CBackBufferPixels frame = DrawProgramFrame();
  ShowKitchenEffects(false);
  const CBackBufferPixels withoutEffects = DrawProgramFrame();
  ShowKitchenEffects(true);
  const std::vector<uint8_t> changed = EffectPixels(frame, withoutEffects);
  for (const char* name : kInterfaceGroups) {
    Kestrom::SSceneGroup* group = scene.FindGroup(name);
    if (!group || !group->m_bEnabled) continue;
    scene.SetGroupVisible(name, false);
    const CBackBufferPixels ground = DrawProgramFrame();
    scene.SetGroupVisible(name, true);
    const uint32_t *drawn = frame.GetPixels().data(), *behind = ground.GetPixels().data();
    size_t pixels = 0, underEffects = 0;
    for (size_t i = 0, count = changed.size(); i < count; ++i) {
      if (ChannelChange(drawn[i], behind[i]) <= kGlyphChange) continue;
      ++pixels;
      underEffects += changed[i];
    }
    EXPECT_LE(double(underEffects), kMostInterfaceUnderEffects * double(pixels))
        << screen << ": the kitchen's effects show over " << underEffects << " of the " << pixels << " pixels of "
        << name;
  }
}

// Frames for the devices' smoke and steam to rise to its full height, and for the stars of
// money collected to fly out.
const int kEffectsRisen = PlayedFrames(1.5);
const int kStarsFlownOut = PlayedFrames(0.1);

// The stars of money collected at the counter's first place, as the cooking manager plays them.
inline void PlayMoneyCollected(const CGame& game) {
  const std::vector<Pannato::CCustomerSlot*>& places = game.GetLevelData()->GetCustomerSlots();
  ASSERT_FALSE(places.empty());
  game.GetEffectPlayer()->PlayAt(0, places[0]->m_pMoneySlot->GetNode()->GetPosition());
}

// Every device with an effect cooks with it playing: an oven smokes, a coffee brews.
inline void ExpectDevicesPlaying(const std::string& screen, const CGame& game) {
  for (const Pannato::CFoodTransformator* device : game.GetLevelData()->GetDevices()) {
    if (!device->m_pEffect) continue;
    EXPECT_TRUE(device->m_pItem && device->m_pEffect->IsAlive())
        << screen << ": the device " << device->m_szName.GetText() << " plays no effect";
  }
}

// The kitchen's effects in full play: every device cooking in its smoke or steam, money
// collected at the counter; the faces, devices and plates in sight under them and the
// interface over them; then the pause menu over them.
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
  looks.Click("PauseMenu", "root/buttons/Resume");
  looks.m_Steps.push_back(UntilStep([&game] { return !game.IsPaused(); }));
}

}  // namespace
