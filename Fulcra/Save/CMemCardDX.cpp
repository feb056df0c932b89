#include "Fulcra/Save/CMemCardDX.h"

#include <strings.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Fulcra/Program/SystemLanguage.h"
#include "Fulcra/Save/SaveChecksum.h"
#include "Fulcra/Save/SaveFileName.h"
#include "Fulcra/Save/SaveMessages.h"
#include "Platform/System/UserData.h"

using Platform::UserFileRead;

namespace {

const char kSaveExtension[] = ".sav";
const size_t kSaveExtensionLength = sizeof(kSaveExtension) - 1;
const char kDamagedExtension[] = ".damaged";
// Far more than any save; what a larger file holds past it is not one of ours.
const size_t kDamagedCopyLimit = 1 << 20;

const SSaveMessages& Messages() { return GetSaveMessages(GetSystemLanguage()); }

// Only the exact extension: the files are opened by that name, and names differ by case here.
bool IsSaveFile(const std::string& name) { return name.ends_with(kSaveExtension); }

UserFileRead ProbeFile(const char* path) {
  std::vector<uint8_t> bytes;
  return Platform::ReadUserFile(path, 1, bytes);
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
  m_bKeepFile = false;
  m_bToldUnreadable = false;
}

bool CMemCardDX::SaveExists(const char* name) {
  for (const char* listed : m_aNameList) {
    if (listed != nullptr && strcasecmp(listed, name) == 0) return true;
  }
  return false;
}

// The file is read aside and checked before it reaches the record: a failed load leaves the
// record as it was. The size is part of the format, so a file longer than the buffer is
// damaged too.
bool CMemCardDX::Load() {
  m_bDirty = false;
  std::vector<uint8_t> bytes;
  const UserFileRead state = Platform::ReadUserFile(m_szPath.c_str(), m_nBufferSize + 1, bytes);
  m_bKeepFile = state == UserFileRead::Unreadable;
  if (state == UserFileRead::Unreadable) return TellUnreadable();
  m_bToldUnreadable = false;
  if (state == UserFileRead::Missing) return false;
  if (bytes.size() == m_nBufferSize && SaveChecksum(bytes.data(), m_nBufferSize)) {
    memcpy(m_pBuffer, bytes.data(), m_nBufferSize);
    return true;
  }
  m_bKeepFile = !KeepDamagedCopy();
  const SSaveMessages& messages = Messages();
  Ask(messages.szCorrupted, messages.szOk, nullptr);
  return false;
}

bool CMemCardDX::Save() {
  SaveChecksum(m_pBuffer, m_nBufferSize);
  const SSaveMessages& messages = Messages();
  const UserFileRead state = ProbeFile(m_szPath.c_str());
  if (state == UserFileRead::Unreadable) return TellUnreadable();
  if (m_bKeepFile) return ReportSaveFailed(messages);
  if (!m_bOverwrite && state == UserFileRead::Read && Ask(messages.szOverwrite, messages.szYes, messages.szNo) == 2) {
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

// A damaged save may be written over next: its bytes stay beside it, one copy, replaced by the
// next damaged file, under a name that no listing takes for a save. Whether the copy was made.
bool CMemCardDX::KeepDamagedCopy() {
  std::vector<uint8_t> bytes;
  if (Platform::ReadUserFile(m_szPath.c_str(), kDamagedCopyLimit, bytes) != UserFileRead::Read) return false;
  return Platform::ReplaceFile((m_szPath + kDamagedExtension).c_str(), bytes.data(), bytes.size());
}

int CMemCardDX::Ask(const char* text, const char* firstButton, const char* secondButton) {
  int answer = 0;
  while (answer == 0) answer = ShowMessage("", text, firstButton, secondButton, 0);
  return answer;
}

bool CMemCardDX::TellUnreadable() {
  if (!m_bToldUnreadable) Ask(Messages().szUnreadable, Messages().szOk, nullptr);
  m_bToldUnreadable = true;
  return false;
}

bool CMemCardDX::ReportSaveFailed(const SSaveMessages& messages) {
  Ask(messages.szSaveFailed, messages.szOk, nullptr);
  return false;
}
