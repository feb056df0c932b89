#pragma once

#include <array>
#include <cstdint>

#include "Src/Game/PN_SaveData.h"
#include "Src/Gui/PN_GenericMenu.h"
#include "Src/Gui/PN_ItemPress.h"
#include "Src/Gui/PN_KeptPlaces.h"
#include "Src/Gui/PN_Screens.h"
#include "Src/Gui/PN_ScrolledList.h"

struct TextureRecord;

namespace Kestrom {
struct SLayoutObject;
}  // namespace Kestrom

namespace Pannato {

// The nineteen achievements in a scrolled list, each with a caption, the played profile's
// progress towards its target ("3/5") and a star, yellow once it is awarded, a little below
// the caption. The document stacks every row at the first row's place; the screen spreads
// them by the row spacing, each row as tall, and scrolls them with a slider or the mouse
// wheel. "ButtonOk" raises the OK flag.
class CAchievements : public CGenericMenu, public IAchievements {
 public:
  static constexpr uint32_t kProgressSize = 15;
  static constexpr float kWheelStep = 0.05f;
  static constexpr float kStarDrop = 0.3f;  // of the star's height, below its caption

  CAchievements() : m_List(kWheelStep) {}

  // The document "Achievements" into its group, its rows and scroll range read (objects an
  // earlier load moved are put back first).
  void Load() override;
  // The texts and stars from the played profile and the statistics.
  void RefreshProgress() override;
  void Show(bool shown) override { CGenericMenu::Show(shown); }
  void Update(float step) override;
  int HandleEvent(const Kestrom::SEvent& event) override;

  bool IsOkPressed() const { return m_bOkPressed; }
  bool TakeOkRequest() override { return TakeRequest(m_bOkPressed); }
  const char* GetProgressText(int32_t row) const { return m_aRows[size_t(row)].text; }
  const CScrollSlider& GetSlider() const { return m_List.GetSlider(); }
  const CScrolledList& GetList() const { return m_List; }
  float GetScrollExtent() const { return m_List.GetExtent(); }

 private:
  struct SRow {
    Kestrom::SLayoutObject* caption;
    Kestrom::SLayoutObject* progress;
    Kestrom::SLayoutObject* star;
    char text[kProgressSize];
  };

  std::array<SRow, kAchievementCount> m_aRows = {};
  CScrolledList m_List;
  CKeptPlaces m_Places;
  TextureRecord* m_pWhiteStar = nullptr;
  TextureRecord* m_pYellowStar = nullptr;
  bool m_bOkPressed = false;
};

// A float as the nearest int, within the int range; not a number gives 0.
int32_t RoundedCount(float value);

}  // namespace Pannato
