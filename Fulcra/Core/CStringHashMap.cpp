#include "Fulcra/Core/CStringHashMap.h"

#include <cstring>

#include "Fulcra/Core/CStr.h"

namespace {

unsigned char Upper(char c) { return ToUpperTable[static_cast<unsigned char>(c)]; }

// h is reduced once it reaches this, so that h * 32 + c never wraps around 32 bits.
const uint32_t kReduceAt = 0x3FFFFE0;

}  // namespace

char* CopyKeyUpper(const char* key) {
  const size_t length = strlen(key);
  char* copy = new char[length + 1];
  for (size_t i = 0; i <= length; ++i) copy[i] = static_cast<char>(Upper(key[i]));
  return copy;
}

uint32_t HashStringKey(const char* key, uint32_t bucketCount) {
  uint32_t h = 0;
  for (const char* p = key; *p; ++p) {
    // Bytes from 0x80 add negative amounts: the key's characters are signed.
    const int8_t c = static_cast<int8_t>(Upper(*p));
    h = h * 32 + static_cast<uint32_t>(static_cast<int32_t>(c));
    if (h >= kReduceAt) h %= bucketCount;
  }
  if (h >= bucketCount) h %= bucketCount;
  return h;
}

bool StringKeyMatches(const char* storedKey, const char* key) {
  for (;; ++storedKey, ++key) {
    if (static_cast<unsigned char>(*storedKey) != Upper(*key)) return false;
    if (*storedKey == '\0') return true;
  }
}
