#include "Framework/App/ksApplication.h"

#include <algorithm>
#include <iterator>

#include "Framework/App/ksAS_DebugMenu.h"
#include "Framework/App/ksAS_Exit.h"
#include "Framework/App/ksAS_Start.h"
#include "Framework/App/ksAppConfig.h"
#include "Framework/App/ksApplicationState.h"
#include "Framework/App/ksBaseLoading.h"
#include "Framework/App/ksDataSaver.h"
#include "Framework/App/ksEventManager.h"
#include "Framework/App/ksFrameworkFactory.h"
#include "Framework/App/ksInputModule.h"
#include "Framework/App/ksLogo.h"
#include "Framework/App/ksModule.h"
#include "Framework/App/ksReminder.h"
#include "Framework/App/ksRenderModule.h"
#include "Framework/App/ksSaveInfo.h"
#include "Framework/App/ksSaveModule.h"
#include "Framework/App/ksSystemInfoNode.h"
#include "Framework/App/ksSystemRoutines.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Resources/ksXmlDictionary.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Framework/Script/ksExposedHandle.h"
#include "Framework/Script/ksLuaFunctionInl.h"
#include "Framework/Script/ksScriptManager.h"
#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/Program/Engine.h"
#include "Fulcra/Program/EngineClock.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CCollisionManager.h"
#include "Fulcra/World/CViewCamera.h"

