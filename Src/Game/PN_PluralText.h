#pragma once

#include <cstdint>

#include "Fulcra/Core/CStr.h"

namespace Pannato {

// A phrase that counts something holds one form per number form of its language, split by
// "|", each with one "%d": "+%d second|+%d seconds" in English, three forms in Russian
// ("+%d секунда|+%d секунды|+%d секунд": 1, 21; 2..4, 22..24; 0, 5..20, 25..30).

// Which form of its language's phrases the count takes: English, German, Dutch, Italian and
// Spanish have the one (1) and the others; French the one (0 and 1) and the others; Russian the
// one (1, 21, 31, ... but 11), the few (2..4, 22..24, ... but 12..14) and the many. Each
// language's rule is its row's in Kestrom::kLanguages; an unknown code counts as English.
int32_t PluralForm(const char* languageCode, int32_t count);

// The phrase's form for the count (its last form when it has fewer), formatted with the
// count. A form that is no single-int format shows as it stands, and false.
bool FormatCountPhrase(SCharBuf text, const char* phrase, const char* languageCode, int32_t count);

}  // namespace Pannato
