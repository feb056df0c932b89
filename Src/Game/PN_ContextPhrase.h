#pragma once

namespace Pannato {

// The phrase of the ID in the game context's dictionary; the ID itself while there is none.
const char* ContextPhrase(const char* id);
// The language code the context's dictionary was read in; "en" while there is none.
const char* ContextLanguageCode();

}  // namespace Pannato