namespace Kestrom {

namespace {

// Started at the first Init and stopped only at the end.
const int32_t kAlwaysOnModules[] = {MODULE_SAVE, MODULE_NETWORK, MODULE_SCRIPT, MODULE_ASSET, MODULE_INPUT};

const int32_t kModuleCreationOrder[] = {MODULE_ASSET,  MODULE_DEBUG,  MODULE_INPUT, MODULE_NETWORK, MODULE_PHYSICS,
                                        MODULE_RENDER, MODULE_SCRIPT, MODULE_SOUND, MODULE_SAVE};

// The modules of the three per-frame lists: before the state's Update, before its
// PostUpdate, and after it.
const std::vector<int32_t> kFrameListModules[] = {
    {MODULE_ASSET, MODULE_DEBUG, MODULE_INPUT, MODULE_NETWORK, MODULE_SCRIPT, MODULE_SAVE},
    {MODULE_PHYSICS},
    {MODULE_SOUND, MODULE_RENDER},
};

bool IsAlwaysOn(int32_t moduleId) {
  return std::find(std::begin(kAlwaysOnModules), std::end(kAlwaysOnModules), moduleId) != std::end(kAlwaysOnModules);
}

// Higher priorities first; equal ones keep their order.
void InsertModule(CPtrList<IModule>& list, IModule* module) {
  list.InsertByPriority(module, [](const IModule* each) { return each->GetPriority(); });
}

void UpdateModules(const CPtrList<IModule>& list) {
  for (IModule* module : list) {
    if (module->IsRunning()) module->Update();
  }
}

// A system message shows only in the frames in which some part sets it again.
void ResetSystemMessage() {
  if (!CurrentInput() || !g_pRenderModule) return;
  CSystemInfoNode* node = g_pRenderModule->GetSystemInfoNode();
  if (!node) return;
  node->ClearMessage();
  node->GetInputWarning()->Clear();
  node->Hide();
}

}  // namespace

float LimitFrameStep(float step) { return std::clamp(step, 0.0f, kMaxFrameStep); }

CApplication::CApplication(const SContentRoots& roots, IFrameworkFactory& factory) : m_Factory(factory) {
  EngineInit();
  EngineUpdate();
  SetWorkingDirectoryToProgram();
  SetUpFileSystem(roots);
  m_pEventManager = std::make_unique<CEventManager>();
  m_pDictionary = std::make_unique<CXmlDictionary>();
  m_pConfig = std::make_unique<CAppConfig>();

  m_pDebugMenu = new CAS_DebugMenu;
  m_Current.m_nId = RegisterState("Start", m_Factory.CreateStartState(m_pConfig.get()), nullptr);
  m_Current.m_pEntry = m_States.back().get();
  m_Current.m_szArgument = "Startup";
  m_nExitStateId = RegisterState("Exit", new CAS_Exit, nullptr);
  RegisterState("DebugMenu", m_pDebugMenu, nullptr);
}

CApplication::~CApplication() {
  m_Queue.clear();
  LeaveState();
  ClearExposedField("AppConfig");
  if (CDataSaver* saver = GetRunningDataSaver(); saver && saver->IsDialogReady()) saver->ReleaseDialog();
  m_pConfig.reset();
  m_States.clear();
  DestroyModules();
  m_pSaveInfo.reset();
  m_pDictionary.reset();
  m_pEventManager.reset();
  EngineDeinit();
  delete CVFS::Get();
  CVFS::SetGlobal(nullptr);
}

int32_t CApplication::RegisterState(const char* name, IApplicationState* state, CBaseLoading* loading) {
  const int32_t id = static_cast<int32_t>(m_States.size());
  state->Register(this, m_pEventManager.get(), m_pDictionary.get(), id);
  m_pDebugMenu->AddState(name, id);
  m_States.push_back(std::make_unique<SRegisteredState>(
      SRegisteredState{id, name, std::unique_ptr<IApplicationState>(state), loading}));
  return id;
}

void CApplication::CreateSaveInfo(const char* title, const char* secondTitle, CBaseDataIniter* dataIniter) {
  m_pSaveInfo = std::make_unique<CSaveInfo>(title, secondTitle, dataIniter);
}

CApplication::SRegisteredState* CApplication::FindState(int32_t id) const {
  const auto found =
      std::find_if(m_States.begin(), m_States.end(), [id](const auto& entry) { return entry->m_nId == id; });
  return found == m_States.end() ? nullptr : found->get();
}

const char* CApplication::GetStateName(int32_t id) const {
  const SRegisteredState* entry = FindState(id);
  return entry ? entry->m_szName.GetText() : nullptr;
}

void CApplication::ExposeStateIds() const {
  CScriptManager* scripts = CScriptManager::Get();
  if (!scripts) return;
  SetCurrentLuaState(&scripts->GetLuaState());
  for (const auto& entry : m_States)
    SetLuaNumberField(scripts->GetSystemTable(), entry->m_szName.GetText(), entry->m_nId);
}

// The save module's saver from the save information, holding the initer's defaults until the
// save is read over them.
void CApplication::PrepareSave() const {
  if (m_pSaveInfo) m_pSaveInfo->Apply();
  CDataSaver* saver = GetRunningDataSaver();
  if (!saver) return;
  saver->PrepareDialogUnlessReady(m_pDictionary.get());
  LoadSaveOrWriteDefaults(*saver);
}

IModule* CApplication::FindModule(int32_t id) const {
  for (IModule* module : m_AllModules) {
    if (module->GetId() == id) return module;
  }
  return nullptr;
}

void CApplication::Init() {
  CreateModules();
  ExposeStateIds();
  PrepareSave();
  if (m_pfnSaveRead) m_pfnSaveRead();
  StartWantedModules();
  // Start-up scripts reach the logo and reminder screens only while "Start" enters.
  std::unique_ptr<CLogo> logo = std::make_unique<CLogo>();
  std::unique_ptr<CReminder> reminder = std::make_unique<CReminder>();
  SetExposedField("Logo", *logo);
  SetExposedField("Reminder", *reminder);
  SetExposedField("AppConfig", *m_pConfig);
  m_pConfig->CreatePlayerSlots();
  IApplicationState* start = CurrentState();
  if (auto* framework = dynamic_cast<CAS_Start*>(start)) framework->SetSaveInfo(m_pSaveInfo.get());
  start->SetArguments(m_Current.m_szArgument.GetText());
  EnterCurrentState();
  start->Reset();
  m_fStateTimer = 0.0f;
  ClearExposedField("Reminder");
  ClearExposedField("Logo");
  m_Pending = SStateRequest();
  m_fFrameTimeLimit = m_pConfig->GetFrameTimeLimit();
}

void CApplication::Run() {
  while (EngineUpdate()) {
    const float frameStart = GetTimeSeconds();
    ResetSystemMessage();
    Update(LimitFrameStep(g_pFrameTimer->GetStep()));
    RenderFrame();
    WaitForFrameEnd(frameStart);
  }
}

void CApplication::Update(float dt) {
  IApplicationState* state = CurrentState();
  UpdateModules(m_FrameLists[0]);
  state->Update(dt);
  UpdateModules(m_FrameLists[1]);
  state->PostUpdate(dt);
  UpdateModules(m_FrameLists[2]);
  m_fStateTimer += dt;
  if (m_Current.m_fDuration > 0.0f && m_fStateTimer > m_Current.m_fDuration) {
    OnEvent(CApplicationEvent(AE_STATE_FINISHED));
  }
  if (m_Pending.m_nId != -1) SwitchState();
}

void CApplication::RenderFrame() {
  if (!RenderBegin()) return;
  ClearScreen();
  const IModule* render = FindModule(MODULE_RENDER);
  if (render && render->IsRunning()) {
    ResetDepthAndBlendStates();
    CullOn();
    if (CViewCamera* camera = GetCurrentCamera()) camera->Apply();
    if (CSceneManager* scene = GetSceneManager()) scene->Render();
  }
  EnginePresentFrame();
  CollisionEndOfFrame();
}

// A busy wait: the engine clock counts in milliseconds, and a sleep could overshoot by
// more than a whole frame. A clock that went back ends the wait.
void CApplication::WaitForFrameEnd(float frameStart) const {
  // The stepped clock moves only with the frames: waiting on it would never end.
  if (m_fFrameTimeLimit <= 0.0f || IsSteppedClock()) return;
  // Asleep, the frame gives its core back; the last tick is waited out on the clock, which a
  // sleep may overshoot but the clock does not.
  const float elapsed = GetTimeSeconds() - frameStart;
  if (elapsed >= 0.0f) SleepSeconds(m_fFrameTimeLimit - elapsed - kClockTickSeconds);
  for (;;) {
    const float elapsed = GetTimeSeconds() - frameStart;
    if (elapsed < 0.0f || elapsed >= m_fFrameTimeLimit) return;
  }
}

void CApplication::OnEvent(const CApplicationEvent& event) {
  switch (event.m_nKind) {
    case AE_CHANGE_STATE:
      if (QueueRequest(event, true)) FinishState();
      return;
    case AE_ADD_STATE:
      QueueRequest(event, false);
      return;
    case AE_STATE_FINISHED:
      FinishState();
      return;
    case AE_EXIT:
      if (m_Current.m_nId != m_nExitStateId) QueueExit();
      return;
    default:
      return;
  }
}

bool CApplication::QueueRequest(const CApplicationEvent& event, bool ahead) {
  SRegisteredState* entry = FindState(event.m_nTargetState);
  if (!entry) {
    REPORT("Unknown application state %d", event.m_nTargetState);
    return false;
  }
  const SStateRequest request{entry->m_nId, entry, event.m_szArgument, event.m_pConfig, event.m_fDuration};
  if (ahead) {
    m_Queue.push_front(request);
  } else {
    m_Queue.push_back(request);
  }
  return true;
}

// The front of the queue becomes the pending switch, replacing one already pending.
void CApplication::FinishState() {
  if (m_Current.m_nId == m_nExitStateId) {
    EnginePostQuit();
  } else if (m_Queue.empty()) {
    QueueExit();
  } else {
    m_Pending = m_Queue.front();
    m_Queue.pop_front();
  }
}

void CApplication::QueueExit() {
  CApplicationEvent exit(AE_CHANGE_STATE);
  exit.m_nTargetState = m_nExitStateId;
  exit.m_fDuration = -1.0f;
  OnEvent(exit);
}

// The request is taken whole before the old state leaves: a change that state posts while
// leaving becomes the next pending switch, after this one.
void CApplication::SwitchState() {
  SStateRequest request = m_Pending;
  m_Pending = SStateRequest();
  SRegisteredState& next = *request.m_pEntry;
  if (!request.m_szArgument.IsEmpty()) next.m_pState->SetArguments(request.m_szArgument.GetText());
  if (request.m_pConfig) next.m_pState->SetConfig(*request.m_pConfig);
  LeaveState();
  m_Current = request;
  StartWantedModules();
  if (CResourceManager* resources = CResourceManager::Get()) resources->SetCurrentGroup("StateResources");
  IApplicationState* state = next.m_pState.get();
  state->PreEnter();
  if (next.m_pLoading) next.m_pLoading->Start();
  EnterCurrentState();
  if (next.m_pLoading) next.m_pLoading->Stop();
  state->Reset();
  m_fStateTimer = 0.0f;
  // The time spent entering is no frame's step.
  RestartEngineClock();
}

// The state builds its scene in a layer of its own, which LeaveState throws away; the draw
// list then has room for every node, so that frames allocate nothing.
void CApplication::EnterCurrentState() {
  CSceneManager* scene = GetSceneManager();
  const CStr layer = StateLayerName();
  if (scene) {
    scene->CreateLayer(layer.GetText());
    scene->SetCurrentLayer(layer.GetText());
  }
  CurrentState()->Enter();
  if (scene) scene->ReserveDrawList();
}

CStr CApplication::StateLayerName() const {
  CStr name = m_Current.m_pEntry->m_szName;
  name += "_Group";
  return name;
}

// Resources the state created go with it; the group "" lives as long as the asset module.
void CApplication::LeaveState() {
  CSceneManager* scene = GetSceneManager();
  if (scene) scene->FreeDrawList();
  CurrentState()->Leave();
  if (scene) scene->DeleteLayer(StateLayerName().GetText());
  StopUnusedModules();
  CResourceManager* resources = CResourceManager::Get();
  if (!resources || resources->GetCurrentGroup().IsEmpty()) return;
  const CStr group = resources->GetCurrentGroup();
  resources->DeleteResourceGroup(group);
}

void CApplication::CreateModules() {
  for (const int32_t id : kModuleCreationOrder) InsertModule(m_AllModules, m_Factory.CreateModule(id));
  for (IModule* module : m_AllModules) {
    if (IsAlwaysOn(module->GetId())) module->Start();
  }
  for (size_t list = 0; list < std::size(m_FrameLists); ++list) {
    for (const int32_t id : kFrameListModules[list]) InsertModule(m_FrameLists[list], FindModule(id));
  }
}

void CApplication::StartWantedModules() {
  const IApplicationState* state = CurrentState();
  for (IModule* module : m_AllModules) {
    if (state->WantsModule(module->GetId())) module->Start();
  }
}

// From the back: modules stop in the reverse order of their start. A module the next state
// wants as well is started again by the switch.
void CApplication::StopUnusedModules() {
  for (auto* entry = m_AllModules.GetTail(); entry; entry = entry->m_pPrev) {
    if (!IsAlwaysOn(entry->m_pValue->GetId())) entry->m_pValue->Stop();
  }
}

void CApplication::DestroyModules() {
  for (CPtrList<IModule>& list : m_FrameLists) list.Clear();
  for (auto* entry = m_AllModules.GetTail(); entry; entry = entry->m_pPrev) {
    entry->m_pValue->Stop();
    delete entry->m_pValue;
  }
  m_AllModules.Clear();
}

}  // namespace Kestrom
