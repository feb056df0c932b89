#include "Src/Game/PN_GameMain.h"

#include "Framework/App/ksApplication.h"
#include "Framework/Resources/ksXmlDictionary.h"
#include "Fulcra/Core/CStr.h"
#include "Fulcra/Program/Engine.h"
#include "Fulcra/Program/EngineClock.h"
#include "Src/Game/PN_DataIniter.h"

namespace {

const float kFrameSeconds = 1.0f / 60.0f;

}  // namespace

// Until the game stands, the program shows its (black) window until it is closed.
void GameMain(int) {
  EngineInit();
  while (EngineUpdate()) {
    if (EngineBeginFrame()) EnginePresentFrame();
    SleepSeconds(kFrameSeconds);
  }
  EngineDeinit();
}

void CreateGameSaveInfo(Kestrom::CApplication& application) {
  Kestrom::CXmlDictionary* dictionary = application.GetDictionary();
  // The text of a missing phrase lasts only until the next miss: the first is copied.
  const CStr title(dictionary->GetPhrase("SAVE_TITLE_0"));
  application.CreateSaveInfo(title.GetText(), dictionary->GetPhrase("SAVE_TITLE_1"), new Pannato::CDataIniter);
}
