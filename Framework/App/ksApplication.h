#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "Framework/App/ksAppEventHandler.h"
#include "Framework/App/ksApplicationEvent.h"
#include "Fulcra/Core/CPtrList.h"
#include "Fulcra/Core/CStr.h"

namespace Kestrom {

class CAS_DebugMenu;
class CAppConfig;
class CAppStateConfig;
class CBaseDataIniter;
class CBaseLoading;
class CEventManager;
class CSaveInfo;
class CXmlDictionary;
class IApplicationState;
class IFrameworkFactory;
class IModule;
struct SContentRoots;

// The longest time step a frame plays.
inline constexpr float kMaxFrameStep = 0.1f;

// The frame loop's time step from the frame timer's: none for a negative step, and at most
// kMaxFrameStep, so that a long frame (loading, a window move) does not advance the game by
// more.
float LimitFrameStep(float step);

// The program's application: it owns the application states and the queue of states to
// run, the modules and their per-frame lists, the event manager, the system dictionary, the
// application configuration and the save information. Run is the frame loop; OnEvent is
// where states ask for changes, and the current state changes only at the end of a frame.
// Main thread only; during a state's Enter its loading screen draws on a thread of its own.
class CApplication : public CAppEventHandler<CApplicationEvent> {
 public:
  // Starts the engine, moves the working directory to the program's folder and sets the
  // file system up over the content roots; registers "Start" (the current state), "Exit"
  // and "DebugMenu".
  CApplication(const SContentRoots& roots, IFrameworkFactory& factory);
  // Leaves the current state, deletes the states and the modules, ends the engine and closes
  // the file system.
  ~CApplication() override;
  CApplication(const CApplication&) = delete;
  CApplication& operator=(const CApplication&) = delete;

  // Takes the state over and lists it in "DebugMenu"; the loading screen (may be null) stays
  // the caller's. Ids count the registrations from 0; a null name is stored as "(null)".
  int32_t RegisterState(const char* name, IApplicationState* state, CBaseLoading* loading);
  // Takes the initer over; replaces (and deletes) save information made before.
  void CreateSaveInfo(const char* title, const char* secondTitle, CBaseDataIniter* dataIniter);
  // Creates and starts the modules, sets the save up from the save information and loads it
  // (writing the defaults when there is none), calls the save-read callback, then enters
  // "Start" (without PreEnter or a loading screen).
  void Init();
  // Called by Init once the save is read, before "Start" enters and its start-up script shows
  // the splash: where the program takes what the save says of the screen, so that its window
  // opens as the save asks. None by default.
  void SetSaveReadCallback(void (*callback)()) { m_pfnSaveRead = callback; }
  // Frames until the quit message arrives.
  void Run();
  // AE_CHANGE_STATE and AE_ADD_STATE for a state that is not registered are reported and
  // change nothing.
  void OnEvent(const CApplicationEvent& event) override;

  // Null for an id that is not registered.
  const char* GetStateName(int32_t id) const;
  // The state being run: "Start" from the construction on.
  IApplicationState* CurrentState() const { return m_Current.m_pEntry->m_pState.get(); }
  CAppConfig* GetConfig() const { return m_pConfig.get(); }
  CAS_DebugMenu* GetDebugMenu() const { return m_pDebugMenu; }
  CEventManager* GetEventManager() const { return m_pEventManager.get(); }
  CXmlDictionary* GetDictionary() const { return m_pDictionary.get(); }
  // Null until CreateSaveInfo.
  const CSaveInfo* GetSaveInfo() const { return m_pSaveInfo.get(); }

 private:
  struct SRegisteredState {
    int32_t m_nId;
    CStr m_szName;
    std::unique_ptr<IApplicationState> m_pState;
    CBaseLoading* m_pLoading;
  };

  // A state to run, as queued, pending and current.
  struct SStateRequest {
    int32_t m_nId = -1;
    SRegisteredState* m_pEntry = nullptr;
    CStr m_szArgument;
    const CAppStateConfig* m_pConfig = nullptr;
    float m_fDuration = -1.0f;  // seconds; 0 or less: until the state finishes itself
  };

  SRegisteredState* FindState(int32_t id) const;
  // Each state's id as the field of its name in the scripts' table "system".
  void ExposeStateIds() const;
  IModule* FindModule(int32_t id) const;
  void PrepareSave() const;

  void Update(float dt);
  void RenderFrame();
  void WaitForFrameEnd(float frameStart) const;

  // False, reported, for a state that is not registered.
  bool QueueRequest(const CApplicationEvent& event, bool ahead);
  void FinishState();
  void QueueExit();

  void SwitchState();
  void EnterCurrentState();
  // "<name>_Group", the scene layer of the current state.
  CStr StateLayerName() const;
  void LeaveState();

  void CreateModules();
  void StartWantedModules();
  void StopUnusedModules();
  void DestroyModules();

  IFrameworkFactory& m_Factory;
  std::unique_ptr<CAppConfig> m_pConfig;
  std::vector<std::unique_ptr<SRegisteredState>> m_States;
  SStateRequest m_Current;
  SStateRequest m_Pending;  // id -1 while no switch is pending
  std::deque<SStateRequest> m_Queue;
  int32_t m_nExitStateId;
  CAS_DebugMenu* m_pDebugMenu;  // one of the states, which lists every registered one
  float m_fStateTimer = 0.0f;
  CPtrList<IModule> m_AllModules;  // by ascending id
  CPtrList<IModule> m_FrameLists[3];
  float m_fFrameTimeLimit = -1.0f;
  std::unique_ptr<CEventManager> m_pEventManager;
  std::unique_ptr<CXmlDictionary> m_pDictionary;
  std::unique_ptr<CSaveInfo> m_pSaveInfo;
  void (*m_pfnSaveRead)() = nullptr;
};

}  // namespace Kestrom
