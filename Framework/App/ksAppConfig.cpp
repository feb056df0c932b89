/*
 * Keeps the application settings that scripts reach through the exposed class, and forwards
 * display changes to the engine and the render module. ConfigureFromSaves reads one byte of the
 * running saver's record and passes it to SetFullscreen. The four player slots live in one array
 * made by CreatePlayerSlots. SetPlayerCount marks the first slots active, and every per-slot
 * accessor goes through GetSlot's bounds and existence check.
 */
#include "Framework/App/ksAppConfig.h"

#include <algorithm>

#include "Framework/App/ksDataSaver.h"
#include "Framework/App/ksRenderModule.h"
#include "Framework/App/ksSaveModule.h"
#include "Framework/Script/ksScriptRestrictions.h"
#include "Fulcra/Program/Engine.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/World/CViewCamera.h"

namespace Kestrom {

namespace {

const uint32_t kFullScreenFlagOffset = 8;

}  // namespace

void CAppConfig::ConfigureFromSaves() {
  const CDataSaver* saver = GetRunningDataSaver();
  // The record must reach past the flag byte: a size of 8 returns without touching the screen, and
  // 9 is the least that reads it.
  if (!saver || saver->GetRecordSize() <= kFullScreenFlagOffset) return;
  SetFullscreen(static_cast<const uint8_t*>(saver->GetRecord())[kFullScreenFlagOffset] != 0);
}

float CAppConfig::GetFrameTimeLimit() const {
  switch (m_nFPSLimitMode) {
    case FPS_LIMIT_50:
      // 0.02 s and 0.04 s are the frame lengths of 50 and 25 frames per second.
      return 0.02f;
    case FPS_LIMIT_25:
      return 0.04f;
    default:
      return -1.0f;
  }
}

void CAppConfig::SetFullscreen(bool fullScreen) {
  if (fullScreen) {
    EngineSetFullScreen(0);
  } else if (!g_Display.m_Windowed.IsMade()) {
    // Said here rather than by the engine, whose report a script could repeat without bound.
    PrintScriptMessage("SetFullscreen",
                       "SetFullscreen: no windowed mode for the desktop's format: staying in full screen\n");
  } else {
    EngineSetWindowed(0);
  }
  // The camera is refitted after every branch, even when the request was refused and the screen
  // stayed full.
  if (g_pRenderModule) g_pRenderModule->FitCamera();
}

bool CAppConfig::IsFullscreen() const { return !g_Display.m_bWindowed; }

float CAppConfig::GetAspectRatio() const {
  const CViewCamera* camera = GetCurrentCamera();
  return camera ? camera->GetAspect() : 1.0f;
}

const CExposedClass& CAppConfig::GetExposedClass() {
  // Built once, on the first call; the quoted names are the ones scripts call, each bound to the
  // member beside it.
  static const CExposedClass exposed("Kestrom::CAppConfig", DeleteExposed<CAppConfig>,
                                     {
                                         ExposedMethod("ConfigureFromSaves", &CAppConfig::ConfigureFromSaves),
                                         ExposedMethod("SetFPSLimitI", &CAppConfig::SetFPSLimitI),
                                         ExposedMethod("SetFullscreen", &CAppConfig::SetFullscreen),
                                         ExposedMethod("SetWidescreen", &CAppConfig::SetWidescreen),
                                         ExposedMethod("SetPlayerCount", &CAppConfig::SetPlayerCount),
                                         ExposedMethod("IsFullscreen", &CAppConfig::IsFullscreen),
                                         ExposedMethod("IsWidescreen", &CAppConfig::IsWidescreen),
                                         ExposedMethod("GetPlayerCount", &CAppConfig::GetPlayerCount),
                                         ExposedMethod("GetMaxPlayerCount", &CAppConfig::GetMaxPlayerCount),
                                         ExposedMethod("GetScreenWidth", &CAppConfig::GetScreenWidth),
                                         ExposedMethod("GetScreenHeight", &CAppConfig::GetScreenHeight),
                                         ExposedMethod("GetAspectRatio", &CAppConfig::GetAspectRatio),
                                     });
  return exposed;
}

void CAppConfig::CreatePlayerSlots() {
  // Each element starts active, with value 0 and no flags, so only the index needs setting.
  m_pSlots = std::make_unique<SPlayerSlot[]>(kMaxPlayers);
  for (int32_t i = 0; i < kMaxPlayers; ++i) m_pSlots[i].m_nIndex = i;
}

void CAppConfig::SetPlayerCount(int32_t count, bool reset) {
  m_nPlayerCount = std::clamp(count, 0, kMaxPlayers);
  // The count is stored even before the slots exist, but CreatePlayerSlots leaves all four active
  // whatever the count.
  if (!m_pSlots) return;
  for (int32_t i = 0; i < kMaxPlayers; ++i) {
    SPlayerSlot& slot = m_pSlots[i];
    // With count 2, slots 0 and 1 become active with value 0; slots 2 and 3 turn inactive but keep
    // their values.
    slot.m_bActive = i < m_nPlayerCount;
    if (slot.m_bActive) {
      slot.m_nIndex = i;
      slot.m_nValue = 0;
    }
    // Applies to inactive slots as well, so their flags are cleared too.
    if (reset) slot.m_bFirstFlag = slot.m_bSecondFlag = false;
  }
}

SPlayerSlot* CAppConfig::GetSlot(int32_t index) const {
  if (!m_pSlots || index < 0 || index >= kMaxPlayers) return nullptr;
  return &m_pSlots[index];
}

bool CAppConfig::IsSlotActive(int32_t index) const {
  const SPlayerSlot* slot = GetSlot(index);
  return slot && slot->m_bActive;
}

int32_t CAppConfig::GetSlotValue(int32_t index) const {
  const SPlayerSlot* slot = GetSlot(index);
  return slot ? slot->m_nValue : 0;
}

void CAppConfig::ClearSlotSecondFlag(int32_t index) {
  if (SPlayerSlot* slot = GetSlot(index)) slot->m_bSecondFlag = false;
}

void CAppConfig::ClearSlotValue(int32_t index) {
  if (SPlayerSlot* slot = GetSlot(index)) slot->m_nValue = 0;
}

}  // namespace Kestrom
