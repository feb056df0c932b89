#pragma once

// The bubbles' tests: the demo content with the bubbles' pictures, a fixture font as Font
// "default" whose glyphs all advance 60 with no overhang (line height 80), so sizes come
// out as exact numbers, the game's dictionary in the context, the menu camera at 4:3, a
// 1024 x 768 window and a scene with the groups "HUD" and "GUILevel2".

#include <string>
#include <vector>

#include "Framework/Resources/ksXmlDictionary.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Src/Game/PN_Context.h"
#include "Tests/Framework/Scene/SceneFrame.h"
#include "Tests/Gui/GuiLayouts.h"
#include "Tools/ContentBuilder/Writers/FontWriter.h"

inline SFontFile MeasureFont() {
  SFontFile file;
  file.nVersion = SFontFile::kVersionFloats;
  file.nLineHeight = 80;
  for (uint32_t code = 32; code < 127; ++code) file.glyphs.push_back({code, 0, 0, 60, 80, 0, 0, 60});
  file.nPageWidth = 8;
  file.nPageHeight = 8;
  file.coverage.assign(32, 0xFF);
  return file;
}

class CBubbleFixture {
 public:
  static constexpr float kFontSize = 80.0f;

  CBubbleFixture() : m_nSavedWidth(g_Display.m_nClientWidth), m_nSavedHeight(g_Display.m_nClientHeight) {
    g_Display.m_nClientWidth = 1024;
    g_Display.m_nClientHeight = 768;
    m_Camera.m_Camera.SetProjection(PROJECTION_STANDARD, 3.14159265f / 4, 1.0f);
    m_Layouts.m_Folder.Add("Fonts/Measure.fnt", WriteFNT(MeasureFont()));
    Kestrom::CResourceManager::SetGlobal(&m_Layouts.m_Resources.Manager());
    for (const char* name : {"textbubble_corner", "textbubble_edge", "textbubble_fill", "textbubble_star"}) {
      m_Layouts.m_Resources.Create((std::string("<TextureJpt Name='") + name + "' FileName='" + name + "'/>").c_str());
    }
    m_Layouts.m_Resources.Create("<Font Name='default' FileName='Measure'/>");
    m_Dictionary.Load("App/Configs/GameDictionary.xml");
    Pannato::CContext::Create();
    Pannato::CContext::Get()->m_pDictionary = &m_Dictionary;
    m_Scene.AddGroupAfter("HUD", "Default");
    m_Scene.AddGroupAfter("GUILevel2", "HUD");
  }
  ~CBubbleFixture() {
    delete Pannato::CContext::Get();
    Kestrom::CResourceManager::SetGlobal(nullptr);
    SetCurrentCamera(nullptr);
    g_Display.m_nClientWidth = m_nSavedWidth;
    g_Display.m_nClientHeight = m_nSavedHeight;
  }
  CBubbleFixture(const CBubbleFixture&) = delete;
  CBubbleFixture& operator=(const CBubbleFixture&) = delete;

  int m_nSavedWidth;
  int m_nSavedHeight;
  CGuiLayouts m_Layouts;
  Kestrom::CXmlDictionary m_Dictionary;
  CMenuCamera m_Camera;
  Kestrom::CSceneManager m_Scene;  // goes first, with the bubbles given to it
};
