#pragma once

#include <cstdint>
#include <vector>

#include "Framework/App/ksApplicationState.h"
#include "Fulcra/Core/CStr.h"

class CFont;

namespace Kestrom {

// A developer's menu of every registered state: Up and Down choose a state, Left and Right
// how many times in a row it runs (0..100), Return queues it that many times and the menu
// after it. The camera circles the origin over a grid meanwhile; Escape finishes the menu
// once it has run for more than a second of its 10 s circle. Main thread only.
class CAS_DebugMenu : public IApplicationState {
 public:
  // The menu's action indices of player 0.
  enum EAction : int32_t {
    ACTION_ESCAPE,
    ACTION_LEFT,
    ACTION_RIGHT,
    ACTION_UP,
    ACTION_DOWN,
    ACTION_RETURN,
    ACTION_DIGIT_1,
    ACTION_DIGIT_2,
    kActionCount,
  };

  static constexpr float kCirclePeriod = 10.0f;  // seconds
  static constexpr int32_t kMaxCount = 100;
  static constexpr float kTop = 1812.0f;  // of the first row, in the virtual screen
  static constexpr float kRowStep = 20.0f;

  struct SEntry {
    CStr m_szName;
    int32_t m_nId;
    float m_fDuration = 2.0f;
    int32_t m_nCount = 1;
  };

  CAS_DebugMenu();

  // Reads the save again, with the save's message box ready for its questions.
  void PreEnter() override;

  // Puts the menu's drawing into the scene (its group "DebugMenu", before "DebugInfo"),
  // binds the menu's keys (after a flush, so that no key held now counts as pressed) and
  // selects the first entry.
  void Enter() override;
  void Leave() override;
  void Reset() override;
  void Update(float dt) override;
  // Moves the camera on its circle and finishes the menu when Escape asked for it.
  void PostUpdate(float dt) override;

  void AddState(const char* name, int32_t id);
  // The grid on the ground and one row per entry, the selected one brighter. Without a font
  // only the grid is drawn.
  void Draw();

  const std::vector<SEntry>& GetEntries() const { return m_aEntries; }
  int32_t GetSelectedIndex() const { return m_nSelected; }
  float GetRunningTime() const { return m_fRunningTime; }
  bool IsQuitting() const { return m_bQuit; }

 private:
  void Select(int32_t index);
  void ChangeCount(int32_t change);
  void QueueSelected() const;
  void Queue(int32_t id) const;
  void AimCamera() const;
  void DrawRow(const SEntry& entry, float y, bool selected) const;

  float m_fRunningTime = 0.0f;  // seconds, below the circle's period
  bool m_bQuit = false;
  CFont* m_pFont = nullptr;
  std::vector<SEntry> m_aEntries;
  int32_t m_nSelected = 0;
};

}  // namespace Kestrom
