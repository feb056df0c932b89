#pragma once

#include <cstdint>
#include <memory>

#include "Src/Game/PN_GameBase.h"
#include "Src/Game/PN_SaveModuleWriter.h"

struct TextureRecord;

namespace Kestrom {
class CAppConfig;
class CBaseLoading;
class CQuickNode;
class CSceneManager;
class CSprite2DNode;
}  // namespace Kestrom

namespace Pannato {

class CAchievementBubble;
class CAnimatedTextBubble;
class CAnimatedTextNode;
class CButton;
class CCookingManager;
class CCustomerManager;
class CEffectPlayer;
class CEffectWCam;
class CEnvProps;
class CFlyingScoresNode;
class CFrameCapture;
class CGameData;
class CGameStateConfig;
class CGuiClock;
class CGuiLevelProgress;
class CGuiScore;
class CGuiWheel;
class CLevelData;
class CMiniGame;
class COpeningSign;
class CPlayer;
class CSoundPlayer;
class CStats;
class CTable;
class CTextBubble;
class CTextObjectNode;
class IComics;
class IHelp;
class ILevelStatistics;
class ILevelSelection;
class IOptions;
class IPauseMenu;
class IScreenFactory;
class ITutorial;
class IUpgradeMenu;
struct SProfile;
struct SSaveData;

// The "Game" state: one working day after another, from the level its configuration names.
// A day opens with the goal's announcement and the sign, is served while its clock runs,
// ends won or lost, shows its statistics, then the upgrade shop and the level selection,
// which opens the next day or returns to the menu. Enter builds the kitchen, the HUD and the
// screens (from the factory the state is made with) and publishes the services in the
// context; Leave deletes them all. Main thread; Enter and a later StartLevel run while the
// loading screen draws.
class CGame : public CGameBase {
 public:
  enum EGameState : int32_t {
    GS_NONE = -1,
    GS_OPENING = 0,
    GS_SERVING,
    GS_DAY_LOST,
    GS_DAY_WON,
    GS_DAY_STATISTICS,
    GS_UPGRADE_SHOP,
    GS_LEVEL_SELECTION,
    GS_MINI_GAME,
  };
  // The events the state takes.
  enum EGameEvent : int32_t {
    EVENT_RESTART = 0,
    EVENT_PAUSE = 1,
    EVENT_DAY_OVER = 4,
    EVENT_ITEM_PRESSED = 5,
  };
  // The input entries the state binds besides its base's.
  enum EAction : int32_t {
    ACTION_CLICK = 7,
    ACTION_SECOND = 8,
    ACTION_LEFT = 9,
    ACTION_RIGHT = 10,
    ACTION_UP = 11,
    ACTION_DOWN = 12,
    ACTION_SPACE = 20,
  };
  static constexpr int32_t kLevelCount = 75;
  static constexpr int32_t kLevelsPerEnvironment = 15;
  static constexpr int32_t kLastEnvironment = 4;
  static constexpr const char* kStateGroup = "Game_Group";
  static constexpr int32_t kGoalTextSize = 200;
  static constexpr int32_t kCounterTextSize = 10;
  static constexpr int32_t kTickSound = 15;  // "sound_time"
  static constexpr int32_t kLostSound = 42, kWonSound = 43;

  // The application's configuration takes the player count; the screens come from the factory.
  CGame(Kestrom::CAppConfig* config, IScreenFactory& screens);
  ~CGame() override;

  // The loading screen about to show pictures the kitchen of the level to enter.
  void PreEnter() override;
  void Enter() override;
  void Leave() override;
  // The current level's day opens again.
  void Reset() override;
  void Update(float dt) override;
  void PostUpdate(float dt) override;
  // The state's entry actions, then the state.
  void SetState(int32_t state);
  // Prepares the level (0..74); true when its environment differs from the one loaded.
  bool StartLevel(int32_t level);

  int HandleEvent(const Kestrom::SEvent& event) override;
  bool AcceptsType(int32_t type) override;

