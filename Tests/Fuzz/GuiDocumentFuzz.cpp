// Any bytes as a GUI document over a layout of plain objects (no textures, no fonts): the
// document's screen is built with its items bound and deleted again, or its content
// mistake is a fatal refusal that leaves nothing behind. No device and no scene are needed.
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "Framework/Resources/ResourceTypes/ksResourceBuffer.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceSoundOGG.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Resources/ksResourcesLoader.h"
#include "Src/Gui/PN_GuiLoader.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Tests/Fuzz/FuzzContentFolder.h"
#include "Tests/Fuzz/RefuseFatal.h"

namespace {

// Dummy and text objects of the names the interface tests' layout "GuiTest" has, some
// sharing beginnings, as windows' groups take them.
const char kFixtureLayout[] =
    "<Layout2D><Resources/><Layout>"
    "<Object Type='Dummy' Name='root/win/a'><Visible>True</Visible><Size>0.4;0.2</Size></Object>"
    "<Object Type='Dummy' Name='root/window'><Visible>True</Visible><Pos>-0.5;0</Pos><Size>0.2;0.2</Size></Object>"
    "<Object Type='Dummy' Name='Root/win/b'/><Object Type='Dummy' Name='anim'/>"
    "<Object Type='Text' Name='title'><Visible>True</Visible><TextSource>Plain</TextSource><Text>Title</Text></Object>"
    "<Object Type='Text' Name='phrase'><TextSource>Dictionary</TextSource><PhraseID>Key</PhraseID></Object>"
    "<Object Type='Dummy' Name='over'/><Object Type='Dummy' Name='BackgroundTile'/>"
    "<Object Type='Dummy' Name='extra/idle'/><Object Type='Dummy' Name='extra/over'/>"
    "<Object Type='Dummy' Name='corner'><Pos>0.1;0.1</Pos><Size>0.2;0.2</Size></Object>"
    "</Layout></Layout2D>";

Kestrom::CResourceManager& Resources() {
  static Kestrom::CResourceManager* manager = [] {
    CFuzzContentFolder::Get().Write("Gui/GuiTest.2dl", kFixtureLayout);
    auto* made = new Kestrom::CResourceManager;
    made->AddLoader("Buffer", new Kestrom::CResBufferLoader);
    made->AddLoader("Layout2D", new Kestrom::CResLayout2DLoader(made));
    Kestrom::CResourcesLoader(made).CreateResource("GuiTest", "Layout2D", "Gui\\GuiTest", nullptr);
    // A sound buttons name, never loaded: the document only looks it up.
    made->AddLoader("SoundOGG", new Kestrom::CResSoundOGGLoader(nullptr));
    TiXmlElement unloaded("SoundOGG");
    unloaded.SetAttribute("Load", "False");
    Kestrom::CResourcesLoader(made).CreateResource("sound_buy", "SoundOGG", "sound_buy", &unloaded);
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
    delete loader.LoadScreen(nullptr, reinterpret_cast<const char*>(data), size, "Fuzz", "Fuzz", 1);
  });
  return 0;
}
