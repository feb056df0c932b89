#pragma once

namespace Pannato {

// Writes the save record to the save file: in the game, the save module's data saver. The
// context holds none while there is no saver, and then nothing is written.
class ISaveWriter {
 public:
  virtual ~ISaveWriter() = default;
  virtual void WriteSave() = 0;
};

}  // namespace Pannato
