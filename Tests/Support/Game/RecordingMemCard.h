#pragma once

#include <string>
#include <vector>

#include "Fulcra/Save/CMemCardDX.h"
#include "Src/Game/PN_SaveData.h"

// The game's save file through the engine's storage, answering every message with its
// first button and keeping the texts.
class CRecordingMemCard : public CMemCardDX {
 public:
  explicit CRecordingMemCard(void** buffer) : CMemCardDX("Pannato", sizeof(Pannato::SSaveData), buffer) {}

  int ShowMessage(const char*, const char* text, const char*, const char*, int) override {
    m_aShown.push_back(text);
    return 1;
  }

  std::vector<std::string> m_aShown;
};
