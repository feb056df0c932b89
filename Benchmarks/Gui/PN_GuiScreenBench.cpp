// A shown screen of 200 buttons updated with the pointer over none of them, against a plain
// loop doing the same 200 hit tests, in updates per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchContent.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Resources/ksResourcesLoader.h"
#include "Src/Gui/PN_GuiLoader.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_LayoutSpace.h"
#include "Tools/ContentBuilder/Writers/Layout2DWriter.h"

namespace {

const int kButtons = 200;
const float kStep = 0.016f;

// The buttons' dummy objects in a grid, and the layout loaded.
struct SBenchLayout {
  // Twenty objects a row, 0.12 apart; for example, i = 25 lands at x = -1.2 + 5 * 0.12 = -0.6 and
  // y = -0.9 + 1 * 0.12 = -0.78. The whole grid lies within x -1.2..1.18 and y -0.9..0.28.
  SBenchLayout() : content("screen-bench") {
    SLayoutFile file;
    for (int i = 0; i < kButtons; ++i) {
      SLayoutObjectRecord object = LayoutObject("Dummy", ("button" + std::to_string(i)).c_str());
      object.x = -1.2f + float(i % 20) * 0.12f;
      object.y = -0.9f + float(i / 20) * 0.12f;
      object.width = object.height = 0.1f;
      file.objects.push_back(object);
    }
    const std::string bytes = WriteLayout2D(file);
    // The layout is written before the loader reads it back; content is declared before resources,
    // so it exists first.
    content.Write("Gui/Bench.2dl", {bytes.begin(), bytes.end()});
    resources.AddLoader("Layout2D", new Kestrom::CResLayout2DLoader(&resources));
    layout = static_cast<Kestrom::CResourceLayout2D*>(
        Kestrom::CResourcesLoader(&resources).CreateResource("Bench", "Layout2D", "Gui\\Bench", nullptr));
    layout->Load();
  }

  CBenchContent content;
  Kestrom::CResourceManager resources;
  Kestrom::CResourceLayout2D* layout;
};

// Each button item names its layout object as "buttonN", so the 200 items bind one-to-one to the
// 200 dummies.
std::string BenchDocument() {
  std::string text = "<Screen>";
  for (int i = 0; i < kButtons; ++i) {
    const std::string name = "button" + std::to_string(i);
    text += "<GuiItem Name='" + name + "' Type='Button' Object='" + name + "'/>";
  }
  return text + "</Screen>";
}

}  // namespace

static void BM_GuiScreenUpdate(benchmark::State& state) {
  SBenchLayout bench;
  const std::string text = BenchDocument();
  Pannato::CGuiLoader loader(&bench.resources, nullptr, nullptr);
  std::unique_ptr<Pannato::CGuiScreen> screen(
      loader.LoadScreen(bench.layout, text.data(), text.size(), "Bench", "Bench", 1));
  screen->Show(true);
  // (5, 5) lies outside the grid's extent, so no button is under the pointer.
  Pannato::g_PointerPosition = {5.0f, 5.0f, 0, 0};
  for (auto _ : state) screen->Update(kStep);
  state.SetItemsProcessed(state.iterations() * kButtons);
}
BENCHMARK(BM_GuiScreenUpdate);

static void BM_GuiScreenUpdate_Baseline(benchmark::State& state) {
  SBenchLayout bench;
  const Kestrom::CLayout2D& layout = *bench.layout->GetLayout();
  Pannato::g_PointerPosition = {5.0f, 5.0f, 0, 0};
  for (auto _ : state) {
    int over = 0;
    // Iterates the layout's own object count, assumed equal to kButtons in the item rate below.
    for (uint32_t i = 0; i < layout.GetCount(); ++i) {
      const Kestrom::SLayoutObject& o = *layout.GetObject(i);
      const Vector4& p = Pannato::g_PointerPosition;
      // Each hit test adds 0 or 1, and the sum is kept alive by DoNotOptimize so the tests cannot
      // be removed.
      over += Pannato::IsPointInRect(p.x, p.y, o.m_fX, o.m_fY, o.m_fWidth, o.m_fHeight, true);
    }
    benchmark::DoNotOptimize(over);
  }
  state.SetItemsProcessed(state.iterations() * kButtons);
}
BENCHMARK(BM_GuiScreenUpdate_Baseline);
