#pragma once

#include <cstdint>

#include "Fulcra/Save/CMemCardDX.h"

namespace Kestrom {

class CBaseDataIniter;

// The program's save: one record of a fixed size in the save file of the save folder, and
// the message box through which the save storage asks the player. There is no box to show
// yet, so every question takes its first answer at once: a load or a save never waits on a
// box nobody sees. The save module owns it. Main thread only.
class CDataSaver : public CMemCardDX {
 public:
  // The folder name is cleaned into one folder below the user data folder; the record is
  // zero-filled. With overwrite set an existing save is replaced without a question.
  CDataSaver(const char* folderName, uint32_t recordSize, bool overwrite);

  // The storage's questions go to the box: the context (empty from the storage) becomes the
  // title; the option has no meaning here.
  int ShowMessage(const char* context, const char* text, const char* firstButton, const char* secondButton,
                  int option) override;
  // One frame of the box: 0 while unanswered, 1 for the first button, 2 for the second.
  virtual int ShowMessageModal(const char* title, const char* text, const char* firstButton, const char* secondButton);

  // The record: the buffer from its start.
  void* GetRecord() const { return m_pBuffer; }
};

// The start-up load: the save over the record, checked by the initer; when there is none, or it is damaged, the
// initer's defaults, written at once. False when the defaults had to be written.
bool LoadSaveOrWriteDefaults(CDataSaver& saver, CBaseDataIniter& initer);

}  // namespace Kestrom
