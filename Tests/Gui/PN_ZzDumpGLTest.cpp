/*
 * Renders the menu's panels and two comics into image files in a fixed folder, with no assertions.
 * Each panel is loaded, shown, advanced by one Update, captured by Dump and hidden before the
 * next. The comics are captured after a first Update, again after a long one, and for a second
 * comic.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "Src/Gui/PN_Achievements.h"
#include "Src/Gui/PN_Comics.h"
#include "Src/Gui/PN_Credits.h"
#include "Src/Gui/PN_Help.h"
#include "Src/Gui/PN_LanguageSelection.h"
#include "Src/Gui/PN_LevelSelection.h"
#include "Src/Gui/PN_Options.h"
#include "Tests/Framework/Scene/SceneFrame.h"
#include "Tests/Gui/MenuScreenKit.h"
using namespace Pannato;
// Renders the scene once and reads back a 1024 by 768 back buffer. It writes a binary PPM: the P6
// header, then three bytes per pixel row by row, with red, green and blue from bits 16 to 23, 8 to
// 15 and 0 to 7.
static void Dump(Kestrom::CSceneManager& scene, const char* name) {
  RenderBegin(); ClearScreen(); GetCurrentCamera()->Apply(); scene.Render();
  CBackBufferPixels p; RenderEnd();
  FILE* f = fopen((std::string("/tmp/w38/") + name + ".ppm").c_str(), "wb");
  fprintf(f, "P6 1024 768 255\n");
  for (int y = 0; y < 768; ++y) for (int x = 0; x < 1024; ++x) { uint32_t c = p.At(x, y); unsigned char b[3] = {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)}; fwrite(b, 1, 3, f); }
  fclose(f);
}
TEST(ZzDump, Screens) {
  RunRenderEngine([] {
    CMenuScreenKit kit; kit.Start();
    TestSupport::LoadResourceList(kit.Resources(), "App/Configs/Menu_Resources.xml");
    for (const char* g : {"LanguageSelection", "LevelSelection", "Options", "Achievements", "Help", "Credits"}) kit.Scene().AddGroupBefore(g, "SystemInfo");
    kit.m_pDictionary->Load("App/Configs/GameDictionary.xml");
    // Profile values the panels read as they refresh and show: reached level, music volume and
    // avatar.
    kit.m_Profile.m_nReachedLevel = 20; kit.m_Profile.m_fMusicVolume = 0.5f; kit.m_Profile.m_nAvatar = 2;
    CMenuCamera camera;
    CLevelSelection l; l.Load("LevelSelection", "LevelSelection"); l.Refresh(); l.Show(true); l.Update(0.1f); Dump(kit.Scene(), "levels"); l.Show(false);
    COptions o; o.Load("Options", "Options"); o.Show(true); o.ReadSettings(); o.Update(0.1f); Dump(kit.Scene(), "options"); o.Show(false);
    CAchievements a; a.Load(); a.RefreshProgress(); a.Show(true); a.Update(0.1f); Dump(kit.Scene(), "achievements"); a.Show(false);
    CHelp h; h.Load("Help", "Help"); h.Show(true); h.Update(0.1f); Dump(kit.Scene(), "help"); h.Show(false);
    CCredits c; c.Load("Credits", "Credits"); c.Show(true); c.Update(0.5f); Dump(kit.Scene(), "credits"); c.Show(false);
    CLanguageSelection s; s.Load("LanguageSelection", "LanguageSelection"); s.Show(true); s.Update(0.1f); Dump(kit.Scene(), "language"); s.Show(false);
    CComics m; m.CreateNode(); m.Load(0); m.Play(); m.Update(0.1f); Dump(kit.Scene(), "comic0");
    // A further 12 s Update moves comic 0 on for a second capture, before comic 5 is loaded and
    // played.
    m.Update(12.0f); Dump(kit.Scene(), "comic0b");
    m.Load(5); m.Play(); m.Update(0.1f); Dump(kit.Scene(), "comic5");
  });
}
