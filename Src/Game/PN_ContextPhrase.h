#pragma once

namespace Kestrom {
class CXmlDictionary;
}

namespace Pannato {

// The game context's dictionary; null while there is none.
Kestrom::CXmlDictionary* ContextDictionary();
// The phrase of the ID in the game context's dictionary; the ID itself while there is none.
const char* ContextPhrase(const char* id);
// The language code the context's dictionary was read in; "en" while there is none.
const char* ContextLanguageCode();

}  // namespace Pannato
