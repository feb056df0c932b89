#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Fulcra/Save/CGameSave.h"

struct SSaveMessages;

// Save files "<name>.sav" in the folder <user data>/<folder name>/Saves. The questions and
// messages go through ShowMessage, which the application's saver supplies. Only a missing file
// is no save. A file that is there but fails its load (short, long, or a bad check value) is
// copied to "<name>.sav.damaged" first, since the caller may write over it next; one that
// can't be read at all, or whose copy failed, is never written over: saves to it fail until a
// load reads it or another name is chosen. Anything but a regular file in the save's place (a
// link, a folder, a pipe) can't be read, and is never waited on. That a file can't be read
// is said once, by the load or the save that finds it; the saves it fails after that say
// nothing more.
class CMemCardDX : public CGameSave {
 public:
  CMemCardDX(const char* folderName, uint32_t dataSize, void** buffer);

  const char* const* ListSaves() override;
  void SetSaveName(const char* name) override;
  bool SaveExists(const char* name) override;
  bool Load() override;
  bool Save() override;
  void SetOverwrite(bool overwrite) override;
  bool GetOverwrite() override;

  // Whether the buffer may differ from the file: set by naming and by changing the overwrite
  // flag, cleared by a load and by a successful save.
  bool IsDirty() const { return m_bDirty; }

 private:
  int Ask(const char* text, const char* firstButton, const char* secondButton);
  bool ReportSaveFailed(const SSaveMessages& messages);
  // Says that the file can't be read, unless it was said since the file last read; false.
  bool TellUnreadable();
  bool KeepDamagedCopy();

  std::vector<char> m_aNameBuffer;
  std::vector<const char*> m_aNameList;
  bool m_bDirty;
  std::string m_szPath;
  bool m_bOverwrite;
  bool m_bKeepFile = false;
  bool m_bToldUnreadable = false;
  std::string m_szSaveFolder;
};
