/*
 * Writes money amounts using the format from the dictionary's "MONEY" phrase, falling back to
 * "$%d" whenever a format is not a single-int one.
 */
#include "Src/Game/PN_MoneyText.h"

#include <string>

#include "Framework/Resources/ksXmlDictionary.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_IntegerText.h"

namespace Pannato {

namespace {

const char kPlainMoney[] = "$%d";

}  // namespace

const char* MoneyFormat(Kestrom::CXmlDictionary* dictionary) {
  const char* format = dictionary ? dictionary->GetPhrase("MONEY") : kPlainMoney;
  // A translated phrase is used only when it converts exactly one integer, since it is passed an
  // int.
  return IsSingleIntegerFormat(format) ? format : kPlainMoney;
}

const char* MoneyFormat() { return MoneyFormat(CContext::Lent(&CContext::m_pDictionary)); }

char* FormatMoney(SCharBuf text, const char* moneyFormat, int32_t amount) {
  // If the given format fails, the amount is written again with the plain format.
  if (!FormatSingleInteger(text, moneyFormat, amount)) FormatSingleInteger(text, kPlainMoney, amount);
  return text.data;
}

bool FormatMoneyPhrase(SCharBuf text, const char* phrase, const char* moneyFormat, int32_t amount) {
  if (!IsSingleIntegerFormat(phrase)) {
    text.Format("%s", phrase);
    return false;
  }
  char money[64];
  FormatMoney(SCharBuf(money), moneyFormat, amount);
  std::string written;
  for (const char* c = phrase; *c; ++c) {
    if (*c != '%') {
      written += *c;
    } else if (c[1] == '%') {
      // "%%" copies a single "%".
      written += *++c;
    } else {
      // The money text takes the conversion's place; the flags and width are skipped.
      written += money;
      c = SkipFlagsAndWidth(c + 1);
    }
  }
  // Going through "%s" keeps any '%' in the copied text from being read as a conversion. For
  // example, "Goal: %d" with "%d $" and 50 gives "Goal: 50 $".
  text.Format("%s", written.c_str());
  return true;
}

}  // namespace Pannato
