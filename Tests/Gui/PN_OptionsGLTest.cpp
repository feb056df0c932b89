/*
 * Drives the COptions screen over a small hand-built layout. SOptionsScreen registers the layout
 * and screen document with CMenuScreenKit and starts it. It enables a save whose first profile
 * starts at full music and sound volume, then loads, shows and reads settings into the screen.
 * Tests press items through HandleEvent and move the pointer over the bars with Frame, which sets
 * g_PointerPosition and the held button and then runs one Update. They check that dragging sets
 * volumes with snapped ends, that only Ok writes dragged volumes, and that the full-screen tick is
 * saved at once.
 */
#include "Src/Gui/PN_Options.h"

#include <gtest/gtest.h>

#include <string>

#include "Framework/App/ksEventArgs.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ksSceneNode.h"
#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_LayoutSpace.h"
#include "Src/Game/PN_PlayedProfile.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"
#include "Support/RenderEngine.h"
#include "Tests/Gui/MenuScreenKit.h"

using namespace Pannato;
using Kestrom::SLayoutObject;

namespace {

// Every object shares this centre and width, so a bar spans x from -0.3 to 0.7, and a share s lies
// at x = -0.3 + s.
const float kBarX = 0.2f, kBarWidth = 1.0f;

SLayoutObjectRecord Placed(const char* type, const char* name, float y, bool visible) {
  // Only types starting with 'S' (Sprite2D) get the Bar texture; Dummy objects carry no resource.
  SLayoutObjectRecord object = *type == 'S' ? LayoutObject(type, name, "Texture", "Bar") : LayoutObject(type, name);
  object.x = kBarX, object.y = y, object.width = kBarWidth, object.height = 0.1f, object.visible = visible;
  return object;
}

// Two bars drawn by their nodes with the knob they share, the tick and the buttons' places.
SLayoutFile OptionsLayout() {
  SLayoutFile file;
  file.resources = {{"Texture", "Bar", "DemoChecker", {}}};
  // Rows pair up by y: tick and fullscreen at 0.6, Slider1 and music at 0.3, Slider2 and sound at
  // -0.1. The sliders and knob start hidden, and the knob starts at y 0, so the tests see the
  // screen show and move them.
  file.objects = {Placed("Sprite2D", "root/buttons/tick", 0.6f, true),
                  Placed("Sprite2D", "root/background/Slider1", 0.3f, false),
                  Placed("Sprite2D", "root/background/Slider2", -0.1f, false),
                  Placed("Dummy", "root/buttons/fullscreen", 0.6f, true),
                  Placed("Dummy", "root/buttons/music", 0.3f, true),
                  Placed("Dummy", "root/buttons/sound", -0.1f, true),
                  Placed("Dummy", "root/buttons/ok", -0.8f, true),
                  Placed("Sprite2D", "root/background/Knob", 0.0f, false)};
  return file;
}

// Binds item names to layout objects; these names are what Press looks up through GetItemId.
const char* const kDocument =
    "<Screen Layout='Options'><GuiItem Name='ButtonOk' Type='Button' Object='root/buttons/ok'/>"
    "<GuiItem Name='fullscreen' Type='Button' Object='root/buttons/fullscreen'/>"
    "<GuiItem Name='music' Type='Button' Object='root/buttons/music'/>"
    "<GuiItem Name='sound' Type='Button' Object='root/buttons/sound'/></Screen>";

struct SOptionsScreen {
  SOptionsScreen() {
    kit.AddScreen("Options", OptionsLayout(), kDocument);
    kit.Start();
    save = &kit.EnableSave();
    // Both volumes are full before the screen reads them, so the music bar opens shown.
    profile().m_fMusicVolume = profile().m_fSoundVolume = 1.0f;
    screen = std::make_unique<COptions>();
    screen->Load("Options", "Options");
    screen->Show(true);
    // Runs after Show and takes the save's values onto the bars and tick; the last full-screen
    // test relies on this.
    screen->ReadSettings();
  }
  // Releases the screen before the kit it was loaded through.
  ~SOptionsScreen() { screen.reset(); }

  SProfile& profile() { return save->m_aProfiles[0]; }
  void Press(const char* item) {
    Kestrom::CIntEventArgs args(screen->GetScreen()->GetItemId(item));
    // Hands the screen a pressed event carrying the item's id, with target 0, mask 0 and sender
    // -1.
    screen->HandleEvent({0, 0, -1, GUI_EVENT_PRESSED, &args});
  }
  // The pointer at that share of the bars, the button held or not.
  void Frame(float share, bool held) {
    // Example: share 0.5 gives x = 0.2 - 0.5 + 0.5 = 0.2, the bar's centre. y stays 0 even for the
    // bar at 0.3, so only x is relied on while dragging.
    g_PointerPosition = {kBarX - kBarWidth / 2 + share * kBarWidth, 0, 0, 0};
    screen->SetButtonHeld(held);
    screen->Update(0.0f);
  }
  bool Shown(const Kestrom::ISceneNode& node) const { return (node.m_nFlags & Kestrom::SCENE_NODE_SHOWN) != 0; }

