/*
 * Picks and formats the number form of a counted phrase. PluralForm maps the count to a form index
 * through the language's plural rule. FormatCountPhrase then skips that many "|" separators and
 * formats the chosen form with the count.
 */
#include "Src/Game/PN_PluralText.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "Framework/Resources/ksLanguages.h"
#include "Src/Game/PN_IntegerText.h"

namespace Pannato {

namespace {

// Worked: 112 has tens 12 and ones 2, so it is not the few but the many (2); 22 has tens 22 and
// ones 2, so it takes the few (1).
int32_t RussianForm(int64_t count) {
  const int64_t tens = count % 100, ones = count % 10;
  if (ones == 1 && tens != 11) return 0;
  if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) return 1;
  return 2;
}

}  // namespace

int32_t PluralForm(const char* languageCode, int32_t count) {
  // The count is widened to 64 bits before llabs, so INT32_MIN does not overflow, and a negative
  // count takes the form of its size.
  const int64_t size = std::llabs(int64_t(count));
  const Kestrom::SLanguage* language = Kestrom::FindLanguage(languageCode);
  switch (language ? language->m_ePlural : Kestrom::EPluralRule::kOne) {
    case Kestrom::EPluralRule::kRussian:
      return RussianForm(size);
    case Kestrom::EPluralRule::kUpToOne:
      return size <= 1 ? 0 : 1;
    case Kestrom::EPluralRule::kOne:
      break;
  }
  return size == 1 ? 0 : 1;
}

bool FormatCountPhrase(SCharBuf text, const char* phrase, const char* languageCode, int32_t count) {
  const char* form = phrase;
  for (int32_t n = PluralForm(languageCode, count); n > 0; --n) {
    const char* next = std::strchr(form, '|');
    if (!next) break;
    form = next + 1;
  }
  const std::string chosen(form, std::strcspn(form, "|"));
  return FormatSingleInteger(text, chosen.c_str(), count);
}

}  // namespace Pannato
