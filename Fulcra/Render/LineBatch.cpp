/*
 * Draws untextured 3D lines through the world-view-projection. Lines are either batched in the
 * shared g_Lines array until LineBatch_Flush or drawn at once by DrawLine3D. Colours are packed
 * with doubled bytes, and the Current calls use the colour kept by LineBatch_SetColor.
 */
#include "Fulcra/Render/LineBatch.h"

#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/PrimitiveBatch.h"
#include "Fulcra/Render/RenderStates.h"

namespace {

// Every byte here is 128 or more, so the default packs to 255 in each channel, which is opaque
// white.
SColorBytes g_LineColor = {200, 128, 128, 128};

// Untextured, through the world-view-projection.
void DrawLines(const SDeviceVertex* vertices, uint32_t vertexCount) {
  SetTexture(nullptr);
  Set2DMode(false);
  uint32_t lines = vertexCount;
  PrepareDraw(PRIMITIVE_LINES, lines);
  g_pDevice->DrawPrimitiveUP(Platform::Gfx::PT_LINELIST, lines, vertices, sizeof(SDeviceVertex));
}

}  // namespace

void LineBatch_SetColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
  g_LineColor = {red, green, blue, alpha};
}

void LineBatch_AddLine(const Vector3& start, const Vector3& end, uint8_t red, uint8_t green, uint8_t blue,
                       uint8_t alpha) {
  // Both ends share one colour, and each line adds two vertices, which the line list pairs in
  // order.
  const uint32_t color = PackDoubledColor(red, green, blue, alpha);
  g_Lines.Add(SDeviceVertex{start.x, start.y, start.z, color, 0, 0});
  g_Lines.Add(SDeviceVertex{end.x, end.y, end.z, color, 0, 0});
}

void LineBatch_AddLineCurrent(const Vector3& start, const Vector3& end) {
  LineBatch_AddLine(start, end, g_LineColor.red, g_LineColor.green, g_LineColor.blue, g_LineColor.alpha);
}

void LineBatch_Flush() {
  if (g_Lines.GetCount() > 0) {
    MarkAllStatesDirty();
    DrawLines(g_Lines.GetData(), g_Lines.GetCount());
  }
  // The batch is emptied and reserved again even when nothing was drawn.
  g_Lines.Clear();
  g_Lines.Reserve(kBatchGrowStep);
}

// Draws straight away without touching g_Lines, and each end gets its own colour.
void DrawLine3D(const Vector3& start, const Vector3& end, const SColorBytes& startColor, const SColorBytes& endColor) {
  const SDeviceVertex line[2] = {{start.x, start.y, start.z, PackDoubledColor(startColor), 0, 0},
                                 {end.x, end.y, end.z, PackDoubledColor(endColor), 0, 0}};
  DrawLines(line, 2);
}

void DrawLine3DCurrent(const Vector3& start, const Vector3& end) { DrawLine3D(start, end, g_LineColor, g_LineColor); }
