#pragma once

#include "Framework/App/ksDataIniter.h"
#include "Src/Game/PN_SaveData.h"

namespace Pannato {

// The save record's defaults, which the framework asks for when it sets up the save and
// whenever no save could be read, and its check after every successful load.
class CDataIniter : public Kestrom::CDataIniter<SSaveData> {
 public:
  // Both global volumes 1.0, full screen, no current profile, creation counter 0 and three
  // empty profiles; the reserved bytes stay as they are.
  void InitDefaults() override;
  // The loaded record brought into range (BringSaveIntoRange).
  void AfterLoad() override;

  // The profile made empty, every byte of it: "Not Created", not in use, avatar -1, both
  // volumes 1.0 and everything else 0.
  static void InitProfile(SProfile& profile);
};

}  // namespace Pannato
