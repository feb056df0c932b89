#pragma once

#include <cstdint>
#include <memory>

#include "Framework/App/ksApplicationState.h"
#include "Src/Game/PN_GameStateConfig.h"
#include "Src/Game/PN_SaveModuleWriter.h"

struct TextureRecord;
class CFont;

namespace Kestrom {
class CAppConfig;
class CSaveModule;
class CSceneManager;
}  // namespace Kestrom

namespace Pannato {

class CKeySequences;
class CMainMenu;
class CPlayer;
class CProfileMenu;
class CSoundPlayer;
class CStats;
class CTextBubble;
class IAchievements;
class IComics;
class ICredits;
class IHelp;
class ILanguageSelection;
class ILevelSelection;
class IOptions;
class IScreenFactory;
struct SProfile;
struct SSaveData;

// The game's menu state ("Menu"): it owns the menu's screens, the game's services while the
// menu runs (context, player, statistics, sound player, comics) and the menu's cursor, and
// decides which screen is current. Screens only raise requests; PostUpdate reads them once a
// frame and moves between screens, quits, or leaves for the "Game" state. The save data, the
// current profile and the enter count outlive a visit, so that the menu reopens where the
// player was. Main thread; Enter runs while the loading screen draws.
class CMenu : public Kestrom::IApplicationState {
 public:
  enum EScreen : int32_t {
    SCREEN_NONE = -1,
    SCREEN_LANGUAGE = 0,
    SCREEN_PROFILES,
    SCREEN_MAIN,
    SCREEN_LEVELS,
    SCREEN_OPTIONS,
    SCREEN_ACHIEVEMENTS,
    SCREEN_HELP,
    SCREEN_CREDITS,
    kScreenCount
  };
  // The input entries the menu binds.
  enum EAction : int32_t {
    ACTION_BACK = 0,
    ACTION_PROFILER = 3,
    ACTION_CLICK = 7,
    ACTION_LEFT = 9,
    ACTION_RIGHT = 10,
    ACTION_UP = 11,
    ACTION_DOWN = 12,
    ACTION_END = 16,
    ACTION_HOME = 17,
    ACTION_SPACE = 20,
  };

  // The application receives the menu's requests; the screens the menu does not build
  // itself come from the factory.
  CMenu(Kestrom::CAppEventHandler<Kestrom::CApplicationEvent>& application, Kestrom::CAppConfig* config,
        IScreenFactory& screens);
  ~CMenu() override;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  void PreEnter() override;
  void Enter() override;
  void Leave() override;
  void Reset() override;
  void Update(float dt) override;
  void PostUpdate(float dt) override;

  // Queues "Game" with the level and profile, then "Menu" behind it, and finishes the menu.
  void StartGame(int32_t level, int32_t profile);
  void ShowScreen(int32_t screen);
  void HideScreen(int32_t screen);
  // Every screen whose text depends on the language, loaded again.
  void ReloadScreens();
  // The profile of the save (0..2) becomes current; the save names it.
  void ApplyProfile(int32_t profile);

  // Both are given by the game's main function right after it registers the states.
  void SetMenuStateId(int32_t id) { m_nMenuStateId = id; }
  void SetGameStateId(int32_t id) { m_nGameStateId = id; }
  // -1 until given.
  int32_t GetMenuStateId() const { return m_nMenuStateId; }
  int32_t GetGameStateId() const { return m_nGameStateId; }

  int32_t GetCurrentScreen() const { return m_nCurrentScreen; }
  int32_t GetEnterCount() const { return m_nEnterCount; }
  int32_t GetProfileIndex() const { return m_nProfileIndex; }
  const CGameStateConfig& GetStartConfig() const { return m_StartConfig; }
  SSaveData* GetSaveData() const { return m_pSave; }
  CMainMenu* GetMainMenu() const { return m_pMainMenu.get(); }
  CProfileMenu* GetProfileMenu() const { return m_pProfileMenu.get(); }
  CSoundPlayer* GetSoundPlayer() const { return m_pSoundPlayer.get(); }
  CPlayer* GetPlayer() const { return m_pPlayer.get(); }
  CStats* GetStats() const { return m_pStats.get(); }
  CKeySequences* GetKeySequences() const { return m_pKeySequences.get(); }
  CTextBubble* GetTooltip() const { return m_pTooltip; }

 private:
  void AddSceneGroups();
  void BindActions();
  void LoadResources();
  void CreateCursor();
  void CreateServices();
  void CreateScreens();
  void OpenFirstScreen();
  void PlayEnding();
  void UpdatePointer();
  void RunScreenStep(float dt);
  void RunMainMenuStep(float dt);
  void ReturnToMainMenu();
  void SetVolumes(float music, float sound);
  void SetGroupEnabled(int32_t screen, bool enabled);

  // The application's configuration the state is made with; nothing of the menu reads it yet.
  [[maybe_unused]] Kestrom::CAppConfig* m_pAppConfig;
  IScreenFactory& m_Screens;
  int32_t m_nEnterCount = 0;
  int32_t m_nCurrentScreen = SCREEN_NONE;
  CGameStateConfig m_StartConfig;
  Kestrom::CSceneManager* m_pScene = nullptr;
  Kestrom::CSaveModule* m_pSaveModule = nullptr;
  SSaveData* m_pSave = nullptr;
  SProfile* m_pProfile = nullptr;
  int32_t m_nGameStateId = -1;
  int32_t m_nMenuStateId = -1;
  bool m_bBack = false;
  int32_t m_nProfileIndex = -1;
  std::unique_ptr<CPlayer> m_pPlayer;
  TextureRecord* m_pCursorIdle = nullptr;
  TextureRecord* m_pCursorPressed = nullptr;
  CFont* m_pSystemFont = nullptr;
  std::unique_ptr<CSoundPlayer> m_pSoundPlayer;
  CSaveModuleWriter m_SaveWriter;  // the screens write the save through the context
  std::unique_ptr<CMainMenu> m_pMainMenu;
  std::unique_ptr<IComics> m_pComics;
  std::unique_ptr<IOptions> m_pOptions;
  std::unique_ptr<ILevelSelection> m_pLevelSelection;
  std::unique_ptr<IAchievements> m_pAchievements;
  std::unique_ptr<ILanguageSelection> m_pLanguageSelection;
  std::unique_ptr<CProfileMenu> m_pProfileMenu;
  std::unique_ptr<CStats> m_pStats;
  std::unique_ptr<IHelp> m_pHelp;
  std::unique_ptr<ICredits> m_pCredits;
  CTextBubble* m_pTooltip = nullptr;  // the scene's
  std::unique_ptr<CKeySequences> m_pKeySequences;
};

}  // namespace Pannato