  // The loading screen driver the state was registered with; StartLevel runs it while a
  // level loads outside Enter.
  void SetLoading(Kestrom::CBaseLoading* loading) { m_pLoading = loading; }
  Kestrom::CBaseLoading* GetLoading() const { return m_pLoading; }
  const CGameStateConfig& GetStateConfig() const;

  int32_t GetGameState() const { return m_nGameState; }
  bool IsPaused() const { return m_bPaused != 0; }
  float GetDayClock() const { return m_fDayClock; }
  int32_t GetLevel() const { return m_nLevel; }
  int32_t GetEnvironment() const { return m_nEnvironment; }
  float GetProgress() const { return m_fProgress; }
  bool IsDayWon() const { return m_bDayWon != 0; }
  float GetTime() const { return m_fTime; }
  const char* GetGoalText() const { return m_szGoalText; }
  const char* GetCounterText() const { return m_szCounterText; }
  // Null without a played profile.
  SProfile* GetProfile() const { return m_pProfile; }
  SSaveData* GetSaveData() const { return m_pSaveData; }
  CCustomerManager* GetCustomerManager() const { return m_pCustomerManager.get(); }
  CCookingManager* GetCookingManager() const { return m_pCookingManager.get(); }
  CLevelData* GetLevelData() const { return m_pLevelData.get(); }
  CGameData* GetGameData() const { return m_pGameData.get(); }
  CPlayer* GetPlayer() const { return m_pPlayer.get(); }
  CStats* GetStats() const { return m_pStats.get(); }
  CSoundPlayer* GetSoundPlayer() const { return m_pSoundPlayer.get(); }
  CEffectPlayer* GetEffectPlayer() const { return m_pEffectPlayer.get(); }
  CGuiClock* GetClock() const { return m_pClock; }
  CGuiLevelProgress* GetProgressBar() const { return m_pProgressBar; }
  CGuiScore* GetScore() const { return m_pScore; }
  COpeningSign* GetOpeningSign() const { return m_pOpeningSign; }
  CAnimatedTextBubble* GetGoalAnnouncement() const { return m_pGoalAnnouncement.get(); }
  CTextBubble* GetTextBubble() const { return m_pTextBubble.get(); }
  CButton* GetPauseButton() const { return m_pPauseButton.get(); }
  CTextObjectNode* GetCounterNode() const { return m_pCounterNode; }
  Kestrom::CSprite2DNode* GetCursorNode() const { return m_pCursorNode; }
  ILevelStatistics* GetLevelStatistics() const { return m_pLevelStatistics.get(); }
  IUpgradeMenu* GetUpgradeMenu() const { return m_pUpgradeMenu.get(); }
  ILevelSelection* GetLevelSelection() const { return m_pLevelSelection.get(); }
  ITutorial* GetTutorial() const { return m_pTutorial.get(); }
  IComics* GetComics() const { return m_pComics.get(); }

 private:
  // Enter's parts, in their order.
  void TakeProfile();
  void BindActions();
  void LoadResources();
  void CreateCursor();
  void CreateServices();
  void CreateEffects();
  void CreateKitchen();
  void CreateHud();
  void CreateScreens();
  void CreateBubbles();
  void CreatePauseButton();
  void CreateCounter();
  // The countdown node's drawing: the shared text bubble while it is shown.
  void DrawTextBubble();

  // PostUpdate's parts.
  void UpdateCurrentScreen(float dt);
  void UpdatePaused(float dt);
  void UpdateOpening(float dt);
  void UpdateServing(float dt);
  void UpdateClosing(float dt);
  void UpdateStatistics(float dt);
  void UpdateUpgradeShop(float dt);
  void UpdateLevelSelection(float dt);

  // SetState's entry actions.
  void OpenDay();
  void StartServing();
  void CloseDay(bool won);
  void ShowDayStatistics();
  void ShowUpgradeShop();
  void ShowLevelSelection();
  void StartMiniGame();

