#pragma once

#include <cstdint>

#include "Framework/App/ksApplicationState.h"
#include "Framework/Script/ksExposedHandle.h"
#include "Fulcra/Core/CStr.h"

namespace Kestrom {

class CLuaClass;
class CScript;
class CResourceBase;
class CSaveInfo;

// The program's first state: it runs the start-up script, which queues the states that
// follow and configures the application, and finishes once its start delay has passed.
// The script is the first of the "Script" resources "UserStartup" and "AppStartup" whose
// file is there, else "DefaultStartup". It defines the class "Startup", whose instance may
// have the methods SetSequence, DoBinds, ConfigureApp, RunCommands, ShowReminder and
// ShowLogo, called in that order; meanwhile the state is the field "AppStart" of the
// table "system". Then the save is read again (its defaults written when there is none).
// A missing "DefaultStartup" is fatal, and so is an error in the script. Main thread only.
class CAS_Start : public IApplicationState {
 public:
  static constexpr float kStartDelay = 2.0f;  // seconds

  // The command line is kept as one text, each argument followed by a blank; nothing reads
  // it.
  CAS_Start(int argumentCount, const char* const* arguments);
  ~CAS_Start() override;

  void Enter() override;
  // Unloads the start-up script when this state loaded it.
  void Leave() override;
  void Reset() override;
  // Finishes the state once the start delay has run out.
  void PostUpdate(float dt) override;

  // The most states one start-up may queue: each request holds native memory until its turn.
  static constexpr int kMaxQueuedStates = 64;

  // Queues a state by id, with its argument, for the duration (0 or less: until it
  // finishes itself). Past kMaxQueuedStates requests of one start-up it is a script error.
  void AddAppState(int32_t id, const char* argument, float duration);
  // A negative delay is a script error and changes nothing.
  void SetStartDelay(float seconds);
  // Given by the application's Init.
  void SetSaveInfo(CSaveInfo* saveInfo) { m_pSaveInfo = saveInfo; }

  const CStr& GetCommandLine() const { return m_szCommandLine; }
  CSaveInfo* GetSaveInfo() const { return m_pSaveInfo; }

  static const CExposedClass& GetExposedClass();
  CExposedHandle& GetScriptHandle() { return m_ScriptHandle; }

 private:
  // Loads the "Script" resource of that name unless it is loaded; Leave unloads what this
  // state loaded.
  void LoadStartup(const char* name);
  void RunStartup(CScript* script);
  void RunProtocol() const;
  void LoadSave() const;

  CExposedHandle m_ScriptHandle;  // first, so that it goes last
  CStr m_szCommandLine;
  float m_fStartDelay = kStartDelay;
  float m_fRemainingDelay = kStartDelay;
  int m_nQueuedStates = 0;  // by this start-up's script
  CResourceBase* m_pLoadedResource = nullptr;
  CLuaClass* m_pScriptObject = nullptr;
  CSaveInfo* m_pSaveInfo = nullptr;
};

}  // namespace Kestrom
