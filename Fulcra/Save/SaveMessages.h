#pragma once

#include <span>

// The questions and messages of the save storage, and its button labels, in one language.
struct SSaveMessages {
  const char* szYes;
  const char* szNo;
  const char* szOk;
  const char* szOverwrite;
  const char* szSaveFailed;
  const char* szCorrupted;
  // The file is there but can't be read (no rights, an I/O error, not a file): nothing is
  // written over it.
  const char* szUnreadable;
};

// The texts of a language index (0 "en" .. 10 "jp"); an index outside that range gives English.
const SSaveMessages& GetSaveMessages(int language);

// Each language index's texts under the code of its language ("en", "uk"...), in the engine's
// language order. A test holds it to the framework's table of languages.
struct SLanguageSaveMessages {
  const char* m_szLanguage;
  const SSaveMessages* m_pMessages;
};
std::span<const SLanguageSaveMessages> SaveMessagesByLanguage();
