// Any bytes as the achievements file: the statistics read at most 19 records into their
// table or refuse the file with a fatal error naming it, never read or write past it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Src/Game/PN_Stats.h"
#include "Tests/Fuzz/FuzzContentFolder.h"
#include "Tests/Fuzz/RefuseFatal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CFuzzContentFolder::Get().Write(Pannato::CStats::kFileName, std::string(reinterpret_cast<const char*>(data), size));
  // The report of a 20th record ends the reading here as a refusal does.
  RefuseFatal([] { Pannato::CStats().LoadAchievements(); });
  return 0;
}
