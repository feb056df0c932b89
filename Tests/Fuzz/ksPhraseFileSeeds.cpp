// The demo dictionaries and phrase files with escapes, fallbacks, duplicates and empty
// texts; the first byte of each seed is the language index it is read in.
#include <string>

#include "Tests/Fuzz/FuzzSeeds.h"

namespace {

// The language index goes first as a single byte, the one the fuzz target reads into
// g_nLanguageIndex; the file follows unchanged.
FuzzSeeds::Seed InLanguage(char language, const FuzzSeeds::Seed& file) {
  FuzzSeeds::Seed seed(1, static_cast<uint8_t>(language));
  seed.insert(seed.end(), file.begin(), file.end());
  return seed;
}

FuzzSeeds::Seed Text(const std::string& text) { return FuzzSeeds::Seed(text.begin(), text.end()); }

std::vector<FuzzSeeds::Seed> MakeSeeds() {
  const FuzzSeeds::Seed demo = FuzzSeeds::ReadSourceFile("Content/System/Configs/SystemDictionary.xml");
  const FuzzSeeds::Seed game = FuzzSeeds::ReadSourceFile("Content/App/Configs/GameDictionary.xml");
  // Covers line-break escapes, hex escapes both well and badly formed, several languages for
  // fallback, an empty text and an absent one, and two IDs that differ only in case. It also has
  // an empty ID, a phrase with no ID and an element that is not a Phrase.
  const FuzzSeeds::Seed phrases = Text(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Dictionary>\n"
      "  <Phrase ID=\"LINES\"><en Text=\"Line one\\nLine two\"/><de Text=\"Zeile\\neins\"/></Phrase>\n"
      "  <Phrase ID=\"BYTES\"><uk Text=\"\\x41BC \\x4 \\xZZ \\x5cn \\x02\\x10\\x20\\x30red\\x03\"/></Phrase>\n"
      "  <Phrase ID=\"FALLBACK\"><fr Text=\"fr\"/><es Text=\"es\"/><en Text=\"en\"/></Phrase>\n"
      "  <Phrase ID=\"EMPTY\"><en Text=\"\"/><ca/></Phrase>\n"
      "  <Phrase ID=\"empty\"><en Text=\"second\"/></Phrase>\n"
      "  <Phrase ID=\"\"><en Text=\"no id\"/></Phrase>\n"
      "  <Phrase><ru Text=\"\xD0\x96\"/></Phrase>\n"
      "  <Other ID=\"OTHER\"><en Text=\"other\"/></Other>\n"
      "</Dictionary>\n");
  // The same files are read under several language indices. Index -1 is stored as the byte 0xFF,
  // which the target turns back into -1 through int8_t.
  return {InLanguage(0, demo),    InLanguage(9, demo),     InLanguage(2, game),
          InLanguage(9, game),    InLanguage(1, phrases),  InLanguage(4, phrases),
          InLanguage(6, phrases), InLanguage(10, phrases), InLanguage(-1, phrases)};
}

const FuzzSeeds kSeeds("ksPhraseFileFuzz", MakeSeeds);

}  // namespace
