// The "Game" state's set-up and teardown: Enter, Leave and StartLevel.
#include <algorithm>
#include <cstdlib>

#include "Framework/App/ksAppConfig.h"
#include "Framework/App/ksAssetModule.h"
#include "Framework/App/ksBaseLoading.h"
#include "Framework/App/ksCursor.h"
#include "Framework/App/ksInput.h"
#include "Framework/App/ksInputModule.h"
#include "Framework/App/ksKeyPredicates.h"
#include "Framework/App/ksLoadScreen.h"
#include "Framework/App/ksPtrToMember.h"
#include "Framework/App/ksRenderModule.h"
#include "Framework/App/ksSaveModule.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceCamera.h"
#include "Framework/Resources/ResourceTypes/ksResourceRenderTarget.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Resources/ksResourcesXMLLoader.h"
#include "Framework/Resources/ksXmlDictionary.h"
#include "Framework/Scene/ks2DMaterial.h"
#include "Framework/Scene/ksQuickNode.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Framework/Scene/ksSprite2DNode.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Input/KeyPredicates.h"
#include "Fulcra/Input/OnScreenKeyboard.h"
#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/Sound/CSoundManager.h"
#include "Fulcra/World/CEffectManager.h"
#include "Fulcra/World/CViewCamera.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_CookingManager.h"
#include "Src/Game/PN_CustomerManager.h"
#include "Src/Game/PN_EffectPlayer.h"
#include "Src/Game/PN_FrameCapture.h"
#include "Src/Game/PN_Game.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Game/PN_GameStateConfig.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_MiniGame.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_ResourceSoundSource.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Game/PN_RoomReach.h"
#include "Src/Game/PN_SceneGroups.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Game/PN_Stats.h"
#include "Src/Game/PN_Table.h"
#include "Src/Gui/PN_AchievementBubble.h"
#include "Src/Gui/PN_AnimatedTextBubble.h"
#include "Src/Gui/PN_AnimatedTextNode.h"
#include "Src/Gui/PN_Button.h"
#include "Src/Gui/PN_ButtonNode.h"
#include "Src/Gui/PN_EffectWCam.h"
#include "Src/Gui/PN_FlyingScoresNode.h"
#include "Src/Gui/PN_GuiClock.h"
#include "Src/Gui/PN_GuiLevelProgress.h"
#include "Src/Gui/PN_GuiLoader.h"
#include "Src/Gui/PN_LoadingScreen.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_GuiResources.h"
#include "Src/Gui/PN_GuiScore.h"
#include "Src/Gui/PN_GuiWheel.h"
#include "Src/Gui/PN_OpeningSign.h"
#include "Src/Game/PN_PlayedProfile.h"
#include "Src/Gui/PN_Screens.h"
#include "Src/Gui/PN_TextBubble.h"
#include "Src/Gui/PN_TextObjectNode.h"

