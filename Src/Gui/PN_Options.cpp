/*
 * Runs the options screen: a full-screen tick and two volume bars, music and sound, each drawn as
 * a filled slider sprite with an optional knob. Load builds the sprites on the layout's bars and
 * adds them, hidden, to the screen's scene group. ReadSettings copies the saved full-screen flag
 * and the played profile's volumes onto them, and Show shows or hides them with the screen.
 * HandleEvent only records presses as flags, and Update acts on them. It applies the screen-mode
 * toggle and writes the save, and while a bar is grabbed it follows the pointer, giving the volume
 * to the bar, the profile and the sound player.
 */
#include "Src/Gui/PN_Options.h"

#include "Framework/App/ksRenderModule.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Fulcra/Math/Scalar.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Game/PN_ScreenMode.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_GuiResources.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_ItemPress.h"
#include "Src/Gui/PN_LayoutSpace.h"
#include "Src/Game/PN_PlayedProfile.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"

namespace Pannato {

namespace {

// Without a save record this is false, so the tick starts hidden.
bool IsFullScreenSaved() {
  const SSaveData* save = SaveRecord();
  return save && save->m_bFullscreen;
}

}  // namespace

COptions::~COptions() { ReleaseSliders(); }

// This runs on every Load and in the destructor; setting the pointers to null stops a second call
// from releasing the same nodes again.
void COptions::ReleaseSliders() {
  if (m_pMusicSlider) ReleaseNode(m_pScene, m_pMusicSlider);
  if (m_pSoundSlider) ReleaseNode(m_pScene, m_pSoundSlider);
  if (m_pMusicKnob) ReleaseNode(m_pScene, m_pMusicKnob);
  if (m_pSoundKnob) ReleaseNode(m_pScene, m_pSoundKnob);
  m_pMusicSlider = m_pSoundSlider = m_pMusicKnob = m_pSoundKnob = nullptr;
}

void COptions::Load(const char* document, const char* group) {
  // Sprites from an earlier load are released first, so a reload does not leave a second set in
  // the scene.
  ReleaseSliders();
  CGenericMenu::Load(document, group);
  const Kestrom::CLayout2D& layout = *m_pScreen->GetLayoutData();
  m_pTick = &FindLayoutObject(layout, "root/buttons/tick");
  m_pMusicBar = &FindLayoutObject(layout, "root/background/Slider1");
  m_pSoundBar = &FindLayoutObject(layout, "root/background/Slider2");
  m_pMusicSlider = new CSpriteLayoutObj("music slider", nullptr);
  m_pMusicSlider->SetObject(m_pMusicBar);
  m_pSoundSlider = new CSpriteLayoutObj("sound slider", nullptr);
  m_pSoundSlider->SetObject(m_pSoundBar);
  // The knob is optional; without it the bars show only their fill. Both knob sprites share the
  // one layout object, and ShowVolume places each on its own bar.
  if (Kestrom::SLayoutObject* knob = layout.Find("root/background/Knob")) {
    m_pMusicKnob = new CSpriteLayoutObj("music knob", knob);
    m_pSoundKnob = new CSpriteLayoutObj("sound knob", knob);
  }
  // The nodes join the group the screen was loaded into and start hidden until Show makes them
  // visible with the screen.
  m_pScene = Kestrom::GetSceneManager();
  for (CSpriteLayoutObj* node : {m_pMusicSlider, m_pSoundSlider, m_pMusicKnob, m_pSoundKnob}) {
    if (!node) continue;
    m_pScene->AddNode(node, group);
    SetNodeShown(*node, false);
  }
  m_pTick->m_bVisible = IsFullScreenSaved();
}

void COptions::ReadSettings() {
  m_bOkPressed = false;
  // Before Load there are no sprites to set, so only the ok flag is reset.
  if (!m_pScreen) return;
  m_pTick->m_bVisible = IsFullScreenSaved();
  const SProfile* profile = PlayedProfile();
  // Without a played profile, both bars show the default volume.
  ShowVolume(*m_pMusicSlider, m_pMusicKnob, *m_pMusicBar, profile ? profile->m_fMusicVolume : kDefaultVolume);
  ShowVolume(*m_pSoundSlider, m_pSoundKnob, *m_pSoundBar, profile ? profile->m_fSoundVolume : kDefaultVolume);
}

void COptions::Show(bool shown) {
  CGenericMenu::Show(shown);
  for (CSpriteLayoutObj* node : {m_pMusicSlider, m_pSoundSlider, m_pMusicKnob, m_pSoundKnob}) {
    if (node) SetNodeShown(*node, shown);
  }
}

void COptions::ShowVolume(CSpriteLayoutObj& slider, CSpriteLayoutObj* knob, const Kestrom::SLayoutObject& bar,
                          float volume) {
  SetSpriteFill(slider, bar, volume);
  if (!knob) return;
  Vector4 position = knob->GetPosition();
  // m_fX is the bar's centre, so the knob sits at the left edge plus the volume's share of the
  // width. A bar centred at x 400 and 200 wide, at volume 0.25, puts it at 300 + 50 = 350.
  position.x = bar.m_fX - bar.m_fWidth / 2.0f + Clamp(volume, 0.0f, 1.0f) * bar.m_fWidth;
  position.y = bar.m_fY;
  knob->SetPosition(position);
}

float COptions::BarShare(const Kestrom::SLayoutObject& bar) {
  // The pointer's x as a share of the bar, measured from its left edge. On that same bar, a
  // pointer at 350 gives 0.25. Shares past either threshold snap to 0 or 1.
  const float share = (g_PointerPosition.x - (bar.m_fX - bar.m_fWidth / 2.0f)) / bar.m_fWidth;
  if (share < kSilentBelow) return 0.0f;
  if (share > kFullAbove) return 1.0f;
  return share;
}

void COptions::Update(float step) {
  CGenericMenu::Update(step);
  if (!m_pScreen) return;
  // The press only set a flag, and the toggle is applied here. The tick's visibility stands for
  // the current mode, so it is flipped, applied, stored in the save and written at once.
  if (m_bToggleRequested) {
    const bool fullScreen = !m_pTick->m_bVisible;
    m_pTick->m_bVisible = fullScreen;
    ApplyScreenMode(fullScreen);
    m_bToggleRequested = false;
    if (SSaveData* save = SaveRecord()) save->m_bFullscreen = fullScreen;
    WriteSave();
  }
  // Releasing the button ends any grab, so a bar follows the pointer only while the press that
  // grabbed it is held.
  if (!m_bMouseHeld) m_bMusicGrabbed = m_bSoundGrabbed = false;
  SProfile* profile = PlayedProfile();
  // Either the profile or the sound player may be absent; the bar still moves, and whichever is
  // absent is skipped.
  CSoundPlayer* sound = CContext::Lent(&CContext::m_pSoundPlayer);
  if (m_bMusicGrabbed) {
    const float volume = BarShare(*m_pMusicBar);
    ShowVolume(*m_pMusicSlider, m_pMusicKnob, *m_pMusicBar, volume);
    if (profile) profile->m_fMusicVolume = volume;
    if (sound) sound->SetMusicVolume(volume);
  }
  if (m_bSoundGrabbed) {
    const float volume = BarShare(*m_pSoundBar);
    ShowVolume(*m_pSoundSlider, m_pSoundKnob, *m_pSoundBar, volume);
    if (profile) profile->m_fSoundVolume = volume;
    if (sound) sound->SetSoundVolume(volume);
  }
}

int COptions::HandleEvent(const Kestrom::SEvent& event) {
  const int32_t id = PressedItemId(event);
  if (id < 0 || !m_pScreen) return kKeepDelivering;
  // Ok writes the save and hides the screen; m_bOkPressed stays set until ReadSettings clears it.
  if (id == ItemId("ButtonOk")) {
    WriteSave();
    m_bOkPressed = true;
    Show(false);
  }
  if (id == ItemId("fullscreen")) m_bToggleRequested = true;
  if (id == ItemId("music")) m_bMusicGrabbed = true;
  if (id == ItemId("sound")) m_bSoundGrabbed = true;
  // Every press is also passed on to the other handlers.
  return kKeepDelivering;
}

}  // namespace Pannato
