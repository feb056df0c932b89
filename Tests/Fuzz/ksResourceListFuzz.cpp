// Resource lists of any bytes, split at NUL bytes into three files that may include each
// other: reading and creating them ends in resources, skipped elements or a fatal refusal,
// never in a crash, an endless include or a result list that misses an element.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Resources/ksResourcesXMLLoader.h"
#include "Tests/Fuzz/FuzzContentFolder.h"
#include "Tests/Fuzz/RefuseFatal.h"
#include "Tests/Support/TestResources.h"

namespace {

const char* const kFiles[] = {"A.xml", "B.xml", "C.xml"};
const char kUnknownType[] = "Unknown resource type";

// An unknown type is reported and skipped; every other report is fatal.
void ThrowUnlessSkipped(const char*, int, const char* message) {
  if (strncmp(message, kUnknownType, strlen(kUnknownType)) != 0) throw SFatalError{};
}

void ReadLists() {
  Kestrom::CResourceManager manager;
  manager.AddLoader("Texture", new TestSupport::CTestLoader("Texture", "Textures\\", ".dds"));
  manager.AddLoader("Model", new TestSupport::CTestLoader("Model", "Models\\", ".bmo"));
  manager.AddLoader("Font", new TestSupport::CTestLoader("Font", "", ".fnt"));
  Kestrom::CResourcesXMLLoader loader(&manager);
  loader.SetCondition("HI", true);
  loader.ClearPending();
  loader.LoadFile(kFiles[0]);
  const uint32_t pending = loader.GetPendingCount();
  CPtrList<Kestrom::CResourceBase> results;
  loader.CreateResources(&results);
  if (results.GetCount() != pending) __builtin_trap();
  // Again, every name now known: with reuse each gives the resource made before.
  manager.SetCurrentGroup("StateResources");
  loader.SetReuse(1);
  loader.LoadList(kFiles[0]);
  manager.DeleteResourceGroup("");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CFuzzContentFolder& folder = CFuzzContentFolder::Get();
  const std::string input(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  for (size_t file = 0; file < 3; ++file) {
    if (start > input.size()) {
      folder.Remove(kFiles[file]);
      continue;
    }
    const size_t marker = file < 2 ? input.find('\0', start) : std::string::npos;
    const size_t end = marker == std::string::npos ? input.size() : marker;
    folder.Write(kFiles[file], input.substr(start, end - start));
    start = end + 1;
  }
  ErrorHandler = ThrowUnlessSkipped;
  try {
    ReadLists();
  } catch (const SFatalError&) {
  }
  return 0;
}
