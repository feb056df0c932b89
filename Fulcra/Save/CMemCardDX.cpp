#include "Fulcra/Save/CMemCardDX.h"

#include <strings.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Fulcra/Program/Engine.h"
#include "Fulcra/Save/SaveChecksum.h"
#include "Fulcra/Save/SaveFileName.h"
#include "Fulcra/Save/SaveMessages.h"
#include "Platform/System/UserData.h"

namespace {

const char kSaveExtension[] = ".sav";
const size_t kSaveExtensionLength = sizeof(kSaveExtension) - 1;
const char kDamagedExtension[] = ".damaged";
// Far more than any save; what a larger file holds past it is not one of ours.
const size_t kDamagedCopyLimit = 1 << 20;

const SSaveMessages& Messages() { return GetSaveMessages(GetSystemLanguage()); }

// Only the exact extension: the files are opened by that name, and names differ by case here.
bool IsSaveFile(const std::string& name) { return name.ends_with(kSaveExtension); }

// A folder opens for reading here but can't be read: it counts as no file.
bool IsReadableFile(const char* path) {
  FILE* file = fopen(path, "rb");
  if (file == nullptr) return false;
  fgetc(file);
  const bool readable = ferror(file) == 0;
  fclose(file);
  return readable;
}

}  // namespace

CMemCardDX::CMemCardDX(const char* folderName, uint32_t dataSize, void** buffer)
    : CGameSave(dataSize, buffer), m_bDirty(true), m_bOverwrite(false) {
  m_szSaveFolder = Platform::UserDataFolder() + "/" + CleanSaveFileName(folderName);
  Platform::CreateFolder(m_szSaveFolder.c_str());
  m_szSaveFolder += "/Saves";
  Platform::CreateFolder(m_szSaveFolder.c_str());
  m_szPath = m_szSaveFolder + "/savegame" + kSaveExtension;
}

const char* const* CMemCardDX::ListSaves() {
  m_aNameBuffer.clear();
  std::vector<size_t> starts;
  for (const std::string& file : Platform::ListFolderFiles(m_szSaveFolder.c_str())) {
    if (!IsSaveFile(file)) continue;
    starts.push_back(m_aNameBuffer.size());
    m_aNameBuffer.insert(m_aNameBuffer.end(), file.begin(), file.end() - kSaveExtensionLength);
    m_aNameBuffer.push_back('\0');
  }
  m_aNameList.clear();
  for (size_t start : starts) m_aNameList.push_back(m_aNameBuffer.data() + start);
  m_aNameList.push_back(nullptr);
  return m_aNameList.data();
}

void CMemCardDX::SetSaveName(const char* name) {
  m_szPath = m_szSaveFolder + "/" + CleanSaveFileName(name) + kSaveExtension;
  m_bDirty = true;
}

bool CMemCardDX::SaveExists(const char* name) {
  for (const char* listed : m_aNameList) {
    if (listed != nullptr && strcasecmp(listed, name) == 0) return true;
  }
  return false;
}

bool CMemCardDX::Load() {
  m_bDirty = false;
  FILE* file = fopen(m_szPath.c_str(), "rb");
  if (file == nullptr) return false;
  const size_t read = fread(m_pBuffer, 1, m_nBufferSize, file);
  const bool unreadable = ferror(file) != 0;
  fclose(file);
  // What can't be read at all (a folder in the file's place) is missing, not damaged.
  if (unreadable) return false;
  if (read == m_nBufferSize && SaveChecksum(m_pBuffer, m_nBufferSize)) return true;
  KeepDamagedCopy();
  const SSaveMessages& messages = Messages();
  Ask(messages.szCorrupted, messages.szOk, nullptr);
  return false;
}

bool CMemCardDX::Save() {
  SaveChecksum(m_pBuffer, m_nBufferSize);
  const SSaveMessages& messages = Messages();
  if (!m_bOverwrite && IsReadableFile(m_szPath.c_str()) &&
      Ask(messages.szOverwrite, messages.szYes, messages.szNo) == 2) {
    return ReportSaveFailed(messages);
  }
  if (!Platform::ReplaceFile(m_szPath.c_str(), m_pBuffer, m_nBufferSize)) return ReportSaveFailed(messages);
  m_bDirty = false;
  return true;
}

void CMemCardDX::SetOverwrite(bool overwrite) {
  m_bOverwrite = overwrite;
  m_bDirty = true;
}

bool CMemCardDX::GetOverwrite() { return m_bOverwrite; }

// The defaults are written over a damaged save next: its bytes stay beside it, one copy,
// replaced by the next damaged file, under a name that no listing takes for a save.
void CMemCardDX::KeepDamagedCopy() {
  FILE* file = fopen(m_szPath.c_str(), "rb");
  if (file == nullptr) return;
  std::vector<uint8_t> bytes;
  uint8_t chunk[4096];
  size_t read;
  while (bytes.size() < kDamagedCopyLimit && (read = fread(chunk, 1, sizeof(chunk), file)) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + read);
  }
  fclose(file);
  Platform::ReplaceFile((m_szPath + kDamagedExtension).c_str(), bytes.data(), bytes.size());
}

int CMemCardDX::Ask(const char* text, const char* firstButton, const char* secondButton) {
  int answer = 0;
  while (answer == 0) answer = ShowMessage("", text, firstButton, secondButton, 0);
  return answer;
}

bool CMemCardDX::ReportSaveFailed(const SSaveMessages& messages) {
  Ask(messages.szSaveFailed, messages.szOk, nullptr);
  return false;
}
