#pragma once

#include <cstdint>
#include <iterator>

#include "Src/Gui/PN_GenericMenu.h"
#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_Screens.h"

namespace Kestrom {
struct SLayoutObject;
}  // namespace Kestrom

namespace Pannato {

// The end of a day, from the GUI document "statistics" in the scene group "GUI": the day's
// figures count up from the level record over 1.5 s, the caption says whether the day was
// won, the result picture pops in with its sound, a yellow star marks a day of 1.5 times the
// goal, the profile's cook is shown and four coins turn now and then. "OkButton" hides the
// screen; "RetryButton" sends the restart event (type 0) to every handler. Main thread only.
class CLevelStatistics : public CGenericMenu, public ILevelStatistics {
 public:
  static constexpr int32_t kFigureCount = 6, kCoinCount = 4, kCharacterCount = 4;
  // The customers served and lost are counts; the figures from this one on are money.
  static constexpr int32_t kFirstMoneyFigure = 2;
  // Room for any int in the money format ("-2147483648 $") and its end.
  static constexpr int32_t kFigureSize = 32;
  static constexpr int32_t kRestartEvent = 0;
  static constexpr int32_t kWonSound = 54, kLostSound = 55;
  static constexpr float kWonRatio = 1.0f, kStarRatio = 1.5f;
  // The count-up time runs at twice the real time; the figures are complete at this time.
  static constexpr float kTimeSpeed = 2.0f, kCountUpTime = 3.0f;
  // Of each coin turn cycle, the coins turn during its last two units.
  static constexpr float kCoinCycle = 12.0f, kCoinRest = 10.0f;

  // The figures in their label order.
  static constexpr const char* kFigureLabels[] = {"customers_served", "customers_lost", "earning", "tips",
                                                  "day_money",        "money_total"};
  static_assert(std::size(kFigureLabels) == kFigureCount);

  using CGenericMenu::Show;
  void Load() override;
  void SetRatio(float ratio) override { m_fRatio = ratio; }
  void SetDayMoney(float money) override { m_fDayMoney = money; }
  void Show(int32_t level) override;
  void Update(float step) override;
  void SetVisible(bool visible) override;
  bool IsVisible() const override { return CGenericMenu::IsVisible(); }
  void ResetAnimationTime() override { m_fTime = 0.0f; }
  bool AcceptsType(int32_t type) override { return type == GUI_EVENT_PRESSED; }
  int HandleEvent(const Kestrom::SEvent& event) override;

  bool IsWon() const { return m_fRatio >= kWonRatio; }
  float GetTime() const { return m_fTime; }
  const char* GetFigureText(int32_t figure) const { return m_aFigures[figure]; }
  const char* GetCaption() const { return m_szCaption; }
  // The day's figures now, uncounted: served, lost, earning, tips, day money, money total.
  // All but the day money come from the level record and the bank.
  void ReadFigures(float (&figures)[kFigureCount]) const;

 private:
  void ShowCaption(int32_t level);
  void ShowObject(const char* name, bool shown);
  // The figures, the coins and the result picture at the count-up's time.
  void Animate();
  void CountUp(float fraction);
  void TurnCoins();
  void PopResult();

  float m_fRatio = 0.0f;
  float m_fDayMoney = 0.0f;
  float m_fTime = 0.0f;
  char m_aFigures[kFigureCount][kFigureSize] = {};
  char m_szCaption[100] = {};
  Kestrom::SLayoutObject* m_aCoins[kCoinCount] = {};
  const char* m_pResultName = nullptr;
};

}  // namespace Pannato
