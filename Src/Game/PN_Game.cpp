/*
 * Runs the working day of the "Game" state. Update reads the pointer, the cursor and the day's
 * input each frame, and PostUpdate advances sounds, bubbles, achievements and the screen that
 * belongs to m_nGameState. SetState runs a state's entry action and then stores the state. The
 * moves from the statistics and the shop assign m_nGameState directly after showing their screen
 * themselves. HandleEvent turns restart, pause, day-over and pause-button presses into these
 * calls, and m_bPaused leaves only the pause screens running.
 */
#include "Src/Game/PN_Game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Framework/App/ksApplicationEvent.h"
#include "Framework/App/ksCursor.h"
#include "Framework/App/ksEventArgs.h"
#include "Framework/App/ksInput.h"
#include "Framework/App/ksInputModule.h"
#include "Framework/App/ksModule.h"
#include "Framework/Resources/ksXmlDictionary.h"
#include "Framework/Scene/ksQuickNode.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Framework/Scene/ksSprite2DNode.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/World/CEffectManager.h"
#include "Fulcra/World/CViewCamera.h"
#include "Src/Game/PN_CookingManager.h"
#include "Src/Game/PN_CustomerManager.h"
#include "Src/Game/PN_DayResult.h"
#include "Src/Game/PN_EffectPlayer.h"
#include "Src/Game/PN_FrameCapture.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Game/PN_GameMain.h"
#include "Src/Game/PN_GameStateConfig.h"
#include "Src/Game/PN_GoalText.h"
#include "Src/Game/PN_MoneyText.h"
#include "Src/Game/PN_Ingredient.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_MiniGame.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Game/PN_SceneGroups.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Game/PN_Stats.h"
#include "Src/Game/PN_Table.h"
#include "Src/Gui/PN_AchievementBubble.h"
#include "Src/Gui/PN_AnimatedTextBubble.h"
#include "Src/Gui/PN_AnimatedTextNode.h"
#include "Src/Gui/PN_Button.h"
#include "Src/Gui/PN_FlyingScoresNode.h"
#include "Src/Gui/PN_GuiClock.h"
#include "Src/Gui/PN_GuiLevelProgress.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_GuiScore.h"
#include "Src/Gui/PN_LayoutSpace.h"
#include "Src/Gui/PN_OpeningSign.h"
#include "Src/Game/PN_PlayedProfile.h"
#include "Src/Gui/PN_Screens.h"
#include "Src/Gui/PN_TextBubble.h"
#include "Src/Gui/PN_TextObjectNode.h"

