/*
 * Runs the menu state. It owns every menu screen, the sound player, the player and the stats, and
 * moves between screens one at a time through m_nCurrentScreen. Enter builds scene groups, input
 * bindings, resources, the cursor, shared context services and the screens in that order, then
 * opens the first screen; Leave takes them down again. Each frame, Update reads the input actions
 * into m_bBack and the key sequences. PostUpdate then runs either a playing comic or the current
 * screen's step, where a screen's request leads to ShowScreen, HideScreen, applying a profile or
 * starting a game state.
 */
#include "Src/Gui/PN_Menu.h"

#include <iterator>

#include "Framework/App/ksApplicationEvent.h"
#include "Framework/App/ksAssetModule.h"
#include "Framework/App/ksCursor.h"
#include "Framework/App/ksDataSaver.h"
#include "Framework/App/ksInput.h"
#include "Framework/App/ksInputModule.h"
#include "Framework/App/ksModule.h"
#include "Framework/App/ksRenderModule.h"
#include "Framework/App/ksSaveModule.h"
#include "Framework/Resources/ResourceTypes/ksResourceFont.h"
#include "Framework/Resources/ResourceTypes/ksResourceJptTexture.h"
#include "Framework/Resources/ksCompressedTexture.h"
#include "Framework/Resources/ksResourcesXMLLoader.h"
#include "Framework/Resources/ksXmlDictionary.h"
#include "Framework/Scene/ks2DMaterial.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Framework/Scene/ksSprite2DNode.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Debug/CProfiler.h"
#include "Fulcra/Input/KeyPredicates.h"
#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/Program/Engine.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Sound/ISoundOGG.h"
#include "Fulcra/World/CViewCamera.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_GameMain.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_ResourceSoundSource.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Game/PN_ScreenMode.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Game/PN_Stats.h"
#include "Src/Game/PN_SceneGroups.h"
#include "Src/Gui/PN_EffectWCam.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_KeySequences.h"
#include "Src/Gui/PN_LayoutSpace.h"
#include "Src/Gui/PN_MainMenu.h"
#include "Src/Gui/PN_ProfileMenu.h"
#include "Src/Gui/PN_Screens.h"
#include "Src/Gui/PN_TextBubble.h"

