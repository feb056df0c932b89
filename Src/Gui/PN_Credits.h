#pragma once

#include <cstdint>

#include "Src/Gui/PN_GenericMenu.h"
#include "Src/Gui/PN_Screens.h"

namespace Pannato {

// Fourteen credit pages ("root/01".."root/14") shown one after another, each for three
// seconds: it fades in and out and its card pulses as it arrives, with a click of sound.
// The pages come round again after the last; only "ButtonBack" hides the screen.
class CCredits : public CGenericMenu, public ICredits {
 public:
  static constexpr int32_t kPageCount = 14;
  static constexpr float kPageSeconds = 3.0f;
  static constexpr float kPulseSeconds = 0.25f;
  static constexpr int32_t kPageSound = 0;  // "sound_credits"

  // The document into its group, restarted; its alpha reaches every object.
  void Load(const char* document, const char* group) override;
  // The first page alone, from its start.
  void Restart() override;
  void Show(bool shown) override { CGenericMenu::Show(shown); }
  bool IsVisible() const override { return CGenericMenu::IsVisible(); }
  void Update(float step) override;
  int HandleEvent(const Kestrom::SEvent& event) override;

  int32_t GetPage() const { return m_nPage; }
  float GetPageTime() const { return m_fPageTime; }
  const char* GetPageName() const { return m_szPageName; }

 private:
  void ShowPage();

  float m_fPageTime = 0.0f;
  int32_t m_nPage = 0;
  char m_szPageName[10] = {};
};

}  // namespace Pannato
