// Any bytes as a GUI document over a layout of plain objects (no textures, no fonts): the
// document's screen is built with its items bound and deleted again, or its content
// mistake is a fatal refusal that leaves nothing behind. No device and no scene are needed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Framework/Resources/ResourceTypes/ksResourceBuffer.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Resources/ksResourcesLoader.h"
#include "Src/Gui/PN_GuiLoader.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Tests/Fuzz/FuzzContentFolder.h"
#include "Tests/Fuzz/RefuseFatal.h"

namespace {

// Dummy and text objects whose names share beginnings, as windows' groups take them.
const char kFixtureLayout[] =
    "<Layout2D><Resources/><Layout>"
    "<Object Type='Dummy' Name='root/win/a'><Visible>True</Visible><Size>0.4;0.2</Size></Object>"
    "<Object Type='Dummy' Name='root/window'><Visible>True</Visible><Pos>-0.5;0</Pos><Size>0.2;0.2</Size></Object>"
    "<Object Type='Text' Name='title'><Visible>True</Visible><TextSource>Plain</TextSource><Text>Title</Text></Object>"
    "<Object Type='Text' Name='phrase'><TextSource>Dictionary</TextSource><PhraseID>Key</PhraseID></Object>"
    "</Layout></Layout2D>";

Kestrom::CResourceManager& Resources() {
  static Kestrom::CResourceManager* manager = [] {
    CFuzzContentFolder::Get().Write("Gui/Fixture.2dl", kFixtureLayout);
    auto* made = new Kestrom::CResourceManager;
    made->AddLoader("Buffer", new Kestrom::CResBufferLoader);
    made->AddLoader("Layout2D", new Kestrom::CResLayout2DLoader(made));
    Kestrom::CResourcesLoader(made).CreateResource("Fixture", "Layout2D", "Gui\\Fixture", nullptr);
    Kestrom::CResourceManager::SetGlobal(made);
    return made;
  }();
  return *manager;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Kestrom::CResourceManager& resources = Resources();
  RefuseFatal([&] {
    Pannato::CGuiLoader loader(&resources, nullptr, nullptr);
    delete loader.LoadScreen(nullptr, reinterpret_cast<const char*>(data), size, "Fuzz", 1);
  });
  return 0;
}