  void TogglePause();
  void UpdatePointer();
  void UpdateCursorLook();
  bool IsCarriedFoodHidingCursor() const;
  void FinishState();
  // Through the save module's data saver, when it has one.
  void Save() const;
  void RefreshCounterText();
  void ShowHud(bool shown);
  void SetKitchenGroupsEnabled(bool enabled);
  bool IsClockHeld() const;
  bool IsTutorialRunning() const;
  bool IsScreenShowing() const;
  bool IsKitchenCovered() const;

  Kestrom::CAppConfig* m_pAppConfig;
  IScreenFactory& m_Screens;
  Kestrom::CBaseLoading* m_pLoading = nullptr;
  Kestrom::CSceneManager* m_pScene = nullptr;
  float m_fDayClock = 0.0f;
  uint8_t m_bPaused = 0;
  SSaveData* m_pSaveData = nullptr;
  SProfile* m_pProfile = nullptr;
  CSaveModuleWriter m_SaveWriter;
  std::unique_ptr<CCustomerManager> m_pCustomerManager;
  std::unique_ptr<CCookingManager> m_pCookingManager;
  std::unique_ptr<ILevelStatistics> m_pLevelStatistics;
  std::unique_ptr<IUpgradeMenu> m_pUpgradeMenu;
  std::unique_ptr<CGameData> m_pGameData;
  std::unique_ptr<CLevelData> m_pLevelData;
  std::unique_ptr<CPlayer> m_pPlayer;
  std::unique_ptr<CStats> m_pStats;
  std::unique_ptr<CSoundPlayer> m_pSoundPlayer;
  int32_t m_nLevel = 0;
  int32_t m_nEnvironment = -1;
  uint8_t m_bDayWon = 0;
  float m_fProgress = 0.0f;

  // The scene's nodes.
  CFlyingScoresNode* m_pFlyingScores = nullptr;
  CGuiWheel* m_pWheel = nullptr;
  CGuiClock* m_pClock = nullptr;
  CGuiLevelProgress* m_pProgressBar = nullptr;
  CGuiScore* m_pScore = nullptr;
  COpeningSign* m_pOpeningSign = nullptr;
  CAnimatedTextNode* m_pAnimatedText = nullptr;
  Kestrom::CQuickNode* m_pCountdownNode = nullptr;
  CTextObjectNode* m_pCounterNode = nullptr;
  Kestrom::CSprite2DNode* m_pCursorNode = nullptr;

  std::unique_ptr<CTable> m_pTable;
  std::unique_ptr<CEnvProps> m_pEnvProps;
  std::unique_ptr<IComics> m_pComics;
  std::unique_ptr<ILevelSelection> m_pLevelSelection;
  std::unique_ptr<IOptions> m_pOptions;
  std::unique_ptr<IHelp> m_pHelp;
  std::unique_ptr<IPauseMenu> m_pPauseMenu;
  std::unique_ptr<CButton> m_pPauseButton;
  TextureRecord* m_pCursorEmpty = nullptr;
  TextureRecord* m_pCursorTake = nullptr;
  TextureRecord* m_pCursorIdle = nullptr;
  TextureRecord* m_pCursorPressed = nullptr;
  int32_t m_nGameState = GS_NONE;
  std::unique_ptr<CAchievementBubble> m_pAchievementBubble;
  std::unique_ptr<CEffectPlayer> m_pEffectPlayer;
  float m_fEndFade = 0.0f;
  float m_fOpeningFade = 0.0f;
  char m_szGoalText[kGoalTextSize] = {};
  std::unique_ptr<CMiniGame> m_pMiniGame;
  std::unique_ptr<ITutorial> m_pTutorial;
  uint8_t m_bHintsAllowed = 1;
  std::unique_ptr<CTextBubble> m_pTextBubble;  // drawn by the countdown node
  std::unique_ptr<CAnimatedTextBubble> m_pGoalAnnouncement;
  std::unique_ptr<CFrameCapture> m_pFrameCapture;
  char m_szCounterText[kCounterTextSize] = {};
  float m_fTime = 0.0f;
};

}  // namespace Pannato
