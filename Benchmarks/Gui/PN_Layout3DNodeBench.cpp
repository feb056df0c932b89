// A 300-object layout (a tenth of it texts, a third hidden) drawn by the layout node, against
// the same sprites and texts drawn straight through a 3D sprite node and the font, in the
// offscreen GL context under the menu camera, in frames per second.
#include <benchmark/benchmark.h>

#include "BenchContent.h"
#include "BenchStage.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Scene/ksSprite3DNode.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/RenderStates.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Tools/ContentBuilder/Writers/DemoFonts.h"
#include "Tools/ContentBuilder/Writers/DemoTextures.h"
#include "Tools/ContentBuilder/Writers/Layout2DWriter.h"

using Kestrom::SLayoutObject;

namespace {

const int kObjects = 300;

// Lays the objects out on a grid of 20 columns, 0.12 apart, with every tenth object (i % 10 == 9)
// a text and every third (i % 3 == 2) hidden. For example, object 29 is a text at x = -1.2 + 9 *
// 0.12 = -0.12 and y = -0.9 + 1 * 0.12 = -0.78, and it is hidden because 29 % 3 == 2.
SLayoutFile BenchLayout() {
  SLayoutFile file;
  file.resources = {{"Texture", "Checker", "DemoChecker", {}}, {"Font", "default", "default", {}}};
  for (int i = 0; i < kObjects; ++i) {
    const std::string name = "object" + std::to_string(i);
    SLayoutObjectRecord object = i % 10 == 9 ? LayoutObject("Text", name.c_str(), "Font", "default")
                                             : LayoutObject("Sprite2D", name.c_str(), "Texture", "Checker");
    // Columns run from -1.2 to 1.08. The 15 rows (i / 20 from 0 to 14) run from -0.9 to 0.78.
    object.x = -1.2f + float(i % 20) * 0.12f;
    object.y = -0.9f + float(i / 20) * 0.12f;
    object.width = object.height = 0.1f;
    // This hides 100 of the 300 objects; 30 of the 300 are texts.
    object.visible = i % 3 != 2;
    object.text = "Score 1234";
    file.objects.push_back(object);
  }
  return file;
}

// What the layout node does for each object, in the plainest form.
void DrawPlainly(const Kestrom::CLayout2D& layout, Kestrom::CSprite3DNode& sprite) {
  // Hidden objects are skipped. A text whose projection fails is skipped. Every sprite reuses the
  // one sprite node, which is given that object's position, size, colour and texture before each
  // Render.
  for (uint32_t i = 0; i < layout.GetCount(); ++i) {
    const SLayoutObject& o = *layout.GetObject(i);
    if (!o.m_bVisible) continue;
    if (o.m_nKind == SLayoutObject::kText) {
      Vector4 screen;
      if (!ProjectToScreen(Vector3{o.m_fX, o.m_fY, 0, 0}, &screen)) continue;
      o.m_pFont->SetPosition(screen.x, screen.y);
      // The scale makes the drawn line height equal the object's font size: a size of 18 over a
      // line height of 36 gives 0.5.
      o.m_pFont->SetScale(o.m_fFontSize / o.m_pFont->GetLineHeight());
      o.m_pFont->Printf("%s", o.m_szText.GetText());
      // Each text is flushed on its own, so this path draws one batch per text.
      o.m_pFont->Flush();
      continue;
    }
    sprite.SetPosition({o.m_fX, o.m_fY, 0, 0});
    Kestrom::CSpriteData& data = sprite.GetSpriteData();
    data.SetSize(o.m_fWidth, o.m_fHeight);
    data.SetColour(o.GetRed(), o.GetGreen(), o.GetBlue(), o.GetAlpha());
    data.SetTexture(o.m_pTexture);
    sprite.Render();
  }
}

// The node and the plain path read the same loaded "Bench" layout. Each benchmark iteration is one
// frame between RenderBegin and RenderEnd, under the stage's camera.
void DrawFrames(benchmark::State& state, bool baseline) {
  SBenchStage stage;
  Kestrom::CResourceLayout2D* layout = Kestrom::GetLayout2DResource(&stage.m_Resources, "Bench");
  Pannato::CLayout3DNode node("layout");
  node.SetLayout(layout);
  Kestrom::CSprite3DNode sprite("sprite");
  sprite.m_nRenderMethod = Kestrom::CSprite3DNode::RENDER_OWN_AXES;
  for (auto _ : state) {
    RenderBegin();
    stage.m_Camera.Apply();
    if (baseline) {
      DrawPlainly(*layout->GetLayout(), sprite);
    } else {
      node.Render();
    }
    RenderEnd();
  }
}

// The content must be written before the engine starts: the demo textures and fonts, the layout as
// Gui/Bench.2dl, and a resource list.
void Run(benchmark::State& state, bool baseline) {
  CBenchContent content("layout-bench");
  for (auto make : {MakeDemoTextures, MakeDemoFonts}) {
    for (const SArchiveFile& file : make()) content.Write(file.m_szPath, file.m_aData);
  }
  const std::string layout = WriteLayout2D(BenchLayout());
  content.Write("Gui/Bench.2dl", {layout.begin(), layout.end()});
  // The name 'Bench' is what DrawFrames looks up. FileName leaves off the .2dl extension written
  // above.
  const std::string list = "<Resources><Layout2D Name='Bench' FileName='Gui\\Bench'/></Resources>";
  content.Write("Bench.xml", {list.begin(), list.end()});
  RunInStartedEngine([&] { DrawFrames(state, baseline); });
}

}  // namespace

// Real time is reported, so wall-clock time spent outside this thread's CPU counts in each frame.
static void BM_Layout3DNodeRender(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_Layout3DNodeRender)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_Layout3DNodeRender_Baseline(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_Layout3DNodeRender_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