  CMenuScreenKit kit;
  SSaveData* save = nullptr;
  std::unique_ptr<COptions> screen;
};

}  // namespace

TEST(OptionsGL, DraggingTheMusicBarSetsTheVolumeWithTheEndsSnapped) {
  RunRenderEngine([] {
    SOptionsScreen s;
    EXPECT_TRUE(s.Shown(*s.screen->GetMusicSlider()));
    s.Press("music");
    // Shares 0.08 and 0.96 lie near the ends and snap to 0 and 1; 0.5 maps straight to 0.5.
    const struct { float share, volume; } cases[] = {{0.08f, 0.0f}, {0.96f, 1.0f}, {0.5f, 0.5f}};
    for (const auto& c : cases) {
      s.Frame(c.share, true);
      EXPECT_NEAR(s.profile().m_fMusicVolume, c.volume, 1e-5f) << c.share;
      // The filled bar is hidden at volume 0 and shown above it.
      EXPECT_EQ(s.Shown(*s.screen->GetMusicSlider()), c.volume > 0.0f) << c.share;
      // The knob stays at the bar's filled end, even when it is empty.
      ASSERT_NE(s.screen->GetMusicKnob(), nullptr);
      EXPECT_TRUE(s.Shown(*s.screen->GetMusicKnob())) << c.share;
      EXPECT_NEAR(s.screen->GetMusicKnob()->GetPosition().x, kBarX - kBarWidth / 2 + c.volume * kBarWidth, 1e-5f)
          << c.share;
      EXPECT_NEAR(s.screen->GetMusicKnob()->GetPosition().y, 0.3f, 1e-5f);
    }
    // The fill is not drawn by scaling the slider node: its x scale stays 1 after a 0.5 volume.
    EXPECT_NEAR(s.screen->GetMusicSlider()->m_Scale.x, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(s.profile().m_fSoundVolume, 1.0f) << "the other bar stays";
    // Let go outside the bar: the volume stays where the drag left it.
    s.Frame(3.0f, false);
    s.Frame(0.2f, true);
    EXPECT_NEAR(s.profile().m_fMusicVolume, 0.5f, 1e-5f);
  });
}

TEST(OptionsGL, OnlyOkWritesTheDraggedVolumes) {
  RunRenderEngine([] {
    SOptionsScreen s;
    // Writes a save first so there is a file to compare against.
    WriteSave();
    const std::string before = s.kit.SaveFileBytes();
    ASSERT_FALSE(before.empty());
    s.Press("sound");
    s.Frame(0.5f, true);
    EXPECT_NEAR(s.profile().m_fSoundVolume, 0.5f, 1e-5f);
    // Dragging only changes the profile in memory.
    EXPECT_EQ(s.kit.SaveFileBytes(), before) << "dragged, not written";
    s.Press("ButtonOk");
    EXPECT_TRUE(s.screen->IsOkPressed());
    EXPECT_FALSE(s.screen->IsVisible());
    EXPECT_FALSE(s.Shown(*s.screen->GetSoundSlider()));
    // Ok writes the save, hides the screen and hides its sound bar.
    EXPECT_NE(s.kit.SaveFileBytes(), before);
    s.screen->ReadSettings();
    // ReadSettings clears the Ok flag, so a reopened screen starts unpressed.
    EXPECT_FALSE(s.screen->IsOkPressed());
  });
}

TEST(OptionsGL, FullScreenFlipsTheTickAndIsSavedAtOnce) {
  RunRenderEngine([] {
    SOptionsScreen s;
    const SLayoutObject& tick = *s.screen->GetScreen()->GetLayoutData()->Find("root/buttons/tick");
    EXPECT_FALSE(tick.m_bVisible) << "read from the save";
    for (bool fullScreen : {true, false}) {
      s.Press("fullscreen");
      // An update with the button up follows each press before the tick is checked.
      s.Frame(0.0f, false);
      EXPECT_EQ(tick.m_bVisible, fullScreen);
      EXPECT_EQ(s.save->m_bFullscreen, fullScreen);
      const std::string written = s.kit.SaveFileBytes();
      ASSERT_GT(written.size(), 8u);
      // The flag is stored as one byte, 1 or 0, at offset 8 of the save file.
      EXPECT_EQ(written[8], char(fullScreen)) << "byte 8 of the file";
    }
    // Setting the save directly and reading again shows that the tick follows the save, not only
    // presses.
    s.save->m_bFullscreen = 1;
    s.screen->ReadSettings();
    EXPECT_TRUE(tick.m_bVisible);
  });
}