namespace Pannato {

namespace {

// Read once per Enter by LoadResources, before any resource below is looked up by name.
const char* const kResourceList = "App/Configs/Pannato_Resources.xml";
const char* const kMusicFolder = "Music/";
const char* const kHudLayout = "HUD";
// The view camera sits at (0, 0, kEyeZ) and looks at the origin with y up.
const float kEyeZ = 2.405f;
const float kNear = 0.01f, kFar = 1000.0f;
// The same size is given to the input cursor and to its sprite node in CreateCursor.
const float kCursorWidth = 10.0f, kCursorHeight = 20.0f, kCursorOffsetX = 0.0f, kCursorOffsetY = 5.0f;
const float kStartMusicVolume = 0.4f;
const uint32_t kArrivalLimit = 10;
// StartLevel picks a track with rand() % kTrackCount, which gives 0, 1 or 2.
const int32_t kTrackCount = 3;

// BindActions sets every pair of kBindings and Leave clears the same actions, so this table alone
// decides what is bound and unbound.
struct SBinding {
  int32_t action;
  Kestrom::KeyPredicate key;
};
// 13 to 19 carry development functions that are switched off: bound, read by nothing.
const SBinding kBindings[] = {
    {CGame::ACTION_CLICK, IsLeftButtonPressed},
    {CGame::ACTION_SECOND, IsRightButtonPressed},
    {CGame::ACTION_LEFT, IsLeftPressed},
    {CGame::ACTION_RIGHT, IsRightPressed},
    {CGame::ACTION_UP, IsUpPressed},
    {CGame::ACTION_DOWN, IsDownPressed},
    {13, IsInsertPressed},
    {14, IsPageDownPressed},
    {15, IsPageUpPressed},
    {16, IsEndPressed},
    {18, IsNumPad9Pressed},
    {19, IsTPressed},
    {CGame::ACTION_SPACE, IsSpacePressed},
};

// Null when there is no current input; every caller checks for it.
Kestrom::CCursor* Cursor() {
  Kestrom::CInput* input = Kestrom::CurrentInput();
  return input ? input->GetCursor(0) : nullptr;
}

Kestrom::CResourceManager* Resources() { return Kestrom::g_pAssetModule->GetResourceManager(); }

// Returns the node with its own type so the caller can keep it and go on with its set-up.
template <class TNode>
TNode* AddHudNode(Kestrom::CSceneManager& scene, TNode* node) {
  node->SetMaterial(new Kestrom::C2DMaterial("2dmat"));
  scene.AddNode(node, "HUD");
  return node;
}

// The node is shown from creation and gets its own 2D material before it goes into the named
// group.
CEffectWCam* MakeEffectNode(Kestrom::CSceneManager& scene, const char* name, int32_t layer, const char* group,
                            Kestrom::CResourceCamera* camera) {
  auto* node = new CEffectWCam(name, layer);
  node->AttachCamera(camera);
  SetNodeShown(*node, true);
  node->SetMaterial(new Kestrom::C2DMaterial("2dmat"));
  scene.AddNode(node, group);
  return node;
}

}  // namespace

// Integer division maps every level of an environment to the same kitchen, so the loading screen
// is set before Enter starts loading.
void CGame::PreEnter() { CLoadingScreen::SetKitchen(GetStateConfig().GetLevel() / kLevelsPerEnvironment); }

void CGame::Enter() {
  if (g_pFrameTimer) g_pFrameTimer->Reset();
  CGameBase::Enter();
  // Must come before CreateKitchen, which hands m_pProfile to the player, and before the volumes
  // are read at the end.
  TakeProfile();
  m_pScene = Kestrom::GetSceneManager();
  // The state's own group, behind which the game's groups are laid out.
  if (!m_pScene->FindGroup(kStateGroup)) m_pScene->AddGroupBefore(kStateGroup, "SystemInfo");
  // The game's groups are placed against kStateGroup, which the line above makes sure exists;
  // every AddNode by group name below depends on them.
  AddGameSceneGroups(*m_pScene, kStateGroup);
  BindActions();
  // Must come before every lookup by name below: fonts, textures, the effect camera, the render
  // target and the layouts.
  LoadResources();
  if (g_pSoundManager) g_pSoundManager->Flush();
  CreateCursor();
  if (m_pAppConfig) m_pAppConfig->SetPlayerCount(1, false);
  m_pSystemFont = LoadedFont("System");
  OnScreenKeyboardInit();
  // All four-vectors carry w = 0: eye, target and up.
  if (CViewCamera* camera = GetCurrentCamera()) {
    camera->LookAt({0, 0, kEyeZ, 0}, {0, 0, 0, 0}, {0, 1, 0, 0});
    camera->SetNearFar(kNear, kFar);
  }
  // -1 matches no environment, so the first StartLevel always counts as a change and loads the
  // environment, the upgrade menu and the comics.
  m_nEnvironment = -1;
  // Creates the context; everything that calls CContext::Get() in the steps below depends on it.
  CreateServices();
  CreateEffects();
  // Must come before CreateScreens, which hands the cooking and customer managers to the tutorial.
  CreateKitchen();
  m_pCursorEmpty = ResidentJptTexture("cursor_empty");
  m_pCursorTake = ResidentJptTexture("cursor_take");
  m_pCursorIdle = ResidentJptTexture("cursor_idle");
  m_pCursorPressed = ResidentJptTexture("cursor_pressed");
  CreateHud();
  CreateScreens();
  CreateBubbles();
  m_pFrameCapture = std::make_unique<CFrameCapture>();
  Kestrom::CResourceRenderTarget* target = Kestrom::GetRenderTargetResource(Resources(), "RenderTarget");
  // Loads the target only when it is not loaded yet; a missing target leaves the capture with a
  // null texture.
  if (target && !target->IsLoaded()) target->Load();
  m_pFrameCapture->Create(*m_pScene, "RenderTargetCapture", target ? target->GetTexture() : nullptr);
  // StartLevel uses the tutorial, sound player, managers, level data, comics, upgrade menu, table,
  // props, clock, progress bar and player, so it runs after all of them exist.
  StartLevel(GetStateConfig().GetLevel());
  CreatePauseButton();
  // The profile's volumes replace the start volume set in CreateServices; without a profile that
  // volume stays.
  if (m_pProfile) {
    m_pSoundPlayer->SetMusicVolume(m_pProfile->m_fMusicVolume);
    m_pSoundPlayer->SetSoundVolume(m_pProfile->m_fSoundVolume);
  }
  m_bPaused = 0;
}

// Without a played profile (the debug menu's way in) nothing of a profile is read or kept.
void CGame::TakeProfile() {
  // Both are cleared first, so an entry without a profile keeps no pointers from an earlier entry.
  m_pSaveData = nullptr;
  m_pProfile = nullptr;
  const int32_t profile = GetStateConfig().GetProfile();
  // -1 is also what GetProfile returns for an index out of range.
  if (profile < 0) return;
  m_pSaveData = SaveRecord();
  // Without a save record, m_pProfile stays null even for a valid index.
  if (m_pSaveData) m_pProfile = &m_pSaveData->m_aProfiles[profile];
}

void CGame::BindActions() {
  Kestrom::CInput* input = Kestrom::CurrentInput();
  if (!input) return;
  input->Flush();
  for (const SBinding& binding : kBindings) input->SetActionPredicate(binding.action, binding.key);
}

void CGame::LoadResources() {
  Kestrom::CResourcesXMLLoader loader(Resources());
  loader.ClearPending();
  loader.LoadFile(kResourceList);
  // Resources are created only after the whole list has been read.
  loader.CreateResources(nullptr);
}

void CGame::CreateCursor() {
  m_pCursorNode = new Kestrom::CSprite2DNode("CursorNode0", ResidentJptTexture("cursor_idle"));
  m_pCursorNode->SetMaterial(new Kestrom::C2DMaterial("CursorMat"));
  if (Kestrom::CCursor* cursor = Cursor()) {
    // Clears only the smoothing and dead-zone bits; the cursor's other flags are kept.
    cursor->m_nFlags &= ~uint32_t(Kestrom::CCursor::CURSOR_SMOOTHING | Kestrom::CCursor::CURSOR_DEAD_ZONE);
    cursor->SetNode(m_pCursorNode);
    cursor->m_fWidth = kCursorWidth;
    cursor->m_fHeight = kCursorHeight;
    cursor->m_fOffsetX = kCursorOffsetX;
    cursor->m_fOffsetY = kCursorOffsetY;
    cursor->m_aSpare0[0] = 500.0f;
    cursor->m_aSpare0[1] = 500.0f;
    cursor->m_aSpare1[0] = -6.046875f;
    cursor->m_aSpare1[1] = -6.046875f;
  }
  // The sprite's size matches the cursor's: kCursorWidth by kCursorHeight.
  m_pCursorNode->GetSpriteData().SetSize(kCursorWidth, kCursorHeight);
  // The cursor goes into the state's own group, not into a game group.
  m_pScene->AddNode(m_pCursorNode, kStateGroup);
}

// The services other game objects read through the context, in the order they need each
// other: the sound player's ids serve the game data, which the level data reads.
void CGame::CreateServices() {
  // Deleted again in Leave, after every object that reads the context is gone.
  CContext::Create();
  CContext& context = *CContext::Get();
  context.m_pEventManager = m_pEventManager;
  context.m_pSaveModule = Kestrom::g_pSaveModule;
  // The save writer is offered only when the save module exists and has a data saver; otherwise it
  // is null.
  context.m_pSaveWriter = Kestrom::g_pSaveModule && Kestrom::g_pSaveModule->GetDataSaver() ? &m_SaveWriter : nullptr;
  context.m_pDictionary = m_pDictionary;
  m_pSoundPlayer = std::make_unique<CSoundPlayer>();
  m_pSoundPlayer->Init(kMusicFolder, true, CResourceSoundSource(*Resources()));
  m_pSoundPlayer->SetMusicVolume(kStartMusicVolume);
  // Paired with WithdrawSoundPlayer in Leave, which runs before the player is destroyed.
  CContext::SetSoundPlayer(m_pSoundPlayer.get());
  m_pGameData = std::make_unique<CGameData>();
  m_pGameData->Load();
  context.m_pGameData = m_pGameData.get();
}

void CGame::CreateEffects() {
  // Assumes that a "Camera" resource is a CResourceCamera; a missing one stops the game on the
  // next line.
  auto* camera = static_cast<Kestrom::CResourceCamera*>(Resources()->GetResource("Camera", "EffectCamera"));
  if (!camera) FATAL("Game: no Camera \"EffectCamera\"");
  // Every layer's node sees through the same camera; places are projected through the kitchen's.
  for (const SEffectLayerGroup& layer : kEffectLayerGroups) {
    CEffectWCam* node = MakeEffectNode(*m_pScene, layer.m_szNode, layer.m_eLayer, layer.m_szGroup, camera);
    // Only a kitchen-layer node is published as m_pEffects; if several layers were kitchen layers,
    // the last in the table would win.
    if (layer.m_eLayer == EFFECT_LAYER_KITCHEN) CContext::Get()->m_pEffects = node;
  }
}

void CGame::CreateKitchen() {
  CContext& context = *CContext::Get();
  m_pCustomerManager = std::make_unique<CCustomerManager>(m_pEventManager);
  m_pCustomerManager->SetArrivalLimit(kArrivalLimit);
  m_pLevelData = std::make_unique<CLevelData>(m_pScene, Resources());
  // The cooking manager takes the level data by reference; Leave destroys it before the level
  // data.
  m_pCookingManager = std::make_unique<CCookingManager>(*m_pLevelData);
  context.m_pLevelData = m_pLevelData.get();
  m_pPlayer = std::make_unique<CPlayer>();
  // The profile may be null, as when entering from the debug menu.
  m_pPlayer->SetProfile(m_pProfile);
  context.m_pPlayer = m_pPlayer.get();
  m_pStats = std::make_unique<CStats>();
  m_pStats->LoadAchievements();
  context.m_pStats = m_pStats.get();
}

void CGame::CreateHud() {
  CContext& context = *CContext::Get();
  Kestrom::CSceneManager& scene = *m_pScene;
  // Each HUD node goes into the scene first and is then set up through the typed pointer returned.
  m_pFlyingScores = AddHudNode(scene, new CFlyingScoresNode);
  m_pFlyingScores->Init();
  context.m_pFlyingScores = m_pFlyingScores;
  m_pWheel = AddHudNode(scene, new CGuiWheel);
  m_pWheel->CreateLayoutNodes();
  context.m_pWheel = m_pWheel;
  m_pClock = AddHudNode(scene, new CGuiClock);
  m_pClock->Create();
  m_pClock->m_fScaleX = m_pClock->m_fScaleY = 0.9f;
  m_pProgressBar = AddHudNode(scene, new CGuiLevelProgress);
  m_pProgressBar->Create();
  m_pProgressBar->m_fScaleX = 1.0f;
  m_pProgressBar->m_fScaleY = 0.9f;
  m_pScore = AddHudNode(scene, new CGuiScore);
  m_pScore->Create();
  m_pScore->m_fScaleX = m_pScore->m_fScaleY = 0.9f;
  m_pAnimatedText = AddHudNode(scene, new CAnimatedTextNode);
  m_pAnimatedText->Init();
  m_pAnimatedText->m_fTextSize = 30.0f;
  SetNodeShown(*m_pAnimatedText, false);
  // The sign swings in over the whole HUD (and the day's goal over the sign): the counter goes
  // before it.
  CreateCounter();
  m_pOpeningSign = AddHudNode(scene, new COpeningSign);
  m_pOpeningSign->Create();
  SetNodeShown(*m_pOpeningSign, false);
}

void CGame::CreateScreens() {
  CContext& context = *CContext::Get();
  m_pLevelStatistics = m_Screens.CreateLevelStatistics();
  m_pLevelStatistics->Load();
  m_pOptions = m_Screens.CreateOptions();
  // Options and Help go to the "GUILevel2" group, LevelSelection to "GUI".
  m_pOptions->Load("Options", "GUILevel2");
  m_pHelp = m_Screens.CreateHelp();
  m_pHelp->Load("Help", "GUILevel2");
  m_pLevelSelection = m_Screens.CreateLevelSelection();
  m_pLevelSelection->Load("LevelSelection", "GUI");
  m_pPauseMenu = m_Screens.CreatePauseMenu();
  m_pPauseMenu->Load();
  m_pUpgradeMenu = m_Screens.CreateUpgradeMenu();
  m_pUpgradeMenu->CreateTextBubble();
  m_pMiniGame = std::make_unique<CMiniGame>(m_pScene);
  m_pMiniGame->Init();
  m_pTutorial = m_Screens.CreateTutorial();
  m_pTutorial->CreateArrow();
  // The managers come from CreateKitchen, which runs earlier in Enter.
  m_pTutorial->SetManagers(m_pCookingManager.get(), m_pCustomerManager.get());
  m_pComics = m_Screens.CreateComics();
  m_pComics->CreateNode();
  context.m_pComics = m_pComics.get();
  m_pTable = std::make_unique<CTable>();
  // Table and props load into the scene here; their layouts are set for each level in StartLevel.
  m_pTable->Load(m_pScene);
  m_pEnvProps = std::make_unique<CEnvProps>();
  m_pEnvProps->Load(m_pScene);
  context.m_pTable = m_pTable.get();
}

void CGame::CreateBubbles() {
  CContext& context = *CContext::Get();
  m_pTextBubble = std::make_unique<CTextBubble>("text bubble");
  CTextBubble& bubble = *m_pTextBubble;
  bubble.Create();
  SetNodeShown(bubble, false);
  bubble.SetText("");
  const uint8_t black[4] = {0x00, 0x00, 0x00, 0xFF};
  // Opaque black as RGBA bytes.
  std::copy(black, black + 4, bubble.m_aColor);
  bubble.m_fWrapWidth = 400.0f;
  bubble.m_fTextSize = 15.0f;
  bubble.m_fFadeInTime = 0.5f;
  // The bubble starts hidden, empty and inactive until game code fills and shows it.
  bubble.m_bActive = false;
  const PtrToMember0::Ptr<CGame> draw(this, &CGame::DrawTextBubble);
  // The bubble is drawn by this quick node in "GUI", which calls DrawTextBubble, rather than by a
  // scene node of its own.
  m_pCountdownNode = new Kestrom::CQuickNode("countdown node", &draw);
  m_pScene->AddNode(m_pCountdownNode, "GUI");
  context.m_pTextBubble = m_pTextBubble.get();
  m_pAchievementBubble = std::make_unique<CAchievementBubble>();
  m_pAchievementBubble->Init(*m_pScene);
  context.m_pAchievementBubble = m_pAchievementBubble.get();
  m_pGoalAnnouncement = std::make_unique<CAnimatedTextBubble>();
  m_pGoalAnnouncement->Init(*m_pScene);
  m_pEffectPlayer = std::make_unique<CEffectPlayer>();
  m_pEffectPlayer->Init();
  context.m_pEffectPlayer = m_pEffectPlayer.get();
}

void CGame::DrawTextBubble() {
  // Draws only while the bubble exists and is flagged shown.
  if (m_pTextBubble && (m_pTextBubble->m_nFlags & Kestrom::SCENE_NODE_SHOWN)) m_pTextBubble->Render();
}

// The button's press comes back as an item event with its own id, from the program-wide
// counter of item ids.
void CGame::CreatePauseButton() {
  Kestrom::CLayout2D& layout = LoadedLayout(kHudLayout);
  m_pPauseButton = std::make_unique<CButton>();
  CButton& button = *m_pPauseButton;
  button.m_nId = CGuiLoader::TakeItemId();
  // The game's own handler is the target that receives the press event.
  button.AddTarget(Kestrom::IEventHandler::GetId());
  button.m_pObject = &FindLayoutObject(layout, "root/pausemenu");
  button.m_pTextObject = &FindLayoutObject(layout, "root/textpause");
  // Falls back to the key "PAUSE" itself when there is no dictionary.
  button.m_szText = m_pDictionary ? m_pDictionary->GetPhrase("PAUSE") : "PAUSE";
  CButtonNode::Create(button);
  button.SetLayoutObject(CContext::Get());
  button.AddToScene(*m_pScene, "PreHUD");
  button.SetVisible(true);
}

void CGame::CreateCounter() {
  m_pCounterNode = new CTextObjectNode("customer counter");
  // The counter draws the HUD layout's counter object and takes its text override from
  // m_szCounterText.
  m_pCounterNode->m_pObject = &FindLayoutObject(LoadedLayout(kHudLayout), "root/customers_left_counter");
  m_pCounterNode->m_pDictionary = m_pDictionary;
  m_pCounterNode->m_pTextOverride = m_szCounterText;
  m_pScene->AddNode(m_pCounterNode, "HUD");
}

void CGame::Leave() {
  // Left paused, for the menu: its effects run.
  if (CEffectManager* effects = CEffectManager::Get()) effects->SetHeld(false);
  // Teardown runs roughly in the reverse order of creation, with the ordering rules noted on the
  // lines below.
  m_pHelp.reset();
  m_pOptions.reset();
  m_pEffectPlayer.reset();
  m_pGoalAnnouncement.reset();
  m_pAchievementBubble.reset();
  m_pTutorial.reset();
  m_pLevelSelection.reset();
  m_pMiniGame.reset();
  m_pPlayer.reset();
  // The customers belong to the level data; the manager goes first, while they are there.
  m_pCustomerManager.reset();
  // Goes before the level data, which it holds by reference.
  m_pCookingManager.reset();
  m_pLevelStatistics.reset();
  m_pPauseMenu.reset();
  m_pPauseButton.reset();
  m_pUpgradeMenu.reset();
  m_pLevelData.reset();
  m_pGameData.reset();
  m_pStats.reset();
  m_pTable.reset();
  m_pEnvProps.reset();
  // No other thread reaches the player once it is withdrawn.
  CContext::WithdrawSoundPlayer();
  // Destroyed only after the context has withdrawn it.
  m_pSoundPlayer.reset();
  m_pTextBubble.reset();
  m_pComics.reset();
  m_pFrameCapture.reset();
  if (Kestrom::CInput* input = Kestrom::CurrentInput()) {
    // Clears exactly the actions BindActions set.
    for (const SBinding& binding : kBindings) input->ClearAction(binding.action);
  }
  if (Kestrom::CCursor* cursor = Cursor()) cursor->SetNode(nullptr);
  OnScreenKeyboardFree();
  // Null layouts clear the world-to-room mapping that StartLevel set.
  ReachWorldToRoom(nullptr, nullptr);
  CGameBase::Leave();
  // The context goes last, after every owned object that reads it is destroyed.
  CContext::Delete();
  // These plain pointers are only nulled here; nothing is reset through them.
  m_pScene = nullptr;
  m_pFlyingScores = nullptr;
  m_pWheel = nullptr;
  m_pClock = nullptr;
  m_pProgressBar = nullptr;
  m_pScore = nullptr;
  m_pOpeningSign = nullptr;
  m_pAnimatedText = nullptr;
  m_pCountdownNode = nullptr;
  m_pCounterNode = nullptr;
  m_pCursorNode = nullptr;
  m_pSaveData = nullptr;
  m_pProfile = nullptr;
  m_nGameState = GS_NONE;
  // Back to -1, so the first StartLevel of the next Enter reloads the environment.
  m_nEnvironment = -1;
  // What loads next is the menu's, no kitchen.
  CLoadingScreen::SetKitchen(-1);
}

// Returns true when the level's environment differs from the one loaded, meaning environment
// resources, the upgrade menu and the comics were reloaded. For two levels with the same quotient
// by kLevelsPerEnvironment it returns false from the second call on.
bool CGame::StartLevel(int32_t level) {
  m_nLevel = level;
  m_pTutorial->Stop();
  // Hints stay off during the load and come back on only at the end.
  m_bHintsAllowed = 0;
  for (int32_t slot = 0; slot < CSoundPlayer::kMusicSlotCount; ++slot) m_pSoundPlayer->StopMusicSlot(slot);
  CLoadingScreen::SetKitchen(level / kLevelsPerEnvironment);
  // Starts the game's own loading screen only when no framework load screen is up; it is stopped
  // below only when one is up.
  if (m_pLoading && !Kestrom::GetLoadScreen()) m_pLoading->Start();
  // The day's customers live in the level data: nobody may stay present or queued past it.
  m_pCustomerManager->ResetDay();
  // The previous level is unloaded before the new one is loaded, even within the same environment.
  if (m_pLevelData->IsLoaded()) m_pLevelData->Unload();
  // level = environment * kLevelsPerEnvironment + index within the environment, as used by Load
  // below.
  const int32_t environment = level / kLevelsPerEnvironment;
  const bool changed = environment != m_nEnvironment;
  if (changed) {
    m_nEnvironment = environment;
    // Only on a change of environment are the old environment's resources and comics dropped.
    m_pLevelData->UnloadResources();
    m_pComics->Unload();
  }
  m_pLevelData->Load(environment, level % kLevelsPerEnvironment);
  // Clear runs before the upgrades are applied to the ingredients, requests and props.
  m_pLevelData->Clear();
  m_pLevelData->ApplyIngredientUpgrades();
  m_pLevelData->ApplyUpgradeLooksToRequests();
  m_pLevelData->SelectEnvironmentUpgradeProps();
  if (changed) {
    m_pUpgradeMenu->Load(environment);
    // Loads the comics of the next environment; after the last environment there are none.
    if (environment != kLastEnvironment) m_pComics->Load(environment + 1);
  }
  m_pScene->ReserveDrawList();
  m_pTable->SetLayout(m_pLevelData->GetTableLayout());
  m_pEnvProps->SetLayout(m_pLevelData->GetUpgradesLayout());
  // Uses the same layouts just given to the table and props.
  ReachWorldToRoom(m_pLevelData->GetTableLayout(), m_pLevelData->GetUpgradesLayout());
  if (m_pLoading && Kestrom::GetLoadScreen()) m_pLoading->Stop();
  m_pSoundPlayer->SetTrack(std::rand() % kTrackCount);
  // Resets the customers again, after the new level data is in place.
  m_pCustomerManager->ResetDay();
  m_pCookingManager->Reset();
  m_fDayClock = 0.0f;
  m_fFrameTime = 0.0f;
  m_pClock->Reset();
  m_pProgressBar->Reset();
  m_pPlayer->ResetDayMoney();
  m_pTutorial->Stop();
  m_bDayWon = 0;
  // Hints come back on only once the level is fully set up.
  m_bHintsAllowed = 1;
  return changed;
}

}  // namespace Pannato
