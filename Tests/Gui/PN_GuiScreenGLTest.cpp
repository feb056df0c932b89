#include "Src/Gui/PN_GuiScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"
#include "Tests/Framework/Scene/SceneFrame.h"
#include "Tests/Gui/GuiDocuments.h"
#include "Tests/Gui/MenuProgram.h"
#include "Tools/ContentBuilder/Writers/DemoTextures.h"

using namespace Pannato;

namespace {

// A hidden checker to tile the background with and a white title in the "default" font.
SLayoutFile BackLayout() {
  SLayoutFile file;
  file.resources = {CheckerTexture(), {"Font", "default", "default", {}}};
  SLayoutObjectRecord tile = LayoutObject("Sprite2D", "BackgroundTile", "Texture", "Checker");
  tile.visible = false;
  SLayoutObjectRecord title = LayoutObject("Text", "title", "Font", "default");
  title.text = "Title";
  title.fontSize = 60;
  file.objects = {tile, title};
  return file;
}

// The document "Doc" over the layout "Back", both given, in loose or packed content: the
// screen shown and its frame under a 4:3 menu camera in the 1024 x 768 window.
struct SScreenScene {
  SScreenScene(bool packed, const SLayoutFile& layout, const char* document)
      : docs(packed, {LayoutFile("Back", layout), DocumentFile("Doc", document)}) {
    camera.m_Camera.SetProjection(PROJECTION_STANDARD, 0.785398f, 1.0f);
    docs.m_Layouts.Load("Back");
    screen = &docs.Load("Doc");
    screen->Show(true);
  }
  CBackBufferPixels Frame() { return DrawSceneFrame(docs.m_Scene); }

  CMenuCamera camera;
  CGuiDocuments docs;
  CGuiScreen* screen;
};

std::string PackedOrLoose(bool packed) { return packed ? "packed" : "loose"; }

int ScreenBrightness(uint32_t c) { return int((c >> 16) & 0xFF) + int((c >> 8) & 0xFF) + int(c & 0xFF); }

}  // namespace

TEST(GuiScreenGL, TheBackgroundTilesTenTimesAHeightAndDrifts) {
  RunRenderEngine([] {
    for (bool packed : {false, true}) {
      SCOPED_TRACE(PackedOrLoose(packed));
      SScreenScene s(packed, BackLayout(), "<Screen Layout='Back' BackgroundTile='BackgroundTile'/>");
      // Eight squares to a tile of 76.8 pixels: sample the middles of squares.
      const CBackBufferPixels before = s.Frame();
      const int x = 33, y = 24, tile = 384;  // five tiles
      EXPECT_COLOR(before.At(x, y), before.At(x + tile, y));
      EXPECT_COLOR(before.At(x, y), before.At(x, y + tile));
      EXPECT_NE(before.At(x, y) & 0xFFFFFF, before.At(x + 10, y) & 0xFFFFFF);  // the next square
      // A phase of 0.02 moves the pattern 1.5 pixels left (and up): the pixel just left of a
      // square's right border takes the next square's colour.
      for (int i = 0; i < 4; ++i) s.screen->Update(0.01f);
      const CBackBufferPixels after = s.Frame();
      EXPECT_COLOR(after.At(37, y), before.At(40, y));
      EXPECT_NE(after.At(37, y) & 0xFFFFFF, before.At(37, y) & 0xFFFFFF);
    }
  });
}

TEST(GuiScreenGL, ALabelsGlyphsShowAtItsObject) {
  RunRenderEngine([] {
    for (bool packed : {false, true}) {
      SCOPED_TRACE(PackedOrLoose(packed));
      SScreenScene s(packed, BackLayout(),
                     "<Screen Layout='Back'><GuiItem Name='L' Type='Label' Object='title'/></Screen>");
      const CBackBufferPixels pixels = s.Frame();
      int lit = 0;
      for (int y = 354; y < 414; y += 2) {
        for (int x = 432; x < 592; x += 2) lit += ScreenBrightness(pixels.At(x, y)) > 300;
      }
      EXPECT_GT(lit, 20);
      EXPECT_EQ(pixels.At(40, 40) & 0xFFFFFF, 0u);
    }
  });
}

TEST(GuiScreenGL, AGlowingSpriteIsBrighter) {
  RunRenderEngine([] {
    SScreenScene s(false, SLayoutFile(), "<Screen Layout='Back'/>");  // nothing of its own
    Kestrom::SLayoutObject picture(Kestrom::SLayoutObject::kSprite);
    picture.m_fWidth = picture.m_fHeight = 0.5f;
    picture.m_nColor = 0x80404040;  // a dim grey, opaque
    auto* glow = new CSpriteObjectGlowNode("glow", &picture);
    s.docs.m_Scene.AddNode(glow, "Default");
    const int plain = ScreenBrightness(s.Frame().At2D(2048, 2048));
    glow->m_bGlowing = true;
    glow->UpdateGlow(0.0f);  // phase 0: full intensity
    const int glowing = ScreenBrightness(s.Frame().At2D(2048, 2048));
    EXPECT_GT(plain, 0);
    EXPECT_GT(glowing, plain + 60);
  });
}

TEST(GuiScreenGL, AButtonDrawsOverTheLayoutWhichDrawsOverTheBackground) {
  RunRenderEngine([] {
    // A green-tinted checker panel one unit square under a button of 0.6 x 0.15.
    SLayoutFile file;
    file.resources = {CheckerTexture()};
    SLayoutObjectRecord tile = LayoutObject("Sprite2D", "BackgroundTile", "Texture", "Checker");
    tile.visible = false;
    SLayoutObjectRecord panel = LayoutObject("Sprite2D", "panel", "Texture", "Checker");
    panel.width = panel.height = 1.0f;
    panel.red = panel.blue = 0;
    SLayoutObjectRecord place = LayoutObject("Dummy", "place");
    place.width = 0.6f, place.height = 0.15f;
    file.objects = {tile, panel, place};
    for (bool packed : {false, true}) {
      SCOPED_TRACE(PackedOrLoose(packed));
      SScreenScene s(packed, file,
                     "<Screen Layout='Back' BackgroundTile='BackgroundTile'>"
                     "<GuiItem Name='B' Type='Button' Object='place' UseButtonNode='True'/></Screen>");
      const CBackBufferPixels pixels = s.Frame();
      const uint32_t kIdleFill = Rgb(SButtonColours::kIdle);
      const uint32_t button = pixels.At2D(2048, 2048);
      for (int shift = 0; shift < 24; shift += 8) {
        EXPECT_NEAR(int((button >> shift) & 0xFF), int((kIdleFill >> shift) & 0xFF), 4) << shift;
      }
      // 0.39 units below the centre: the panel alone; 0.78 units: the background.
      const uint32_t panelPixel = pixels.At2D(2048, 2148), background = pixels.At2D(2048, 2248);
      EXPECT_EQ(panelPixel & 0xFF00FF, 0u);
      EXPECT_GT(panelPixel & 0xFF00, 0u);
      EXPECT_GT(background & 0xFF0000, 0u);
    }
  });
}
