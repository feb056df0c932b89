/*
 * Reaches the current context's dictionary through CContext::Get. Falls back to the ID or "en"
 * when there is no context or no dictionary.
 */
#include "Src/Game/PN_ContextPhrase.h"

#include "Framework/Resources/ksXmlDictionary.h"
#include "Src/Game/PN_Context.h"

namespace Pannato {

Kestrom::CXmlDictionary* ContextDictionary() {
  const CContext* context = CContext::Get();
  return context ? context->m_pDictionary : nullptr;
}

const char* ContextPhrase(const char* id) {
  Kestrom::CXmlDictionary* dictionary = ContextDictionary();
  // Without a dictionary, the caller's own pointer comes back.
  return dictionary ? dictionary->GetPhrase(id) : id;
}

const char* ContextLanguageCode() {
  const Kestrom::CXmlDictionary* dictionary = ContextDictionary();
  return dictionary ? dictionary->GetLanguageCode().GetText() : "en";
}

}  // namespace Pannato
