#include "Framework/App/ksDataSaver.h"

#include "Framework/App/ksDataIniter.h"

namespace Kestrom {

namespace {

// The storage hands its buffer back through a pointer; the saver reads it from the storage.
void* g_pHandedBuffer = nullptr;

}  // namespace

CDataSaver::CDataSaver(const char* folderName, uint32_t recordSize, bool overwrite)
    : CMemCardDX(folderName, recordSize, &g_pHandedBuffer) {
  SetOverwrite(overwrite);
}

int CDataSaver::ShowMessage(const char* context, const char* text, const char* firstButton, const char* secondButton,
                            int) {
  return ShowMessageModal(context, text, firstButton, secondButton);
}

// Nothing shows the box: the first answer, never 0, which would make the storage ask forever.
int CDataSaver::ShowMessageModal(const char*, const char*, const char*, const char*) { return 1; }

bool LoadSaveOrWriteDefaults(CDataSaver& saver, CBaseDataIniter& initer) {
  if (saver.Load()) {
    initer.AfterLoad();
    return true;
  }
  initer.InitDefaults();
  saver.Save();
  return false;
}

}  // namespace Kestrom
