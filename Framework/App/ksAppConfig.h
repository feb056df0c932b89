#pragma once

#include <cstdint>
#include <memory>

#include "Framework/Script/ksExposedHandle.h"
#include "Fulcra/Core/CMemWatch.h"

namespace Kestrom {

struct SPlayerSlot {
  int32_t m_nIndex = 0;  // 0..3
  int32_t m_nValue = 0;
  bool m_bActive = true;
  bool m_bFirstFlag = false;
  bool m_bSecondFlag = false;
};

// The settings the start-up script chooses for the application: the frame-rate limit,
// full screen or window, widescreen, and the players. Scripts reach it as the field
// "AppConfig" of the table "system" from the application's Init to its end. The application
// reads the frame-rate limit once, at the end of its Init. Main thread only.
class CAppConfig : public CMemWatch {
 public:
  static constexpr int32_t kMaxPlayers = 4;

  enum EFPSLimit : int32_t {
    FPS_LIMIT_50 = 0,  // frames of at least 0.02 s
    FPS_LIMIT_25 = 1,  // frames of at least 0.04 s
    FPS_UNLIMITED = 2,
  };

  // Full screen as the save record's global flag (its byte 8) has it; nothing changes while
  // there is no save record to read.
  void ConfigureFromSaves();
  void SetFPSLimitI(int32_t mode) { m_nFPSLimitMode = mode; }
  // Seconds a frame lasts at least; -1 for no limit, also for a mode that is none of the
  // above.
  float GetFrameTimeLimit() const;

  // Switches the engine between full screen and a window; the render module's camera takes
  // the new screen's aspect. Without a windowed mode for the desktop's format it stays in full
  // screen and says so on the standard output, on the scripts' output allowance.
  void SetFullscreen(bool fullScreen);
  // The engine's own state, whatever was asked.
  bool IsFullscreen() const;
  void SetWidescreen(bool wideScreen) { m_bWideScreen = wideScreen; }
  bool IsWidescreen() const { return m_bWideScreen; }
  // The display aspect of the current camera's projection; 1.0 without a camera.
  float GetAspectRatio() const;
  int32_t GetScreenWidth() const { return 800; }
  int32_t GetScreenHeight() const { return 600; }

  // The four slots, active with their own index and value 0.
  void CreatePlayerSlots();
  // The count is clamped to 0..4: slots below it become active with their index and value
  // 0, the others inactive; reset also clears every slot's flags.
  void SetPlayerCount(int32_t count, bool reset);
  int32_t GetPlayerCount() const { return m_nPlayerCount; }
  int32_t GetMaxPlayerCount() const { return kMaxPlayers; }
  // Null outside 0..3 and before the slots exist; the accessors below then do nothing and
  // answer false or 0.
  SPlayerSlot* GetSlot(int32_t index) const;
  bool IsSlotActive(int32_t index) const;
  int32_t GetSlotValue(int32_t index) const;
  void ClearSlotSecondFlag(int32_t index);
  void ClearSlotValue(int32_t index);

  static const CExposedClass& GetExposedClass();
  CExposedHandle& GetScriptHandle() { return m_ScriptHandle; }

 private:
  CExposedHandle m_ScriptHandle;  // first, so that it goes last
  int32_t m_nFPSLimitMode = FPS_LIMIT_50;
  bool m_bWideScreen = false;
  int32_t m_nPlayerCount = kMaxPlayers;
  std::unique_ptr<SPlayerSlot[]> m_pSlots;
};

}  // namespace Kestrom
