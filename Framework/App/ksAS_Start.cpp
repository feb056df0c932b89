/*
 * The program's first state. Enter picks a start-up script, loads it if it is not already loaded,
 * and runs it on one time budget. It then exposes itself to Lua as "AppStart", calls whichever
 * protocol methods the script's instance defines, and loads the save. The script's AddAppState
 * calls post AE_ADD_STATE events, capped per Enter. PostUpdate counts down the start delay and
 * posts AE_STATE_FINISHED once the delay is spent. Leave removes the exposed field, deletes the
 * script object, and unloads the start-up only when Enter was the one that loaded it.
 */
#include "Framework/App/ksAS_Start.h"

#include "Framework/App/ksApplicationEvent.h"
#include "Framework/App/ksDataSaver.h"
#include "Framework/App/ksModule.h"
#include "Framework/App/ksSaveModule.h"
#include "Framework/Resources/ResourceTypes/ksResourceTexture.h"
#include "Framework/Resources/ksResourceBase.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Script/ksExposedClass.h"
#include "Framework/Script/ksLuaClass.h"
#include "Framework/Script/ksLuaFunctionInl.h"
#include "Framework/Script/ksLuaState.h"
#include "Framework/Script/ksScript.h"
#include "Framework/Script/ksScriptManager.h"
#include "Framework/Script/ksScriptTimeLimit.h"
#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Program/Engine.h"

namespace Kestrom {

namespace {

// The scripts a player or the application may bring, in the order they are preferred.
const char* const kOptionalStartups[] = {"UserStartup", "AppStartup"};
// If neither optional start-up qualifies, this one is used; LoadStartup stops the program fatally
// when it is not listed either.
const char* const kDefaultStartup = "DefaultStartup";
// These are called in this order, each only when the script's instance has that method.
const char* const kProtocol[] = {"SetSequence", "DoBinds", "ConfigureApp", "RunCommands", "ShowReminder", "ShowLogo"};

// This gives null when there is no resource manager or no script of that name.
CResourceBase* FindScriptResource(const char* name) {
  const CResourceManager* resources = CResourceManager::Get();
  return resources ? resources->GetResource("Script", name) : nullptr;
}

// The file is opened only to prove it exists, and is closed at once.
bool IsFileThere(const CStr& path) {
  SVFSFile* file = CVFS::Get()->Open(path.GetText(), EContentKind::Script);
  if (!file) return false;
  CVFS::Get()->Close(file);
  return true;
}

// The first optional start-up that is listed and whose file is there, else the default.
const char* ChooseStartup() {
  for (const char* name : kOptionalStartups) {
    const CResourceBase* resource = FindScriptResource(name);
    // A start-up that is listed but has no file falls through: a listed UserStartup without a file
    // and an AppStartup with one gives "AppStartup".
    if (resource && IsFileThere(resource->GetPath())) return name;
  }
  return kDefaultStartup;
}

}  // namespace

// Each argument is followed by a space, so "a" and "b" become "a b ".
CAS_Start::CAS_Start(int argumentCount, const char* const* arguments) {
  m_aWantedModules = {MODULE_ASSET, MODULE_DEBUG, MODULE_SCRIPT, MODULE_RENDER};
  for (int i = 0; i < argumentCount; ++i) {
    m_szCommandLine += arguments[i];
    m_szCommandLine += " ";
  }
}

// This covers a script object that Leave never deleted.
CAS_Start::~CAS_Start() { delete m_pScriptObject; }

// Built once, this lists the three methods Lua may call on the exposed object.
const CExposedClass& CAS_Start::GetExposedClass() {
  static const CExposedClass exposed("Kestrom::CAS_Start", DeleteExposed<CAS_Start>,
                                     {
                                         ExposedMethod("Reset", &CAS_Start::Reset),
                                         ExposedMethod("AddAppState", &CAS_Start::AddAppState),
                                         ExposedMethod("SetStartDelay", &CAS_Start::SetStartDelay),
                                     });
  return exposed;
}

void CAS_Start::Enter() {
  m_fRemainingDelay = m_fStartDelay;
  // The queue cap counts afresh on each Enter.
  m_nQueuedStates = 0;
  const char* name = ChooseStartup();
  LoadStartup(name);
  RunStartup(CScriptManager::Get()->GetScript(name));
  LoadSave();
}

// All the start-up's script code on one budget; a player who closes the window meanwhile ends
// it at the next check, and the program then quits.
void CAS_Start::RunStartup(CScript* script) {
  // The budget object lives until RunStartup returns, so the script's run and every protocol call
  // share it.
  const CScriptStartupTime time([] { return !EnginePumpMessages(); });
  script->Run(true);
  m_pScriptObject = new CLuaClass(script);
  // The field is exposed before the protocol runs, so the protocol's methods can reach
  // system.AppStart.
  SetExposedField("AppStart", *this);
  RunProtocol();
}

void CAS_Start::LoadStartup(const char* name) {
  CResourceBase* resource = FindScriptResource(name);
  if (!resource) FATAL("Start-up script \"%s\" not found.", name);
  // A start-up that was already loaded is not recorded, so Leave leaves it loaded.
  if (resource->IsLoaded()) return;
  resource->Load();
  m_pLoadedResource = resource;
}

void CAS_Start::RunProtocol() const {
  const LuaRef& instance = m_pScriptObject->GetInstance();
  for (const char* method : kProtocol) {
    if (HasLuaMethod(instance, method)) CallLuaMethod(instance, method);
  }
}

// The save module's save, with the texture "PspSaveBackground" as its background when it is
// listed; the initer's defaults, written at once, when there is no save.
void CAS_Start::LoadSave() const {
  CDataSaver* saver = GetRunningDataSaver();
  if (!saver) return;
  // The background is optional; without the texture the saver keeps its own.
  if (const CResourceTexture* background = GetTextureResource(CResourceManager::Get(), "PspSaveBackground")) {
    saver->SetSaveBackground(background->GetTexture());
  }
  LoadSaveOrWriteDefaults(*saver);
}

void CAS_Start::Leave() {
  ClearExposedField("AppStart");
  delete m_pScriptObject;
  m_pScriptObject = nullptr;
  if (m_pLoadedResource) m_pLoadedResource->Unload();
  m_pLoadedResource = nullptr;
}

void CAS_Start::SetStartDelay(float seconds) {
  // The delay changes only when IsScriptTime accepts the call with this value.
  if (IsScriptTime("SetStartDelay", seconds)) m_fStartDelay = seconds;
}

void CAS_Start::Reset() { m_fRemainingDelay = m_fStartDelay; }

// Once the delay reaches zero, the event is posted on every later PostUpdate. With a delay of 0
// that starts at the first frame.
void CAS_Start::PostUpdate(float dt) {
  m_fRemainingDelay -= dt;
  if (m_fRemainingDelay <= 0.0f) PostEvent(CApplicationEvent(AE_STATE_FINISHED));
}

void CAS_Start::AddAppState(int32_t id, const char* argument, float duration) {
  // The counter rises even on rejected calls, so the (kMaxQueuedStates + 1)th call and every one
  // after it is reported and dropped.
  if (++m_nQueuedStates > kMaxQueuedStates) {
    ReportBadScriptArgument("AddAppState: more than %d states queued by one start-up", kMaxQueuedStates);
    return;
  }
  CApplicationEvent event(AE_ADD_STATE);
  event.m_nTargetState = id;
  event.SetArgument(argument);
  event.m_fDuration = duration;
  PostEvent(event);
}

}  // namespace Kestrom
