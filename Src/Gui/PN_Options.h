#pragma once

#include <cstdint>

#include "Src/Gui/PN_GenericMenu.h"
#include "Src/Gui/PN_ItemPress.h"
#include "Src/Gui/PN_Screens.h"

namespace Kestrom {
class CSceneManager;
struct SLayoutObject;
}  // namespace Kestrom

namespace Pannato {

class CSpriteLayoutObj;

// Full screen on or off and the music and sound volumes. Each volume is a bar the player
// drags along; it shows the played profile's volume and sets the sound player's while it
// moves. Full screen switches and is saved at once; the volumes reach the save file only
// through "ButtonOk". Without a played profile only the sound player's volumes move. When the
// layout holds a knob ("root/background/Knob", hidden like the bars), each bar shows one at
// its filled end, for the player to take hold of.
class COptions : public CGenericMenu, public IOptions {
 public:
  // Below this share of the bar a volume is 0, above the other 1.
  static constexpr float kSilentBelow = 0.1f, kFullAbove = 0.95f;

  COptions() = default;
  // Takes the two bar nodes out of the scene.
  ~COptions() override;

  // The document on its own layout; the bars and knobs get nodes of their own in the group,
  // hidden.
  void Load(const char* document, const char* group) override;
  // The tick from the save's full-screen flag, the bars from the played profile.
  void ReadSettings() override;
  void SetButtonHeld(uint8_t held) override { m_bMouseHeld = held != 0; }
  // The bars' nodes with the screen.
  void Show(bool shown) override;
  bool IsVisible() const override { return CGenericMenu::IsVisible(); }
  void Update(float step) override;
  int HandleEvent(const Kestrom::SEvent& event) override;

  bool IsOkPressed() const { return m_bOkPressed; }
  bool TakeOkRequest() override { return TakeRequest(m_bOkPressed); }
  CSpriteLayoutObj* GetMusicSlider() const { return m_pMusicSlider; }
  CSpriteLayoutObj* GetSoundSlider() const { return m_pSoundSlider; }
  CSpriteLayoutObj* GetMusicKnob() const { return m_pMusicKnob; }

 private:
  void ReleaseSliders();
  // The bar's node filled to the volume, its knob (when there is one) at the filled end.
  static void ShowVolume(CSpriteLayoutObj& slider, CSpriteLayoutObj* knob, const Kestrom::SLayoutObject& bar,
                         float volume);
  // The pointer's share of the bar, with the ends snapped.
  static float BarShare(const Kestrom::SLayoutObject& bar);

  Kestrom::SLayoutObject* m_pTick = nullptr;
  Kestrom::SLayoutObject* m_pMusicBar = nullptr;
  Kestrom::SLayoutObject* m_pSoundBar = nullptr;
  CSpriteLayoutObj* m_pMusicSlider = nullptr;  // the scene's
  CSpriteLayoutObj* m_pSoundSlider = nullptr;
  CSpriteLayoutObj* m_pMusicKnob = nullptr;  // the scene's, drawn over the bars; null without a knob
  CSpriteLayoutObj* m_pSoundKnob = nullptr;
  Kestrom::CSceneManager* m_pScene = nullptr;  // the bars' nodes go before it
  bool m_bOkPressed = false;
  bool m_bToggleRequested = false;
  bool m_bMusicGrabbed = false;
  bool m_bSoundGrabbed = false;
  bool m_bMouseHeld = false;
};

}  // namespace Pannato