namespace Pannato {

namespace {

// The XML list of resources that LoadResources creates on every Enter.
const char* const kResourceList = "App/Configs/Menu_Resources.xml";
const char* const kMusicFolder = "Music/";
const float kEyeZ = 2.405f;
const float kNear = 0.01f, kFar = 1000.0f;
const float kCursorCreatedWidth = 10.0f, kCursorCreatedHeight = 20.0f;
const float kCursorSize = 20.0f, kCursorOffsetX = 7.0f, kCursorOffsetY = 10.0f;
// Comic numbers passed to the Load of the comics screen.
const int32_t kIntroComic = 0, kEndingComic = 5;

// Each screen's scene group has the name of its GUI document.
const char* const kScreenGroups[] = {"LanguageSelection", "ProfileMenu",  "MainMenu", "LevelSelection",
                                     "Options",           "Achievements", "Help",     "Credits"};
// SetGroupEnabled indexes this list by screen id, so its entries follow the order of the screen
// ids.
static_assert(std::size(kScreenGroups) == CMenu::kScreenCount);

struct SBinding {
  int32_t action;
  Kestrom::KeyPredicate key;
};
// BindActions sets these predicates and Leave clears the same actions, so an action added here is
// both bound and unbound.
const SBinding kBindings[] = {
    {CMenu::ACTION_BACK, IsEscapePressed},      {CMenu::ACTION_PROFILER, IsF1Pressed},
    {CMenu::ACTION_CLICK, IsLeftButtonPressed}, {CMenu::ACTION_LEFT, IsLeftPressed},
    {CMenu::ACTION_RIGHT, IsRightPressed},      {CMenu::ACTION_UP, IsUpPressed},
    {CMenu::ACTION_DOWN, IsDownPressed},        {CMenu::ACTION_END, IsEndPressed},
    {CMenu::ACTION_HOME, IsHomePressed},        {CMenu::ACTION_SPACE, IsSpacePressed},
};

bool ActionWentDown(int32_t action) {
  const Kestrom::CInput* input = Kestrom::CurrentInput();
  // Returns false when there is no current input.
  return input && input->IsActionPressed(action);
}

Kestrom::CResourceManager* Resources() { return Kestrom::g_pAssetModule->GetResourceManager(); }

TextureRecord* CursorTexture(const char* name) {
  Kestrom::CResourceJptTexture* resource = Kestrom::GetTextureJptResource(Resources(), name);
  // A missing cursor texture stops the program with a fatal error; a texture that exists is loaded
  // on first use.
  if (!resource) FATAL("Menu: no TextureJpt \"%s\"", name);
  if (!resource->IsLoaded()) resource->Load();
  return resource->GetTextureObject()->GetTexture();
}

}  // namespace

CMenu::CMenu(Kestrom::CAppEventHandler<Kestrom::CApplicationEvent>& application, Kestrom::CAppConfig* config,
             IScreenFactory& screens)
    : m_pAppConfig(config), m_Screens(screens) {
  using namespace Kestrom;
  m_pApplication = &application;
  m_aWantedModules = {MODULE_ASSET, MODULE_DEBUG, MODULE_INPUT, MODULE_SAVE, MODULE_RENDER};
}

CMenu::~CMenu() = default;

void CMenu::PreEnter() {
  // Counts the entries, so the save file is read only on the first one.
  ++m_nEnterCount;
  m_pSaveModule = Kestrom::g_pSaveModule;
  Kestrom::CDataSaver* saver = m_pSaveModule ? m_pSaveModule->GetDataSaver() : nullptr;
  // Taken again on every entry; it is null without a save module or data saver.
  m_pSave = saver ? static_cast<SSaveData*>(saver->GetRecord()) : nullptr;
  if (m_nEnterCount != 1 || !saver) return;
  saver->SetOverwrite(true);
  // When loading fails, the current record is saved instead.
  if (!m_pSaveModule->Load()) m_pSaveModule->Save();
}

void CMenu::Enter() {
  m_pScene = Kestrom::GetSceneManager();
  // The groups come first because the cursor, effects, tooltip and screens add their nodes into
  // them. CreateServices makes the context that CreateScreens fills with the comics and stats.
  // OpenFirstScreen needs the screens, the player and the sound player.
  AddSceneGroups();
  BindActions();
  LoadResources();
  // Without a current camera the view is left as it is.
  if (CViewCamera* camera = GetCurrentCamera()) {
    camera->LookAt({0, 0, kEyeZ, 0}, {0, 0, 0, 0}, {0, 1, 0, 0});
    camera->SetNearFar(kNear, kFar);
  }
  m_pCursorIdle = CursorTexture("cursor_idle");
  m_pCursorPressed = CursorTexture("cursor_pressed");
  CreateCursor();
  m_pKeySequences = std::make_unique<CKeySequences>();
  CreateServices();
  CreateScreens();
  m_pTooltip = new CTextBubble("textbubble");
  m_pTooltip->Create();
  m_pTooltip->SetText("BLAAA");
  m_pScene->AddNode(m_pTooltip, "Comics");
  // The tooltip sits in the comics group but stays inactive here.
  m_pTooltip->m_bActive = false;
  OpenFirstScreen();
}

void CMenu::AddSceneGroups() {
  Kestrom::CSceneManager& scene = *m_pScene;
  // Each group is placed before or after a group already present, so the order of these calls
  // decides where each group lands.
  scene.AddGroupBefore("Menu", "SystemInfo");
  scene.AddGroupBefore("MainMenu", "Menu");
  for (const char* group : {"Options", "LevelSelection", "LanguageSelection"}) scene.AddGroupAfter(group, "MainMenu");
  scene.AddGroupBefore("Comics", "SystemInfo");
  scene.AddGroupAfter("ComicsFrame", "Comics");
  for (const char* group : {"Achievements", "Help", "ProfileMenu", "Credits"}) scene.AddGroupAfter(group, "MainMenu");
  scene.AddGroupBefore(EffectLayerGroupOf(EFFECT_LAYER_SCREENS).m_szGroup, "SystemInfo");
  scene.AddGroupBefore("DialogBox", "SystemInfo");
}

void CMenu::BindActions() {
  Kestrom::CInput* input = Kestrom::CurrentInput();
  if (!input) return;
  // Drops pending input before the actions are rebound.
  input->Flush();
  for (const SBinding& binding : kBindings) input->SetActionPredicate(binding.action, binding.key);
}

void CMenu::LoadResources() {
  Kestrom::CResourcesXMLLoader loader(Resources());
  loader.ClearPending();
  loader.LoadFile(kResourceList);
  loader.CreateResources(nullptr);
}

void CMenu::CreateCursor() {
  auto* node = new Kestrom::CSprite2DNode("Cursor", m_pCursorIdle);
  node->GetSpriteData().SetSize(kCursorCreatedWidth, kCursorCreatedHeight);
  node->SetMaterial(new Kestrom::C2DMaterial("Cursor"));
  Kestrom::CInput* input = Kestrom::CurrentInput();
  if (Kestrom::CCursor* cursor = input ? input->GetCursor(0) : nullptr) {
    // The first player's cursor becomes visible, loses smoothing and dead zone, and draws with the
    // new sprite.
    cursor->m_nFlags = (cursor->m_nFlags | Kestrom::CCursor::CURSOR_VISIBLE) &
                       ~uint32_t(Kestrom::CCursor::CURSOR_SMOOTHING | Kestrom::CCursor::CURSOR_DEAD_ZONE);
    if (Kestrom::CSprite2DNode* previous = cursor->GetNode()) previous->Show();
    cursor->SetNode(node);
  }
  m_pScene->AddNode(node, "SystemInfo");
  // Every other player's cursor is hidden together with its sprite.
  for (int32_t player = 1; player < Kestrom::CInput::kMaxPlayers; ++player) {
    Kestrom::CCursor* cursor = input ? input->GetCursor(player) : nullptr;
    if (!cursor) continue;
    cursor->m_nFlags &= ~uint32_t(Kestrom::CCursor::CURSOR_VISIBLE);
    if (Kestrom::CSprite2DNode* other = cursor->GetNode()) other->Hide();
  }
}

void CMenu::CreateServices() {
  // Creates the context and fills it with the dictionary, event manager, save module, save writer,
  // sound player and player, which the screens reach through the context.
  CContext::Create();
  CContext* context = CContext::Get();
  context->m_pDictionary = m_pDictionary;
  context->m_pEventManager = m_pEventManager;
  const SEffectLayerGroup& screens = EffectLayerGroupOf(EFFECT_LAYER_SCREENS);
  auto* effects = new CEffectWCam(screens.m_szNode, screens.m_eLayer);
  // The screen effects node starts hidden.
  effects->m_nFlags &= ~uint32_t(Kestrom::SCENE_NODE_SHOWN);
  effects->SetMaterial(new Kestrom::C2DMaterial("2dmat"));
  m_pScene->AddNode(effects, screens.m_szGroup);
  m_pSystemFont = Kestrom::FindFont("System");
  context->m_pSaveModule = m_pSaveModule;
  context->m_pSaveWriter = &m_SaveWriter;
  m_pSoundPlayer = std::make_unique<CSoundPlayer>();
  m_pSoundPlayer->Init(kMusicFolder, false, CResourceSoundSource(*Resources()));
  // Registered with the context here; Leave withdraws it before the sound player is destroyed.
  CContext::SetSoundPlayer(m_pSoundPlayer.get());
  m_pPlayer = std::make_unique<CPlayer>();
  context->m_pPlayer = m_pPlayer.get();
}

void CMenu::CreateScreens() {
  CContext* context = CContext::Get();
  m_pMainMenu = std::make_unique<CMainMenu>();
  m_pComics = m_Screens.CreateComics();
  m_pComics->CreateNode();
  context->m_pComics = m_pComics.get();
  m_pOptions = m_Screens.CreateOptions();
  m_pLevelSelection = m_Screens.CreateLevelSelection();
  m_pLanguageSelection = m_Screens.CreateLanguageSelection();
  // Only the language selection loads here. The other screens load in ReloadScreens, which runs
  // again after a language change.
  m_pLanguageSelection->Load("LanguageSelection", "LanguageSelection");
  m_pAchievements = m_Screens.CreateAchievements();
  m_pHelp = m_Screens.CreateHelp();
  m_pProfileMenu = std::make_unique<CProfileMenu>();
  m_pStats = std::make_unique<CStats>();
  context->m_pStats = m_pStats.get();
  m_pCredits = m_Screens.CreateCredits();
}

void CMenu::OpenFirstScreen() {
  // m_pProfile survives Leave, so it is null only before any profile was applied. In that case the
  // menu starts with default volumes on the profile screen, which itself jumps to the main menu
  // when the save names a current profile. The screen mode is taken from the save.
  if (!m_pProfile) {
    SetVolumes(kDefaultVolume, kDefaultVolume);
    ReloadScreens();
    ShowScreen(SCREEN_PROFILES);
    if (m_pSave) ApplyScreenMode(m_pSave->m_bFullscreen != 0);
    return;
  }
  // A profile kept from an earlier entry is given back to the player, and the menu opens on the
  // main screen.
  m_pPlayer->SetProfile(m_pProfile);
  ReloadScreens();
  ShowScreen(SCREEN_MAIN);
  m_pAchievements->RefreshProgress();
  m_pMainMenu->ShowCharacter();
  SetVolumes(m_pProfile->m_fMusicVolume, m_pProfile->m_fSoundVolume);
  // After the game is completed the ending comic plays; once it ends, PostUpdate switches to the
  // credits.
  if (g_bGameCompleted) PlayEnding();
}

void CMenu::PlayEnding() {
  m_pComics->Unload();
  m_pComics->Load(kEndingComic);
  m_pComics->Play();
  if (m_pSoundPlayer->IsSoundEnabled()) m_pSoundPlayer->PlayMusic(CSoundPlayer::kMenuMusicSlot, true);
}

void CMenu::Reset() {
  if (Kestrom::CInput* input = Kestrom::CurrentInput()) input->Flush();
}

void CMenu::Leave() {
  if (Kestrom::CInput* input = Kestrom::CurrentInput()) {
    for (int32_t player = 0; player < Kestrom::CInput::kMaxPlayers; ++player) {
      if (Kestrom::CCursor* cursor = input->GetCursor(player)) cursor->SetNode(nullptr);
    }
    for (const SBinding& binding : kBindings) input->ClearAction(binding.action);
  }
  // The screens, the stats and the player are destroyed before the sound player and the context
  // they may reach; the context is deleted last.
  m_pStats.reset();
  m_pPlayer.reset();
  m_pProfileMenu.reset();
  m_pLevelSelection.reset();
  m_pLanguageSelection.reset();
  m_pAchievements.reset();
  m_pHelp.reset();
  m_pCredits.reset();
  m_pComics.reset();
  m_pOptions.reset();
  m_pMainMenu.reset();
  // No other thread reaches the player once it is withdrawn.
  CContext::WithdrawSoundPlayer();
  m_pSoundPlayer.reset();
  m_pKeySequences.reset();
  CContext::Delete();
  // Only the pointer is dropped; the node was handed to the scene in Enter.
  m_pTooltip = nullptr;
}

void CMenu::Update(float) {
  // RunScreenStep reads m_bBack later in the same frame to leave the current screen.
  m_bBack = ActionWentDown(ACTION_BACK);
  CKeySequences::SFrame keys;
  keys.m_bLeft = ActionWentDown(ACTION_LEFT);
  keys.m_bRight = ActionWentDown(ACTION_RIGHT);
  keys.m_bUp = ActionWentDown(ACTION_UP);
  keys.m_bDown = ActionWentDown(ACTION_DOWN);
  keys.m_bClick = ActionWentDown(ACTION_CLICK);
  m_pKeySequences->Update(keys);
  UpdatePointer();
  if (ActionWentDown(ACTION_PROFILER)) {
    CProfiler* profiler = CProfiler::GetInstance();
    profiler->SetActive(!profiler->IsActive());
  }
  // A playing comic is checked for a skip.
  if (m_pComics->IsPlaying()) m_pComics->PollSkip();
  if (m_nCurrentScreen == SCREEN_OPTIONS) {
    const Kestrom::CInput* input = Kestrom::CurrentInput();
    const Kestrom::SInputAction* click = input ? input->GetAction(0, ACTION_CLICK) : nullptr;
    // The options screen learns whether the click action is held right now.
    m_pOptions->SetButtonHeld(click && click->m_bCurrent);
  }
}

void CMenu::UpdatePointer() {
  Kestrom::CInput* input = Kestrom::CurrentInput();
  Kestrom::CCursor* cursor = input ? input->GetCursor(0) : nullptr;
  if (!cursor) return;
  // The layout-space pointer is updated only when there is a camera; otherwise it keeps its last
  // value.
  if (HasCurrentCamera()) g_PointerPosition = ProjectToLayoutSpace(cursor->m_fX, cursor->m_fY);
  // The size, offsets and idle texture are set again on every frame.
  cursor->m_fWidth = cursor->m_fHeight = kCursorSize;
  cursor->m_fOffsetX = kCursorOffsetX;
  cursor->m_fOffsetY = kCursorOffsetY;
  if (Kestrom::CSprite2DNode* node = cursor->GetNode()) {
    node->GetSpriteData().SetTexture(m_pCursorIdle);
    node->GetSpriteData().SetSize(kCursorSize, kCursorSize);
  }
}

void CMenu::PostUpdate(float dt) {
  g_bIdleRan = false;
  m_pTooltip->Update(dt);
  const bool comics = m_pComics->IsPlaying();
  // While a comic plays, no screen step runs. The sound player is updated during that time only
  // after the game was completed.
  if (comics) {
    m_pComics->Update(dt);
    if (g_bGameCompleted) m_pSoundPlayer->Update();
    return;
  }
  // The ending comic has finished. The flag is cleared so this runs once, the credits open, and
  // the intro comic is loaded back in place of the ending.
  if (g_bGameCompleted) {
    g_bGameCompleted = false;
    ShowScreen(SCREEN_CREDITS);
    m_pComics->Unload();
    m_pComics->Load(kIntroComic);
    m_pScene->ReserveDrawList();
  }
  m_pSoundPlayer->Update();
  RunScreenStep(dt);
}

void CMenu::RunScreenStep(float dt) {
  switch (m_nCurrentScreen) {
    case SCREEN_LANGUAGE: {
      m_pLanguageSelection->Update(dt);
      const int32_t language = m_pLanguageSelection->GetChosenLanguage();
      // Nothing happens until a language is chosen.
      if (language == ILanguageSelection::kNoLanguage) return;
      // The reload's time is no frame's step.
      g_pFrameTimer->Pause();
      // The language is set first and the dictionary reloaded, so the reloaded screens take their
      // texts from the new language.
      g_nLanguageIndex = language;
      m_pDictionary->Reload();
      ReloadScreens();
      HideScreen(SCREEN_LANGUAGE);
      ShowScreen(SCREEN_PROFILES);
      g_pFrameTimer->Resume();
      return;
    }
    case SCREEN_PROFILES:
      m_pProfileMenu->Update(dt);
      if (!m_pProfileMenu->IsProfileChosen()) return;
      // ApplyProfile saves the chosen slot as the current profile, so the next entry skips the
      // profile screen.
      ApplyProfile(m_pProfileMenu->GetChosenSlot());
      HideScreen(SCREEN_PROFILES);
      ShowScreen(SCREEN_MAIN);
      return;
    case SCREEN_MAIN:
      RunMainMenuStep(dt);
      return;
    case SCREEN_LEVELS: {
      m_pLevelSelection->Update(dt);
      const int32_t level = m_pLevelSelection->TakeChosenLevel();
      // A level beyond the profile's reached level is dropped, and so is any level when no profile
      // is applied, so a locked day cannot start.
      if (level != ILevelSelection::kNoLevel && m_pProfile && level <= m_pProfile->m_nReachedLevel) {
        StartGame(level, m_nProfileIndex);
      }
      // A hidden level selection or a Back press returns to the main menu.
      if (!m_pLevelSelection->IsVisible() || m_bBack) ReturnToMainMenu();
      return;
    }
    case SCREEN_OPTIONS:
      m_pOptions->Update(dt);
      if (m_pOptions->TakeOkRequest() || m_bBack) ReturnToMainMenu();
      return;
    case SCREEN_ACHIEVEMENTS:
      m_pAchievements->Update(dt);
      if (m_pAchievements->TakeOkRequest() || m_bBack) ReturnToMainMenu();
      return;
    case SCREEN_HELP:
      m_pHelp->Update(dt);
      if (m_pHelp->TakeOkRequest() || m_bBack) ReturnToMainMenu();
      return;
    case SCREEN_CREDITS:
      m_pCredits->Update(dt);
      if (!m_pCredits->IsVisible() || m_bBack) ReturnToMainMenu();
      return;
    default:
      return;
  }
}

void CMenu::RunMainMenuStep(float dt) {
  CMainMenu& menu = *m_pMainMenu;
  menu.Update(dt);
  // The requests are checked in turn, so several requests in one frame open several screens, and
  // the last one shown stays current. Requests stay set until the main screen is shown again,
  // which clears them.
  if (menu.IsRequested(CMainMenu::PLAY)) ShowScreen(SCREEN_LEVELS);
  if (menu.IsRequested(CMainMenu::OPTIONS)) ShowScreen(SCREEN_OPTIONS);
  if (menu.IsRequested(CMainMenu::PROFILE)) {
    // Cleared first, so that the profile screen really opens.
    if (m_pSave) m_pSave->m_nCurrentProfile = -1;
    ShowScreen(SCREEN_PROFILES);
  }
  if (menu.IsRequested(CMainMenu::ACHIEVEMENTS)) ShowScreen(SCREEN_ACHIEVEMENTS);
  if (menu.IsRequested(CMainMenu::HELP)) ShowScreen(SCREEN_HELP);
  if (menu.IsRequested(CMainMenu::CREDITS)) ShowScreen(SCREEN_CREDITS);
  if (menu.IsRequested(CMainMenu::EXIT)) EnginePostQuit();
}

void CMenu::ReturnToMainMenu() {
  // HideScreen leaves the main screen alone, so it stays under the screen shown next.
  HideScreen(m_nCurrentScreen);
  ShowScreen(SCREEN_MAIN);
}

// screen must be a valid index into kScreenGroups.
void CMenu::SetGroupEnabled(int32_t screen, bool enabled) { m_pScene->SetGroupVisible(kScreenGroups[screen], enabled); }

void CMenu::ShowScreen(int32_t screen) {
  switch (screen) {
    case SCREEN_LANGUAGE:
      m_pLanguageSelection->Show(true);
      m_pLanguageSelection->ClearChoice();
      break;
    case SCREEN_PROFILES:
      // A profile remembered in the save skips the profile screen. It is applied and the main
      // screen opens instead, which also sets the current screen.
      if (m_pSave && m_pSave->m_nCurrentProfile >= 0) {
        ApplyProfile(m_pSave->m_nCurrentProfile);
        HideScreen(SCREEN_PROFILES);
        ShowScreen(SCREEN_MAIN);
        return;
      }
      m_pProfileMenu->Show(true);
      m_pProfileMenu->Reset();
      break;
    case SCREEN_MAIN:
      m_pMainMenu->Show(true);
      m_pMainMenu->ClearRequests();
      break;
    case SCREEN_LEVELS:
      m_pLevelSelection->Show(true);
      m_pLevelSelection->Refresh();
      break;
    case SCREEN_OPTIONS:
      m_pOptions->Show(true);
      m_pOptions->ReadSettings();
      break;
    case SCREEN_ACHIEVEMENTS:
      m_pAchievements->Show(true);
      // Discards an OK left over from the screen's last showing, so the screen does not close at
      // once.
      m_pAchievements->TakeOkRequest();
      break;
    case SCREEN_HELP:
      m_pHelp->Show(true);
      m_pHelp->TakeOkRequest();
      break;
    case SCREEN_CREDITS:
      m_pCredits->Show(true);
      m_pCredits->Restart();
      break;
    default:
      // Unknown ids change neither the groups nor the current screen.
      return;
  }
  SetGroupEnabled(screen, true);
  m_nCurrentScreen = screen;
}

void CMenu::HideScreen(int32_t screen) {
  switch (screen) {
    case SCREEN_LANGUAGE:
      m_pLanguageSelection->ClearChoice();
      m_pLanguageSelection->Show(false);
      break;
    case SCREEN_PROFILES:
      m_pProfileMenu->Reset();
      m_pProfileMenu->Show(false);
      break;
    case SCREEN_LEVELS:
      m_pLevelSelection->Refresh();
      m_pLevelSelection->Show(false);
      break;
    case SCREEN_OPTIONS:
      m_pOptions->ReadSettings();
      m_pOptions->Show(false);
      break;
    case SCREEN_ACHIEVEMENTS:
      m_pAchievements->TakeOkRequest();
      m_pAchievements->Show(false);
      break;
    case SCREEN_HELP:
      m_pHelp->TakeOkRequest();
      m_pHelp->Show(false);
      break;
    case SCREEN_CREDITS:
      m_pCredits->Restart();
      m_pCredits->Show(false);
      break;
    default:
      return;  // the main menu stays under the others
  }
  SetGroupEnabled(screen, false);
}

void CMenu::StartGame(int32_t level, int32_t profile) {
  // The config is a member, so the pointer posted with the event stays valid after this returns.
  m_StartConfig.m_nLevel = level;
  m_StartConfig.m_nProfile = profile;
  Kestrom::CApplicationEvent game(Kestrom::AE_ADD_STATE);
  game.m_nTargetState = m_nGameStateId;
  game.m_pConfig = &m_StartConfig;
  game.m_fDuration = -1.0f;
  PostEvent(game);
  // The menu state is queued again only when its id is known; after that, this state reports that
  // it has finished.
  if (m_nMenuStateId != -1) {
    Kestrom::CApplicationEvent menu(Kestrom::AE_ADD_STATE);
    menu.m_nTargetState = m_nMenuStateId;
    menu.m_fDuration = -1.0f;
    PostEvent(menu);
  }
  PostEvent(Kestrom::CApplicationEvent(Kestrom::AE_STATE_FINISHED));
}

void CMenu::ApplyProfile(int32_t profile) {
  // Example: profile -1, a profile of kProfileCount, or a missing save asserts and changes
  // nothing.
  if (profile < 0 || profile >= kProfileCount || !m_pSave) {
    ASSERT(false, "Menu: profile %d out of range", profile);
    return;
  }
  m_nProfileIndex = profile;
  m_pProfile = &m_pSave->m_aProfiles[profile];
  m_pPlayer->SetProfile(m_pProfile);
  // The save is written only when the current profile changes, so applying the same profile again
  // writes nothing.
  if (m_pSave->m_nCurrentProfile != profile) {
    m_pSave->m_nCurrentProfile = profile;
    m_pSaveModule->Save();
  }
  SetVolumes(m_pProfile->m_fMusicVolume, m_pProfile->m_fSoundVolume);
  m_pAchievements->RefreshProgress();
  m_pMainMenu->ShowCharacter();
}

void CMenu::SetVolumes(float music, float sound) {
  m_pSoundPlayer->SetMusicVolume(music);
  m_pSoundPlayer->SetSoundVolume(sound);
}

void CMenu::ReloadScreens() {
  // Every screen loads again in the current language, and the intro comic is reloaded and started.
  // The draw list is reserved after all their nodes are in the scene.
  m_pMainMenu->Load();
  m_pOptions->Load("Options", "Options");
  m_pLevelSelection->Load("LevelSelection", "LevelSelection");
  m_pProfileMenu->Load(m_pSave);
  m_pAchievements->Load();
  m_pHelp->Load("Help", "Help");
  m_pCredits->Load("Credits", "Credits");
  m_pComics->Unload();
  m_pComics->Load(kIntroComic);
  m_pComics->Start();
  m_pStats->LoadAchievements();
  m_pScene->ReserveDrawList();
}

}  // namespace Pannato