namespace Pannato {

namespace {

// Both fades grow by half a unit a second, so a fade from 0 past 1 lasts about two seconds.
const float kFadeSpeed = 0.5f;
// Applied to the cursor again in every frame by UpdateCursorLook.
const float kCursorSize = 20.0f, kCursorOffsetX = 7.0f, kCursorOffsetY = 10.0f;
const float kAnnouncementDuration = 4.0f;
// A click during the goal announcement raises its progress to at least this value and never lowers
// a later one.
const float kAnnouncementSkip = 0.9f;
const float kTickPeriod = 10.0f;  // the day's last seconds that tick
const float kTickWindow = 0.04f;  // of each second
const int32_t kLastLevel = CGame::kLevelCount - 1;
const char* const kKitchenGroups[] = {"Game", "Table", "Environment", "Ingredients"};

// False without current input; otherwise whatever IsActionPressed reports for the action.
bool ActionWentDown(int32_t action) {
  const Kestrom::CInput* input = Kestrom::CurrentInput();
  return input && input->IsActionPressed(action);
}

// Reads the action's entry for player 0; false when there is no input or no such entry.
bool ActionHeld(int32_t action) {
  const Kestrom::CInput* input = Kestrom::CurrentInput();
  const Kestrom::SInputAction* entry = input ? input->GetAction(0, action) : nullptr;
  return entry && entry->m_bCurrent;
}

// Alpha falls from 128 at fade 0 to 0 at fade 1, with the fade clamped first. For example, a fade
// of 0.25 gives 96, and any fade past 1 gives 0.
void SetAlpha(CAnimatedTextNode& node, float fade) {
  node.m_aColor[3] = uint8_t(128.0f * std::clamp(1.0f - fade, 0.0f, 1.0f));
}

}  // namespace

CGame::CGame(Kestrom::CAppConfig* config, IScreenFactory& screens) : m_pAppConfig(config), m_Screens(screens) {
  using namespace Kestrom;
  m_aWantedModules = {MODULE_ASSET, MODULE_DEBUG, MODULE_INPUT, MODULE_RENDER, MODULE_SAVE, MODULE_SOUND};
  m_pConfig = new CGameStateConfig;
}

CGame::~CGame() = default;

const CGameStateConfig& CGame::GetStateConfig() const { return static_cast<const CGameStateConfig&>(*m_pConfig); }

// Only these four event types reach HandleEvent.
bool CGame::AcceptsType(int32_t type) {
  return type == EVENT_RESTART || type == EVENT_PAUSE || type == EVENT_DAY_OVER || type == EVENT_ITEM_PRESSED;
}

// Every case returns kKeepDelivering, so other handlers still receive the event.
int CGame::HandleEvent(const Kestrom::SEvent& event) {
  switch (event.m_nType) {
    case EVENT_RESTART:
      // The level record is cleared before the day reopens.
      m_pStats->ResetLevelRecord();
      Reset();
      break;
    case EVENT_PAUSE:
      // Ignored while the statistics, the shop or the level selection is visible.
      if (!IsScreenShowing()) TogglePause();
      break;
    case EVENT_DAY_OVER:
      // The customers and the clock may both end the day in one frame: only the first counts.
      if (m_nGameState != GS_SERVING) break;
      // The day is lost only when money is below the minimum. For example, with a minimum of 500,
      // exactly 500 wins.
      SetState(m_pPlayer->GetDayMoney() < m_pLevelData->GetMinimumMoneyToWin() ? GS_DAY_LOST : GS_DAY_WON);
      break;
    case EVENT_ITEM_PRESSED: {
      const auto* args = event.m_pArgs;
      // The kind is checked before the static_cast. Only an int argument equal to the pause
      // button's id counts.
      if (args && args->GetKind() == Kestrom::CIntEventArgs::kKind && m_pPauseButton &&
          static_cast<const Kestrom::CIntEventArgs*>(args)->m_nValue == m_pPauseButton->m_nId) {
        SendGameEvent(EVENT_PAUSE);
      }
      break;
    }
    default:
      break;
  }
  return kKeepDelivering;
}

bool CGame::IsScreenShowing() const {
  return m_pLevelStatistics->IsVisible() || m_pUpgradeMenu->IsVisible() || m_pLevelSelection->IsVisible();
}

// The click that paused or resumed never reaches the kitchen; the day's effects and its sign
// stand still with it, as its customers do.
void CGame::TogglePause() {
  m_bPaused = !m_bPaused;
  const bool paused = m_bPaused != 0;
  if (CEffectManager* effects = CEffectManager::Get()) effects->SetHeld(paused);
  m_pOpeningSign->Hold(paused);
  m_pPauseMenu->Show(paused);
  m_pPauseButton->SetVisible(!paused);
  // Options and help are closed on both pausing and resuming.
  m_pOptions->Show(false);
  m_pHelp->Show(false);
  m_pUpgradeMenu->StopTooltip();
  m_pSoundPlayer->PauseAll(paused);
  m_pCookingManager->SetClickLatch(false);
}

// Each part of the day is reset first, and SetState(GS_OPENING) runs last, so OpenDay sees the
// cleared level data and player money.
void CGame::Reset() {
  m_fFrameTime = 0.0f;
  // Flushing the input keeps presses from before the reset out of the new day.
  if (Kestrom::CInput* input = Kestrom::CurrentInput()) input->Flush();
  m_fDayClock = 0.0f;
  m_pCustomerManager->ResetDay();
  m_pCookingManager->Reset();
  m_pClock->Reset();
  m_pProgressBar->Reset();
  m_pScore->Reset();
  ShowHud(true);
  m_pPauseButton->SetVisible(true);
  SetNodeShown(*m_pCounterNode, true);
  m_pLevelData->Clear();
  m_pPlayer->ResetDayMoney();
  m_pTutorial->Stop();
  // Stopping the capture ends the frozen picture that the statistics screen left behind.
  m_pFrameCapture->Stop();
  m_pLevelSelection->Show(false);
  m_pLevelStatistics->SetVisible(false);
  m_pLevelStatistics->ResetAnimationTime();
  m_pUpgradeMenu->Show(false);
  m_pUpgradeMenu->StopTooltip();
  m_bDayWon = 0;
  // Hints are allowed again on every reset.
  m_bHintsAllowed = 1;
  m_pFlyingScores->Reset();
  RefreshCounterText();
  SetState(GS_OPENING);
}

void CGame::ShowHud(bool shown) {
  // Covers only the clock, the progress bar and the score. The pause button and the counter are
  // switched separately.
  for (Kestrom::ISceneNode* node : std::initializer_list<Kestrom::ISceneNode*>{m_pClock, m_pProgressBar, m_pScore}) {
    SetNodeShown(*node, shown);
  }
}

void CGame::RefreshCounterText() {
  // Writes the remaining customer count as a decimal into the 10-character buffer, truncating if
  // needed.
  std::snprintf(m_szCounterText, sizeof(m_szCounterText), "%d", int(m_pCustomerManager->CountRemaining()));
}

// A running tutorial counts only while hints are allowed.
bool CGame::IsTutorialRunning() const { return m_bHintsAllowed && m_pTutorial->IsRunning(); }

bool CGame::IsClockHeld() const { return IsTutorialRunning() && m_pTutorial->HoldsClock(); }

void CGame::Update(float dt) {
  // The pointer and the cursor's look update every frame, paused or not. While comics play, only
  // their skip is polled.
  CGameBase::Update(dt);
  UpdatePointer();
  UpdateCursorLook();
  if (m_pOptions->IsVisible()) m_pOptions->SetButtonHeld(ActionHeld(ACTION_CLICK));
  if (m_pComics->IsPlaying()) {
    m_pComics->PollSkip();
    return;
  }
  if (m_nGameState == GS_SERVING && !m_bPaused) {
    // Input goes either to the tutorial or to the cooking manager, never both in one frame.
    if (IsTutorialRunning()) {
      m_pTutorial->PreRender();
    } else {
      m_pCookingManager->UpdateHoveredSlot(false);
      m_pCookingManager->ReadInput();
    }
    if (m_pGoalAnnouncement->IsActive() && ActionWentDown(ACTION_CLICK)) {
      m_pGoalAnnouncement->SetProgress(std::max(m_pGoalAnnouncement->GetProgress(), kAnnouncementSkip));
    }
  }
  if (m_nGameState == GS_MINI_GAME) m_pMiniGame->Render();
}

void CGame::UpdatePointer() {
  const Kestrom::CInput* input = Kestrom::CurrentInput();
  const Kestrom::CCursor* cursor = input ? input->GetCursor(0) : nullptr;
  // Without a cursor or a current camera, g_PointerPosition keeps its last value.
  if (cursor && HasCurrentCamera()) g_PointerPosition = ProjectToLayoutSpace(cursor->m_fX, cursor->m_fY);
}

// The idle picture, hidden while the hand carries a food that hides it.
void CGame::UpdateCursorLook() {
  Kestrom::CInput* input = Kestrom::CurrentInput();
  Kestrom::CCursor* cursor = input ? input->GetCursor(0) : nullptr;
  if (!cursor) return;
  // Size and offsets are set anew each frame, and the node gets the idle texture each time.
  cursor->m_fWidth = cursor->m_fHeight = kCursorSize;
  cursor->m_fOffsetX = kCursorOffsetX;
  cursor->m_fOffsetY = kCursorOffsetY;
  if (m_pCursorNode) {
    m_pCursorNode->GetSpriteData().SetTexture(m_pCursorIdle);
    m_pCursorNode->GetSpriteData().SetSize(kCursorSize, kCursorSize);
  }
  cursor->SetNodeShown(!IsCarriedFoodHidingCursor());
}

// Only while the day runs unpaused: the pause menu needs the pointer even while the hand
// holds such a food.
bool CGame::IsCarriedFoodHidingCursor() const {
  // States 0 to 3 cover opening, serving, lost and won; no other state, and no paused frame, hides
  // the cursor.
  if (m_nGameState < GS_OPENING || m_nGameState > GS_DAY_WON || m_bPaused) return false;
  const CIngredient* carried = m_pCookingManager->GetHandIngredient();
  const SFoodDef* food = carried ? m_pGameData->GetFoodDef(carried->m_nFoodId) : nullptr;
  return food && food->m_bHideCursor;
}

void CGame::PostUpdate(float dt) {
  // m_fTime grows even while paused, but the effect player is only advanced while unpaused.
  g_bIdleRan = false;
  m_fTime += dt;
  CGameBase::PostUpdate(dt);
  m_pSoundPlayer->Update();
  if (m_pProfile) m_pSoundPlayer->SetMusicVolume(m_pProfile->m_fMusicVolume);
  m_pTextBubble->Update(dt);
  m_pStats->CheckTotalMoney();
  m_pStats->CheckDayTips();
  m_pAchievementBubble->Update(dt);
  if (!m_bPaused) m_pEffectPlayer->Update(dt);
  m_pPauseButton->Update(dt);
  UpdateCurrentScreen(dt);
  // Runs last, after the current screen's update may have opened or closed a covering screen.
  if (m_pScene) SetKitchenBeyondFrame(*m_pScene, !IsKitchenCovered());
}

// A screen that covers the whole frame hides the kitchen: past the frame it would show
// alone, a strip of wall beside the screen. The statistics and the shop stand over the
// kitchen's frozen picture, which stays as it was drawn, past the frame included.
bool CGame::IsKitchenCovered() const {
  return m_pComics->IsPlaying() || m_pOptions->IsVisible() || m_pHelp->IsVisible() || m_pLevelSelection->IsVisible();
}

void CGame::UpdateCurrentScreen(float dt) {
  // Comics come first, then the pause screens, then the state's own update. GS_NONE updates
  // nothing.
  if (m_pComics->IsPlaying()) {
    m_pComics->Update(dt);
    return;
  }
  if (m_bPaused) {
    UpdatePaused(dt);
    return;
  }
  switch (m_nGameState) {
    case GS_OPENING:
      UpdateOpening(dt);
      return;
    case GS_SERVING:
      UpdateServing(dt);
      return;
    case GS_DAY_LOST:
    case GS_DAY_WON:
      UpdateClosing(dt);
      return;
    case GS_DAY_STATISTICS:
      UpdateStatistics(dt);
      return;
    case GS_UPGRADE_SHOP:
      UpdateUpgradeShop(dt);
      return;
    case GS_LEVEL_SELECTION:
      UpdateLevelSelection(dt);
      return;
    case GS_MINI_GAME:
      m_pMiniGame->Update(dt);
      return;
    default:
      return;
  }
}

// Only the pause screens run; the pause menu's requests are read once a frame.
void CGame::UpdatePaused(float dt) {
  // Only one screen updates per frame, and options take precedence over help.
  if (m_pOptions->IsVisible()) {
    m_pOptions->Update(dt);
    if (m_pOptions->TakeOkRequest()) m_pOptions->Show(false);
  } else if (m_pHelp->IsVisible()) {
    m_pHelp->Update(dt);
    if (m_pHelp->TakeOkRequest()) m_pHelp->Show(false);
  } else {
    m_pPauseMenu->Update(dt);
  }
  // Leaving for the main menu saves and returns at once, so this frame's options and help requests
  // are not read.
  if (m_pPauseMenu->TakeMainMenuRequest()) {
    Save();
    FinishState();
    return;
  }
  if (m_pPauseMenu->TakeOptionsRequest()) {
    m_pOptions->Show(true);
    m_pOptions->ReadSettings();
  }
  if (m_pPauseMenu->TakeHelpRequest()) m_pHelp->Show(true);
}

void CGame::UpdateOpening(float dt) {
  m_fOpeningFade += dt * kFadeSpeed;
  SetAlpha(*m_pAnimatedText, m_fOpeningFade);
  m_pOpeningSign->Update();
  m_pOpeningSign->SetProgress(m_fOpeningFade);
  // The switch follows the sign's own reported progress, not the fade value. The fade is cleared
  // before serving starts.
  if (m_pOpeningSign->GetProgress() >= 1.0f) {
    m_fOpeningFade = 0.0f;
    SetState(GS_SERVING);
  }
  // The announcement keeps updating even in the frame that switched to serving.
  m_pGoalAnnouncement->Update(dt);
}

void CGame::UpdateServing(float dt) {
  if (m_bHintsAllowed) m_pTutorial->CheckHints();
  m_pGoalAnnouncement->Update(dt);
  m_pGoalAnnouncement->GetBubble()->Update(dt);
  // While the tutorial holds the clock, neither the day clock nor the stats' clock advances.
  if (!IsClockHeld()) {
    m_fDayClock += dt;
    m_pStats->SetClock(m_fDayClock);
  }
  // While the tutorial runs it replaces the customer and cooking updates.
  if (IsTutorialRunning()) {
    m_pTutorial->Update(dt, m_fDayClock);
  } else {
    m_pCustomerManager->Update(dt, m_fDayClock);
    m_pCookingManager->Update(dt);
  }
  m_pFlyingScores->Update(dt);
  const float length = m_pLevelData->GetDayLength();
  m_pClock->m_fRemainingTime = length - m_fDayClock;
  // A zero day length shows the clock as full instead of dividing by zero.
  m_pClock->m_fProgress = length > 0.0f ? m_fDayClock / length : 1.0f;
  m_pClock->UpdateArrows();
  const float money = m_pPlayer->GetDayMoney();
  // For example, 300 earned against a minimum of 500 gives 0.6. The value rises past 1 above the
  // goal, and it later decides the day's win in UpdateStatistics.
  m_fProgress = money / m_pLevelData->GetMinimumMoneyToWin();
  m_pProgressBar->m_fProgress = m_fProgress;
  m_pProgressBar->UpdateProgress();
  m_pScore->m_fScore = money;
  RefreshCounterText();
  // Ticks play only in the last 10 seconds, outside the tutorial, on frames whose clock lies in
  // the first 0.04 s of a second. For example, with a length of 100, a clock of 92.02 ticks and
  // 89.02 does not.
  if (length - m_fDayClock < kTickPeriod && !IsTutorialRunning() && std::fmod(m_fDayClock, 1.0f) < kTickWindow) {
    m_pSoundPlayer->PlaySound(kTickSound, false, false, false);
  }
  if (m_fDayClock > length) {
    // HandleEvent's GS_SERVING check decides lost or won only for the first day-over of the day.
    SendGameEvent(EVENT_DAY_OVER);
    RefreshCounterText();
  }
}

void CGame::UpdateClosing(float dt) {
  // Customers keep moving, so they can walk away while the sign swings.
  m_pCustomerManager->UpdateCustomers(dt);
  m_pFlyingScores->Update(dt);
  m_fEndFade += dt * kFadeSpeed;
  SetAlpha(*m_pAnimatedText, m_fEndFade);
  m_pOpeningSign->Update();
  m_pOpeningSign->SetProgress(m_fEndFade);
  // The closing lasts until the fade passes 1, not merely reaches it.
  if (m_fEndFade <= 1.0f) return;
  m_fEndFade = 0.0f;
  SetNodeShown(*m_pAnimatedText, false);
  // m_bDayWon is only ever set here; a lost day leaves the 0 from Reset.
  if (m_nGameState == GS_DAY_WON) m_bDayWon = 1;
  SetState(GS_DAY_STATISTICS);
}

void CGame::UpdateStatistics(float dt) {
  m_pLevelStatistics->Update(dt);
  // Its retry restarts the day from within the update: the screen is hidden, and the day open.
  if (m_nGameState != GS_DAY_STATISTICS || m_pLevelStatistics->IsVisible()) return;
  const bool won = m_fProgress >= 1.0f;
  // The game completes only on a win at level 74 when the profile has reached beyond it.
  if (m_nLevel == kLastLevel && won && m_pProfile && m_pProfile->m_nReachedLevel > kLastLevel) {
    FinishState();
    g_bGameCompleted = true;
  } else if (m_nLevel % kLevelsPerEnvironment == kLevelsPerEnvironment - 1 && won) {
    ShowLevelSelection();
    m_nGameState = GS_LEVEL_SELECTION;
    m_pComics->Play();
    m_pSoundPlayer->NextTrack();
  } else {
    ShowUpgradeShop();
    m_nGameState = GS_UPGRADE_SHOP;
  }
}

void CGame::UpdateUpgradeShop(float dt) {
  m_pUpgradeMenu->Update(dt);
  if (m_pUpgradeMenu->IsVisible()) return;
  // Saves only when a profile is played, then moves on to the level selection.
  if (m_pProfile) Save();
  ShowLevelSelection();
  m_nGameState = GS_LEVEL_SELECTION;
}

void CGame::UpdateLevelSelection(float dt) {
  m_pLevelSelection->Update(dt);
  const int32_t level = m_pLevelSelection->TakeChosenLevel();
  // A chosen level loads and its day reopens through Reset, which also hides the screens.
  if (level != ILevelSelection::kNoLevel) {
    StartLevel(level);
    m_pLevelSelection->Show(false);
    m_pLevelSelection->Refresh();
    m_pStats->ResetLevelRecord();
    Reset();
    return;
  }
  // Closing the selection without a choice saves and leaves the state.
  if (m_pLevelSelection->IsVisible()) return;
  Save();
  FinishState();
}

void CGame::SetState(int32_t state) {
  // The entry actions run while m_nGameState still holds the previous state.
  switch (state) {
    case GS_OPENING:
      OpenDay();
      break;
    case GS_SERVING:
      StartServing();
      break;
    case GS_DAY_LOST:
      CloseDay(false);
      break;
    case GS_DAY_WON:
      CloseDay(true);
      break;
    case GS_DAY_STATISTICS:
      ShowDayStatistics();
      break;
    case GS_UPGRADE_SHOP:
      ShowUpgradeShop();
      break;
    case GS_LEVEL_SELECTION:
      ShowLevelSelection();
      break;
    case GS_MINI_GAME:
      StartMiniGame();
      break;
    default:
      break;
  }
  m_nGameState = state;
}

void CGame::SetKitchenGroupsEnabled(bool enabled) {
  for (const char* group : kKitchenGroups) m_pScene->SetGroupVisible(group, enabled);
  // The "MiniGame" group is always switched opposite to the kitchen groups.
  m_pScene->SetGroupVisible("MiniGame", !enabled);
}

// Every opening swings the sign and slides the goal in from their starts, also one that
// replaces a day still opening or closing.
void CGame::OpenDay() {
  SetKitchenGroupsEnabled(true);
  m_fOpeningFade = 0.0f;
  m_fEndFade = 0.0f;
  // The sign is reset and its own display set to hidden, while its node is shown.
  m_pOpeningSign->Reset();
  m_pOpeningSign->Show(false);
  SetNodeShown(*m_pOpeningSign, true);
  m_pGoalAnnouncement->SetDuration(kAnnouncementDuration);
  CTextBubble& bubble = *m_pGoalAnnouncement->GetBubble();
  bubble.m_fWrapWidth = 1000.0f;
  bubble.m_fTextSize = 25.0f;
  std::copy(kAnnouncementInk, kAnnouncementInk + 4, bubble.m_aColor);
  bubble.m_fFadeOutTime = 0.2f;
  // Without a dictionary the goal is formatted with the bare "%d" phrase.
  const char* phrase = m_pDictionary ? m_pDictionary->GetPhrase("GOAL_FOR_TODAY") : "%d";
  // The result is written into m_szGoalText, which holds at most 200 characters.
  FormatGoalText(SCharBuf(m_szGoalText), phrase, MoneyFormat(m_pDictionary), m_pLevelData->GetMinimumMoneyToWin());
  m_pGoalAnnouncement->SetText(m_szGoalText);
  m_pGoalAnnouncement->SetActive(true);
  // The countdown node draws the shared text bubble while it is shown.
  SetNodeShown(*m_pCountdownNode, true);
}

void CGame::StartServing() {
  SetNodeShown(*m_pCountdownNode, false);
  SetNodeShown(*m_pAnimatedText, false);
  SetNodeShown(*m_pOpeningSign, false);
  SetKitchenGroupsEnabled(true);
  // Customers appear only once serving starts.
  m_pScene->SetGroupVisible("Customers", true);
}

void CGame::CloseDay(bool won) {
  // Empties the kitchen (customers, dishes, devices, containers, the hand) before the sign swings
  // back in.
  m_pCustomerManager->SendAllAway();
  m_pLevelData->ReleaseDishSlotDishes();
  m_pLevelData->ResetCookingDevices();
  m_pLevelData->ReleaseContainerItems();
  m_pCookingManager->Reset();
  m_pOpeningSign->Reset();
  m_pOpeningSign->Show(true);
  SetNodeShown(*m_pOpeningSign, true);
  m_pSoundPlayer->PlaySound(won ? kWonSound : kLostSound, false, true, true);
  if (won) m_pEffectPlayer->StartCelebration();
}

// The kitchen's last frame stays behind the screen; the day goes into the profile and the
// save.
void CGame::ShowDayStatistics() {
  ShowHud(false);
  m_pPauseButton->SetVisible(false);
  SetNodeShown(*m_pCounterNode, false);
  // Freezes the kitchen's next frame behind the statistics, since the HUD and the counter are
  // already hidden.
  m_pFrameCapture->Start();
  // The day's money is handed to the screen before it is banked into the player's total.
  m_pLevelStatistics->SetDayMoney(m_pPlayer->GetDayMoney());
  m_pPlayer->BankDayMoney();
  m_pLevelStatistics->SetRatio(m_fProgress);
  if (m_pProfile) RecordDayResult(*m_pProfile, m_nLevel, m_fProgress);
  // The win-only achievements need a progress of at least 1; the expert checks run after every
  // day.
  if (m_fProgress >= 1.0f) {
    m_pStats->CheckPerfectDay();
    m_pStats->CheckNoBurnedFood();
    m_pStats->CheckDailyWins();
  }
  m_pStats->CheckExpertLevels();
  m_pStats->CheckExpertEnvironments();
  // Saving follows RecordDayResult, so the save holds this day's result.
  Save();
  SetNodeShown(*m_pAnimatedText, false);
  m_pLevelStatistics->Show(m_nLevel);
  m_pLevelStatistics->ResetAnimationTime();
}

void CGame::ShowUpgradeShop() {
  m_pUpgradeMenu->Refresh();
  m_pUpgradeMenu->Show(true);
  m_pUpgradeMenu->Refresh();
}

void CGame::ShowLevelSelection() {
  m_pLevelSelection->Refresh();
  m_pLevelSelection->Show(true);
}

void CGame::StartMiniGame() {
  // Has the same group effect as SetKitchenGroupsEnabled(false).
  for (const char* group : kKitchenGroups) m_pScene->SetGroupVisible(group, false);
  m_pScene->SetGroupVisible("MiniGame", true);
  m_pMiniGame->Reset();
}

// Posts AE_STATE_FINISHED as an application event.
void CGame::FinishState() { PostEvent(Kestrom::CApplicationEvent(Kestrom::AE_STATE_FINISHED)); }

void CGame::Save() const { WriteSave(); }

}  // namespace Pannato
