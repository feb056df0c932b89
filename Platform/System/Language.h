#pragma once

#include <cstddef>

namespace Platform {

// The user's language as a lower-case ISO 639 code ("de", "en", ...) into a buffer of
// at least 4 bytes: from LANG first, then SDL's preferred locales; "en" when neither
// names one (an unset LANG, "C" or "POSIX").
void GetSystemLanguageCode(char* code, size_t size);

}  // namespace Platform
