/*
 * Tests the debug renderers for lines and 2D text and the output that owns them by name. The first
 * tests only count requests and move the text cursor, with no engine running. The later tests run
 * inside the render engine and put CRecordingDevice in front of the global device for the lifetime
 * of the device object. They compare the colours and depth state the renderers send, and one test
 * reads back the pixels of a whole frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Framework/App/ksDR_Line.h"
#include "Framework/App/ksDR_Text2D.h"
#include "Framework/App/ksDebugOutput.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CViewCamera.h"
#include "Support/CountingDevice.h"
#include "Support/RenderEngine.h"
#include "Tests/Fulcra/Render/FontTestFonts.h"

using namespace Kestrom::Debug;
using namespace Platform::Gfx;

namespace {

// Half-intensity colours, kept distinct so that the order of drawn lines can be read from their
// colours alone.
const SColorBytes kRed = {128, 0, 0, 128}, kGreen = {0, 128, 0, 128}, kBlue = {0, 0, 128, 128};

// In front of the engine's device for its life: keeps the colour of every line vertex drawn
// and the depth test as last set.
class CRecordingDevice : public TestSupport::CountingDevice {
 public:
  // Swaps itself in as the global device and puts the previous one back when destroyed, so it must
  // live inside a running engine and be destroyed before the engine stops.
  CRecordingDevice() : CountingDevice(g_pDevice), m_pReal(g_pDevice) { g_pDevice = this; }
  ~CRecordingDevice() override { g_pDevice = m_pReal; }

  Result SetRenderState(RenderStateType state, uint32_t value) override {
    // Keeps only the last value set for the depth test and forwards every state to the counting
    // device.
    if (state == RS_ZENABLE) m_nDepthTest = value;
    return CountingDevice::SetRenderState(state, value);
  }
  Result DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices, uint32_t stride) override {
    if (type == PT_LINELIST) {
      const auto* each = static_cast<const SDeviceVertex*>(vertices);
      // A line list has two vertices per line, so each line adds its colour twice.
      for (uint32_t i = 0; i < primitiveCount * 2; ++i) m_aLineColors.push_back(each[i].nColor);
    }
    return CountingDevice::DrawPrimitiveUP(type, primitiveCount, vertices, stride);
  }

  std::vector<uint32_t> m_aLineColors;
  // 0xFF is not a value the test expects, so a different value shows that the depth test was set.
  uint32_t m_nDepthTest = 0xFF;

 private:
  Device* m_pReal;
};

// The colour a request is expected to reach the device with, passed through PackDoubledColor.
uint32_t Drawn(const SColorBytes& colour) { return PackDoubledColor(colour); }

// Channels within a few steps of each other, alpha aside.
bool NearRGB(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    // Compares the three low bytes one at a time with a tolerance of 8. For example, 0x00F8FF
    // counts as near 0x00FF00 only if its low byte were within 8 of 0, so it does not.
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) return false;
  }
  return true;
}

// The white pixels in a box of the virtual 2D screen, read every 4 units.
int WhitePixels(const CBackBufferPixels& pixels, float left, float top, float right, float bottom) {
  int count = 0;
  // Samples a grid rather than every pixel. A 150 by 100 box gives 38 by 25, or 950 samples.
  for (float y = top; y < bottom; y += 4.0f) {
    for (float x = left; x < right; x += 4.0f) count += NearRGB(pixels.At2D(x, y), 0xFFFFFF) ? 1 : 0;
  }
  return count;
}

}  // namespace

TEST(DebugRenderers, NewFrameForgetsTheRequestsAndPutsTheRowsBackAtTheTop) {
  // No font is needed to queue text or move the cursor.
  CDR_Text2D text(nullptr);
  for (const char* row : {"one", "two", "three"}) EXPECT_TRUE(text.AddText(0, row));
  EXPECT_EQ(text.GetCount(), 3);
  // The cursor starts at 1792, and each row moves it down 20: three rows give 1852, and one row
  // after NewFrame gives 1812.
  EXPECT_FLOAT_EQ(text.GetCursorY(), 1852.0f);
  text.NewFrame();
  EXPECT_EQ(text.GetCount(), 0);
  EXPECT_FLOAT_EQ(text.GetCursorX(), 1792.0f);
  EXPECT_FLOAT_EQ(text.GetCursorY(), 1792.0f);
  text.AddText(0, "again");
  EXPECT_FLOAT_EQ(text.GetCursorY(), 1812.0f);

  CDR_Line lines;
  lines.AddLine(0, {0, 0, 0}, {1, 1, 1});
  lines.NewFrame();
  EXPECT_EQ(lines.GetCount(), 0);
}

TEST(DebugRenderers, AFrameHoldsTwoHundredAndFiftyFiveRequestsOfEachKind) {
  CDR_Text2D text(nullptr);
  CDR_Line lines;
  for (int i = 0; i < IDebugRenderer::kCapacity; ++i) {
    // Fills each renderer to kCapacity, 255 by the checks below. One more request of each kind is
    // then refused, and the count stays at 255.
    ASSERT_TRUE(text.AddText(0, "row", 1800.0f, 1800.0f));
    ASSERT_TRUE(lines.AddLine(0, {0, 0, 0}, {1, 0, 0}));
  }
  EXPECT_FALSE(text.AddText(0, "one too many"));
  EXPECT_FALSE(lines.AddLine(0, {0, 0, 0}, {1, 0, 0}));
  EXPECT_EQ(text.GetCount(), 255);
  EXPECT_EQ(lines.GetCount(), 255);
}

TEST(DebugRenderers, TheOutputFindsItsRenderersByNameAndSwitchesThem) {
  CDebugOutput output;
  // The renderer is made with new and handed to the output, and the test never deletes it.
  auto* lines = new CDR_Line;
  output.AddRenderer("dbg_line", lines);
  // The name lookup ignores case. A name that was never added gives null.
  EXPECT_EQ(output.FindRenderer("DBG_LINE"), lines);
  EXPECT_EQ(output.FindRenderer("dbg_text_2d"), nullptr);
  EXPECT_EQ(output.GetOwnerId(), 0);
  // Renderers start enabled, and Toggle returns the new state.
  EXPECT_FALSE(lines->Toggle());
  EXPECT_TRUE(lines->Toggle());
  lines->Disable();
  EXPECT_FALSE(lines->IsEnabled());
  lines->Enable();
  EXPECT_TRUE(lines->IsEnabled());
}

// Requests of other owners and removed ones are kept in their places but never drawn.
TEST(DebugRenderers, OnlyOwnerZeroDrawsInTheOrderOfItsRequests) {
  RunRenderEngine([] {
    CDebugOutput output;
    auto* lines = new CDR_Line;
    output.AddRenderer("dbg_line", lines);
    lines->AddLine(0, {0, 0, 0}, {1, 0, 0}, kRed);
    lines->AddLine(1, {0, 0, 0}, {1, 0, 0}, kGreen);
    lines->AddLine(0, {0, 0, 0}, {1, 0, 0}, kBlue);
    CRecordingDevice device;
    output.DrawAll();
    // The green request belongs to owner 1, so only red and then blue reach the device, each
    // twice.
    EXPECT_EQ(device.m_aLineColors, (std::vector<uint32_t>{Drawn(kRed), Drawn(kRed), Drawn(kBlue), Drawn(kBlue)}));

    device.m_aLineColors.clear();
    lines->Remove(0);
    // After Remove(0) the count stays at 3. DrawAll then draws no lines, and Render(1) draws only
    // the green request.
    EXPECT_EQ(lines->GetCount(), 3);
    output.DrawAll();
    lines->Render(1);
    EXPECT_EQ(device.m_aLineColors, (std::vector<uint32_t>{Drawn(kGreen), Drawn(kGreen)}));

    device.m_aLineColors.clear();
    lines->NewFrame();
    lines->AddLine(0, {0, 0, 0}, {1, 0, 0}, kRed);
    lines->Disable();
    output.DrawAll();
    // A disabled renderer draws nothing even with a new owner-zero request.
    EXPECT_TRUE(device.m_aLineColors.empty());
  });
}

TEST(DebugRenderers, AnEmptyFrameDrawsNothingAndLeavesTheDepthTestOn) {
  RunRenderEngine([] {
    const std::unique_ptr<CFont> font = LoadFontFile(DejaVuFont().file);
    CDebugOutput output;
    auto* text = new CDR_Text2D(font.get());
    output.AddRenderer("dbg_text_2d", text);
    output.AddRenderer("dbg_line", new CDR_Line);
    text->AddText(1, "not owner zero");
    CRecordingDevice device;
    output.DrawAll();
    // The only request belongs to owner 1, so no user draws are made, yet the depth test ends up
    // set to 1.
    EXPECT_EQ(device.m_nUserDraws + device.m_nIndexedUserDraws, 0u);
    EXPECT_EQ(device.m_nDepthTest, 1u);
  });
}

TEST(DebugRenderers, ALineAndATextDrawWhereAsked) {
  RunRenderEngine([] {
    CTextureManager textures("");
    // The texture manager is cleared only after the inner block, so the font and the camera are
    // destroyed while it is still set.
    g_pTextureManager = &textures;
    {
      const std::unique_ptr<CFont> font = LoadFontFile(DejaVuFont().file);
      CViewCamera camera(0.5f, 5000.0f);
      // The camera looks along +y from 10 units back with z up, so lines running along z near x =
      // 0 make a vertical band through the middle of the screen.
      camera.LookAt({0, -10, 0, 1}, {0, 0, 0, 1}, {0, 0, 1, 0});
      SetCurrentCamera(&camera);
      CDebugOutput output;
      auto* text = new CDR_Text2D(font.get());
      auto* lines = new CDR_Line;
      output.AddRenderer("dbg_text_2d", text);
      output.AddRenderer("dbg_line", lines);
      // Tall white text in the upper left quarter, a green vertical line through the middle.
      text->AddText(0, "MMM", 1850.0f, 1850.0f, 100.0f);
      for (float x = -0.05f; x <= 0.05f; x += 0.01f) lines->AddLine(0, {x, 0, -3}, {x, 0, 3}, {0, 128, 0, 128});
      ASSERT_TRUE(RenderBegin());
      ClearScreen();
      ResetDepthAndBlendStates();
      camera.Apply();
      output.DrawAll();
      // The pixels are read before the frame is presented.
      const CBackBufferPixels pixels;
      EnginePresentFrame();
      // The band's pixel is near full green, and a pixel 152 units to the right is near black.
      EXPECT_PRED2(NearRGB, pixels.At2D(2048.0f, 2048.0f), 0x00FF00u);
      EXPECT_PRED2(NearRGB, pixels.At2D(2200.0f, 2048.0f), 0x000000u);
      // The text box has more than 20 white samples. The boxes beside it and below it have none.
      EXPECT_GT(WhitePixels(pixels, 1850.0f, 1850.0f, 2000.0f, 1950.0f), 20);
      EXPECT_EQ(WhitePixels(pixels, 2100.0f, 1850.0f, 2250.0f, 1950.0f), 0);
      EXPECT_EQ(WhitePixels(pixels, 1850.0f, 2100.0f, 2000.0f, 2250.0f), 0);
      SetCurrentCamera(nullptr);
    }
    g_pTextureManager = nullptr;
  });
}
