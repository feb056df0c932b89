#pragma once

#include <array>
#include <cstdint>

#include "Src/Game/PN_SaveData.h"
#include "Src/Gui/PN_GenericMenu.h"
#include "Src/Gui/PN_Screens.h"

struct TextureRecord;

namespace Kestrom {
struct SLayoutObject;
}  // namespace Kestrom

namespace Pannato {

class IGuiItem;

// The days of one environment at a time: the environments the played profile has opened
// are bright tabs to switch to, the shown one outlined ("root/Tabs/shown"), its days show
// locked (faint, under a padlock "root/Locks/%02d"), won or starred, and a day or "Play"
// requests a level. The outline and the padlocks are left out when the layout lacks them.
// The screen only raises the request; its owner checks the level against the profile (see
// GetChosenLevel) and starts it. Levels are numbered environment x 15 + position over the
// whole game.
class CLevelSelection : public CGenericMenu, public ILevelSelection {
 public:
  static constexpr uint8_t kOpenTab = 255, kClosedTab = 60;
  static constexpr uint8_t kOpenDay = 255, kClosedDay = 40;
  static constexpr float kHoverScale = 1.2f;
  static constexpr float kDayTextSize = 20.0f, kHoverDayTextSize = 23.0f;

  CLevelSelection() = default;

  // The document on its own layout, its tabs, day pictures and marker kept.
  void Load(const char* document, const char* group) override;
  // The played profile's reached environment shown, no level chosen.
  void Refresh() override;
  // Shows an opened environment (others are ignored).
  void SetEnvironment(int32_t environment);
  // The shown environment's day pictures, stars and marker.
  void RefreshLevels();
  void Update(float step) override;
  void Show(bool shown) override { CGenericMenu::Show(shown); }
  bool IsVisible() const override { return CGenericMenu::IsVisible(); }
  int HandleEvent(const Kestrom::SEvent& event) override;
  // The requested level, or kNoLevel without a request; the request is cleared.
  int32_t TakeChosenLevel() override;

  bool IsPlayRequested() const { return m_bPlayRequested; }
  int32_t GetEnvironment() const { return m_nEnvironment; }
  int32_t GetReachedLevel() const { return m_nReachedLevel; }
  // The shown environment's chosen day.
  int32_t GetChosenLevel() const { return m_nEnvironment * kLevelsPerEnvironment + m_nChosenPosition; }

 private:
  // Whether the shown environment's day lies within the reached level.
  bool IsOpen(int32_t position) const;
  Kestrom::SLayoutObject& Object(const char* format, int32_t number) const;

  int32_t m_nChosenPosition = -1;
  int32_t m_nReachedLevel = -1;
  int32_t m_nEnvironment = 0;
  bool m_bPlayRequested = false;
  std::array<int32_t, kEnvironmentCount> m_aTabs = {};  // object indices
  std::array<TextureRecord*, kEnvironmentCount> m_aLocked = {};
  std::array<TextureRecord*, kEnvironmentCount> m_aUnlocked = {};
  Kestrom::SLayoutObject* m_pMarker = nullptr;
  Kestrom::SLayoutObject* m_pTabOutline = nullptr;
  std::array<Kestrom::SLayoutObject*, kLevelsPerEnvironment> m_aPadlocks = {};
  std::array<IGuiItem*, kLevelsPerEnvironment> m_aDays = {};
  std::array<int32_t, kEnvironmentCount> m_aTabIds = {};
  int32_t m_nNextId = -1, m_nPreviousId = -1, m_nExitId = -1, m_nPlayId = -1;
};

}  // namespace Pannato
