#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Fulcra/Save/CGameSave.h"

struct SSaveMessages;

// Save files "<name>.sav" in the folder <user data>/<folder name>/Saves. The questions and
// messages go through ShowMessage, which the application's saver supplies. A file that is
// there but fails its load (short, or a bad check value) is copied to "<name>.sav.damaged"
// first, since the caller writes its defaults over it next.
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
  void KeepDamagedCopy();

  std::vector<char> m_aNameBuffer;
  std::vector<const char*> m_aNameList;
  bool m_bDirty;
  std::string m_szPath;
  bool m_bOverwrite;
  std::string m_szSaveFolder;
};
