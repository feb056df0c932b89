#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"

// One fixed-size save buffer: the caller's record from offset 0, zero padding up to the next
// multiple of 8, then an 8-byte trailer whose first word is the check value.
class CGameSave : public CMemWatch {
 public:
  // Hands the zero-filled buffer back through buffer; the caller keeps its record there.
  CGameSave(uint32_t dataSize, void** buffer);
  ~CGameSave() override;
  CGameSave(const CGameSave&) = delete;
  CGameSave& operator=(const CGameSave&) = delete;

  // Null-terminated list of the save names found in the save folder.
  virtual const char* const* ListSaves() = 0;
  virtual void SetSaveName(const char* name) = 0;
  virtual bool SaveExists(const char* name) = 0;
  virtual bool Load() = 0;
  virtual bool Save() = 0;
  virtual void SetOverwrite(bool overwrite) = 0;
  virtual bool GetOverwrite() = 0;
  // Asks the player; returns 0 while unanswered (ask again), 1 for the first button and 2 for
  // the second. A null second button means the message has one button.
  virtual int ShowMessage(const char* context, const char* text, const char* firstButton, const char* secondButton,
                          int option) = 0;

  uint32_t GetBufferSize() const { return m_nBufferSize; }

 protected:
  uint32_t m_nBufferSize;
  uint8_t* m_pBuffer;
};
