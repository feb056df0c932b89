#pragma once

// The HUD nodes' tests: the demo content with the game's resource list (the HUD layout and
// the opening sign among it), the context with a sound player whose sounds record what
// they are asked and an effect player that records where it plays, a stepped frame timer,
// the menu camera at 4:3 and a scene with the group "HUD".

#include <string>
#include <vector>

#include "Framework/Scene/ksSceneManager.h"
#include "Fulcra/Program/CFrameTimer.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_EffectPlayerInterface.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Tests/Framework/Scene/SceneFrame.h"
#include "Tests/Game/SoundPlayerKit.h"
#include "Tests/Gui/GuiLayouts.h"

class CRecordingEffectPlayer : public Pannato::IEffectPlayer {
 public:
  struct SPlayed {
    int32_t instance;
    Vector4 position;
  };
  void PlayAt(int32_t instance, const Vector4& position) override { m_aPlayed.push_back({instance, position}); }
  std::vector<SPlayed> m_aPlayed;
};

class CHudFixture {
 public:
  CHudFixture() {
    m_Camera.m_Camera.SetProjection(PROJECTION_STANDARD, 3.14159265f / 4, 1.0f);
    Kestrom::CResourceManager::SetGlobal(&m_Layouts.m_Resources.Manager());
    m_Layouts.m_Resources.LoadList("App/Configs/Pannato_Resources.xml");
    g_pFrameTimer = &m_Timer;
    m_Timer.Set(0, 0);
    for (int32_t id : {46, 44, 47}) m_Sounds.Set(id, &m_aSounds[id]);
    m_SoundPlayer.Init("Music/", true, m_Sounds);
    Pannato::CContext::Create();
    Pannato::CContext::Get()->m_pSoundPlayer = &m_SoundPlayer;
    Pannato::CContext::Get()->m_pEffectPlayer = &m_Effects;
    m_Scene.AddGroupAfter("HUD", "Default");
  }
  ~CHudFixture() {
    delete Pannato::CContext::Get();
    Kestrom::CResourceManager::SetGlobal(nullptr);
    SetCurrentCamera(nullptr);
    g_pFrameTimer = nullptr;
  }
  CHudFixture(const CHudFixture&) = delete;
  CHudFixture& operator=(const CHudFixture&) = delete;

  // The node created and given to the group "HUD".
  template <typename Node>
  Node* Add(Node* node) {
    node->Create();
    m_Scene.AddNode(node, "HUD");
    return node;
  }

  // How often the game sound of that id started.
  int Plays(int32_t id) {
    int count = 0;
    for (const std::string& call : m_aSounds[id].m_Log) count += call == "Play";
    return count;
  }

  CGuiLayouts m_Layouts;
  CMenuCamera m_Camera;
  CFrameTimer m_Timer;
  CRecordingSound m_aSounds[48];
  CSoundTable m_Sounds;
  Pannato::CSoundPlayer m_SoundPlayer;
  CRecordingEffectPlayer m_Effects;
  Kestrom::CSceneManager m_Scene;  // goes first, with the nodes given to it
};
