// 2D layouts of any bytes, read as a loose ".2dl" through the file system with the loaders
// that need no device: the layout loads, unloads and loads again, or its fault is a fatal
// refusal; either way nothing is left behind and no layout loads forever.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Framework/Resources/ResourceTypes/ksResourceAStarGraph.h"
#include "Framework/Resources/ResourceTypes/ksResourceBuffer.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Resources/ksResourcesLoader.h"
#include "Tests/Fuzz/FuzzContentFolder.h"
#include "Tests/Fuzz/RefuseFatal.h"

namespace {

const char kUnknownType[] = "Unknown resource type";

// A listed type that isn't registered is reported and skipped; every other report is fatal.
void ThrowUnlessSkipped(const char*, int, const char* message) {
  if (strncmp(message, kUnknownType, strlen(kUnknownType)) != 0) throw SFatalError{};
}

void ReadLayout() {
  Kestrom::CResourceManager manager;
  manager.AddLoader("Buffer", new Kestrom::CResBufferLoader);
  manager.AddLoader("Graph", new Kestrom::CResAStarGraphLoader);
  manager.AddLoader("Layout2D", new Kestrom::CResLayout2DLoader(&manager));
  Kestrom::CResourcesLoader loader(&manager);
  Kestrom::CResourceBase* layout = loader.CreateResource("Fuzz", "Layout2D", "Gui\\Fuzz", nullptr);
  if (!layout || !layout->IsLoaded()) __builtin_trap();
  layout->Unload();
  layout->Load();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CFuzzContentFolder::Get().Write("Gui/Fuzz.2dl", std::string(reinterpret_cast<const char*>(data), size));
  ErrorHandler = ThrowUnlessSkipped;
  try {
    ReadLayout();
  } catch (const SFatalError&) {
  }
  return 0;
}
