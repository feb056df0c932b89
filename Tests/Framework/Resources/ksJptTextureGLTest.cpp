/*
 * Renders a JPT texture through the engine and reads the back buffer to check colour, blending and
 * orientation. The file is written and mounted before RunRenderEngine. Inside it, a manager and
 * decoder live for the lambda, and the background and the textured square are drawn as two
 * batches.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Framework/Resources/ksJpegDecoder.h"
#include "Framework/Resources/ksJptTexture.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Render/CTriangle2D.h"
#include "Fulcra/Render/RenderStates.h"
#include "Support/PixelColours.h"
#include "Support/JpegPictures.h"
#include "Support/RenderEngine.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/JptWriter.h"

namespace {}  // namespace

// The picture's top half is opaque red, its bottom half transparent green; drawn over blue
// with v = 1 at the top of the screen, the red stands upright above the background.
TEST(JptTextureGL, OpaqueTexelsShowTheirColourAndTransparentOnesTheBackgroundUpright) {
  CVfsFolder folder;
  folder.Add("Textures/half.jpt", WriteJPT(SplitPicture(16, 32, 16, {255, 0, 0, 255}, {0, 255, 0, 0}), kExactQuality));
  folder.Mount(false);
  RunRenderEngine([] {
    CTextureManager manager("");
    g_pTextureManager = &manager;
    CJpegDecoder decoder;
    {
      Kestrom::CJptTexture texture("Textures\\half.jpt", &decoder);
      ASSERT_TRUE(RenderBegin());
      TriBatch2D_Begin(nullptr);
      TriBatch2D_AddQuadFlat(0, 0, 128, 128, {1792, 1792}, {1792, 2304}, {2304, 2304}, {2304, 1792});
      TriBatch2D_End();
      TriBatch2D_Begin(texture.GetTexture());
      const float kCorners[6][4] = {{1792, 1792, 0, 1}, {2304, 1792, 1, 1}, {2304, 2304, 1, 0},
                                    {1792, 1792, 0, 1}, {2304, 2304, 1, 0}, {1792, 2304, 0, 0}};
      // The rows store x and y first, but the call takes u and v before x and y.
      for (const auto& c : kCorners) TriBatch2D_AddVertexUV(128, c[2], c[3], c[0], c[1]);
      // Blending is on only while the textured batch ends, so the background quad is drawn
      // unblended and any later drawing finds blending off again.
      BlendOn();
      BlendAlpha();
      TriBatch2D_End();
      BlendOff();
      const CBackBufferPixels pixels;
      RenderEnd();
      EXPECT_PRED2(SameRgb, pixels.At2D(2048, 1850), 0xFF0000u);
      // Rows 1850 and 2250 fall in the square's upper and lower halves. The lower half's texels
      // have alpha 0, so the blue beneath shows through.
      EXPECT_PRED2(SameRgb, pixels.At2D(2048, 2250), 0x0000FFu);
    }
    g_pTextureManager = nullptr;
  });
}
