#include "Fulcra/Save/CMemCardDX.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Program/Engine.h"
#include "Fulcra/Save/SaveChecksum.h"
#include "Fulcra/Save/SaveFileName.h"
#include "Fulcra/Save/SaveMessages.h"
#include "Platform/System/UserData.h"

namespace {

const char kSaveExtension[] = ".sav";
const size_t kSaveExtensionLength = sizeof(kSaveExtension) - 1;

const SSaveMessages& Messages() { return GetSaveMessages(GetSystemLanguage()); }

// Only the exact extension: the files are opened by that name, and names differ by case here.
bool IsSaveFile(const std::string& name) { return name.ends_with(kSaveExtension); }

bool FileExists(const char* path) {
  FILE* file = fopen(path, "rb");
  if (file == nullptr) return false;
  fclose(file);
  return true;
}

}  // namespace

CMemCardDX::CMemCardDX(const char* folderName, uint32_t dataSize, void** buffer)
    : CGameSave(dataSize, buffer), m_bDirty(true), m_szPath(), m_bOverwrite(false), m_szSaveFolder() {
  SCharBuf folder(m_szSaveFolder);
  folder.Format("%s/%s", Platform::UserDataFolder().c_str(), CleanSaveFileName(folderName).c_str());
  Platform::CreateFolder(folder.data);
  folder.Append("/Saves");
  Platform::CreateFolder(folder.data);
  SCharBuf(m_szPath).Format("%s/savegame%s", m_szSaveFolder, kSaveExtension);
}

const char* const* CMemCardDX::ListSaves() {
  m_aNameBuffer.clear();
  std::vector<size_t> starts;
  for (const std::string& file : Platform::ListFolderFiles(m_szSaveFolder)) {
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
  SCharBuf(m_szPath).Format("%s/%s%s", m_szSaveFolder, CleanSaveFileName(name).c_str(), kSaveExtension);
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
  FILE* file = fopen(m_szPath, "rb");
  if (file == nullptr) return false;
  const size_t read = fread(m_pBuffer, 1, m_nBufferSize, file);
  fclose(file);
  if (read == m_nBufferSize && SaveChecksum(m_pBuffer, m_nBufferSize)) return true;
  const SSaveMessages& messages = Messages();
  Ask(messages.szCorrupted, messages.szOk, nullptr);
  return false;
}

bool CMemCardDX::Save() {
  SaveChecksum(m_pBuffer, m_nBufferSize);
  const SSaveMessages& messages = Messages();
  if (!m_bOverwrite && FileExists(m_szPath) && Ask(messages.szOverwrite, messages.szYes, messages.szNo) == 2) {
    return ReportSaveFailed(messages);
  }
  if (!Platform::ReplaceFile(m_szPath, m_pBuffer, m_nBufferSize)) return ReportSaveFailed(messages);
  m_bDirty = false;
  return true;
}

void CMemCardDX::SetOverwrite(bool overwrite) {
  m_bOverwrite = overwrite;
  m_bDirty = true;
}

bool CMemCardDX::GetOverwrite() { return m_bOverwrite; }

int CMemCardDX::Ask(const char* text, const char* firstButton, const char* secondButton) {
  int answer = 0;
  while (answer == 0) answer = ShowMessage("", text, firstButton, secondButton, 0);
  return answer;
}

bool CMemCardDX::ReportSaveFailed(const SSaveMessages& messages) {
  Ask(messages.szSaveFailed, messages.szOk, nullptr);
  return false;
}
