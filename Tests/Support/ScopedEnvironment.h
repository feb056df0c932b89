#pragma once

#include <string>

// Sets (or, with a null value, unsets) an environment variable while it lives and puts the
// previous value back afterwards.
class CScopedEnvironment {
 public:
  CScopedEnvironment(const char* name, const char* value);
  ~CScopedEnvironment();
  CScopedEnvironment(const CScopedEnvironment&) = delete;
  CScopedEnvironment& operator=(const CScopedEnvironment&) = delete;

 private:
  std::string m_szName;
  std::string m_szPrevious;
  bool m_bHadValue;
};
