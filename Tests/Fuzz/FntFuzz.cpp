// Any bytes given to the font reader must build a font or end in one of its fatal errors,
// never read outside the file; text laid out with whatever it built stays inside its
// glyphs and tables.
#include <cstddef>
#include <cstdint>

#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/FontFile.h"
#include "Fulcra/Render/FontPage.h"

namespace {

struct SFatalError {};

// A fatal error of the reader is an answer, not a crash: it unwinds back here.
void ThrowFatal(const char*, int, const char*) { throw SFatalError(); }

// Every kind of token: glyphs, UTF-8 of two to four bytes, colour and icon bytes, line
// breaks, controls, stray bytes, and a colour cut short by the end.
const char kText[] =
    "Text (wraps) here, A-Z! \xC3\xA9\xE2\x82\xAC\xD0\x96\xF0\x9F\x98\x80\x02\x10\x20\x30red\x03 \x04\x01"
    "\r\n\n\r\t\x05(x)\x7F\x80\xFF\xC3 long-word-without-spaces-at-all\x02\x01";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ErrorHandler = ThrowFatal;
  try {
    const SFontFile file = ReadFontFile(data, size, "fuzz.fnt");
    ExpandFontCoverage(file.coverage, file.nPageWidth, file.nPageHeight);
    CFont font;
    font.LoadFromMemory(data, size, "fuzz.fnt");
    for (bool spacesOnly : {true, false}) {
      font.SetBreakAtSpacesOnly(spacesOnly);
      font.SetWrapWidth(spacesOnly ? 60.0f : 65536.0f);
      float width = 0;
      float height = 0;
      font.GetTextSize(kText, 0, &width, &height);
    }
  } catch (const SFatalError&) {
  }
  return 0;
}
