#pragma once

#include "Src/Game/PN_SaveWriter.h"

namespace Pannato {

// Writes the save through the framework's save module: its data saver writes the whole
// record; without a saver nothing is written.
class CSaveModuleWriter : public ISaveWriter {
 public:
  void WriteSave() override;
};

}  // namespace Pannato
