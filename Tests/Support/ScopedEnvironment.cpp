/*
 * Changes one environment variable for a scope and restores the earlier value, or its absence, on
 * destruction.
 */
#include "Support/ScopedEnvironment.h"

#include <cstdlib>

namespace {

void SetOrUnset(const char* name, const char* value) {
  if (value != nullptr) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

}  // namespace

CScopedEnvironment::CScopedEnvironment(const char* name, const char* value) : m_szName(name) {
  const char* previous = getenv(name);
  m_bHadValue = previous != nullptr;
  // The text is copied because setenv may invalidate what getenv returned.
  if (m_bHadValue) m_szPrevious = previous;
  SetOrUnset(name, value);
}

CScopedEnvironment::~CScopedEnvironment() {
  SetOrUnset(m_szName.c_str(), m_bHadValue ? m_szPrevious.c_str() : nullptr);
}
