#pragma once

#include <cstdint>

#include "Fulcra/Core/CStr.h"

namespace Kestrom {
class CXmlDictionary;
}

namespace Pannato {

// Money as the player's language writes it, wherever money shows (the HUD, the day's goal,
// the statistics, the shop, a reward): the phrase "MONEY" gives the format of an amount
// ("$%d", "%d $"), and a phrase that names an amount holds one "%d" where the money goes.

// The money format of the dictionary's language; "$%d" without a dictionary or when its
// phrase converts no single int.
const char* MoneyFormat(Kestrom::CXmlDictionary* dictionary);
// The money format of the game context's dictionary.
const char* MoneyFormat();

// The amount in the money format (a format that converts no single int counts as "$%d").
char* FormatMoney(SCharBuf text, const char* moneyFormat, int32_t amount);

// The phrase with the amount, in the money format, where its one int conversion stands ("%%"
// reads "%"). A phrase that is no single-int format shows as it stands, and false.
bool FormatMoneyPhrase(SCharBuf text, const char* phrase, const char* moneyFormat, int32_t amount);

}  // namespace Pannato
