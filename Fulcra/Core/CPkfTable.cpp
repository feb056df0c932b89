#include "Fulcra/Core/CPkfTable.h"

#include <cstring>

#include "Fulcra/Core/CStr.h"

namespace {

const uint32_t kMaxExtensions = 255;  // an extension's number is one byte, from 1

uint16_t U16At(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

uint32_t U32At(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

uint64_t U64At(const uint8_t* bytes) { return U32At(bytes) | static_cast<uint64_t>(U32At(bytes + 4)) << 32; }

unsigned char FoldPathChar(unsigned char c) { return c == '/' ? '\\' : ToUpperTable[c]; }

}  // namespace

void CPkfTable::MakeKey(const char* path, SPkfKey& key) {
  uint32_t length = 0;
  for (; length + 1 < sizeof(key.m_szFolded) && path[length]; ++length) {
    key.m_szFolded[length] = static_cast<char>(FoldPathChar(static_cast<unsigned char>(path[length])));
  }
  key.m_szFolded[length] = '\0';
  const char* dot = strrchr(key.m_szFolded, '.');
  key.m_nCut = dot ? static_cast<uint32_t>(dot - key.m_szFolded) : length;
}

int CPkfTable::CompareExtensions(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const signed char left = static_cast<signed char>(*a);
    const signed char right = static_cast<signed char>(*b);
    if (left != right) return left < right ? -1 : 1;
    if (left == 0) return 0;
  }
}

bool CPkfTable::Load(std::vector<uint8_t> bytes) {
  m_aBytes = std::move(bytes);
  m_Header = PkfTableHeader();
  return ParseHeader() && CountExtensions();
}

bool CPkfTable::ParseHeader() {
  const uint8_t* table = m_aBytes.data();
  const size_t size = m_aBytes.size();
  if (size < 4) return false;
  m_Header.m_nVersion = U16At(table);
  if (m_Header.m_nVersion == kFirstVersion) {
    m_Header.m_nTrieAt = U16At(table + 2);
    m_Header.m_nExtensionsAt = 4;
  } else if (m_Header.m_nVersion == kPartsVersion) {
    if (size < 5) return false;
    m_Header.m_nPartCount = table[2];
    m_Header.m_nTrieAt = U16At(table + 3);
    m_Header.m_nExtensionsAt = 5;
  } else {
    if (size < 9) return false;
    m_Header.m_nTrieAt = U16At(table + 2);
    m_Header.m_nPartFileVersion = static_cast<int32_t>(U32At(table + 4));
    m_Header.m_nPartCount = table[8];
    m_Header.m_nExtensionsAt = 9;
  }
  return m_Header.m_nPartCount > 0 && m_Header.m_nTrieAt < size;
}

// The list must end (with an empty entry) inside the table, and its numbers fit a byte.
bool CPkfTable::CountExtensions() {
  uint64_t at = m_Header.m_nExtensionsAt;
  for (uint32_t count = 0; count <= kMaxExtensions; ++count) {
    const void* end = at < m_aBytes.size() ? memchr(m_aBytes.data() + at, 0, m_aBytes.size() - at) : nullptr;
    if (!end) return false;
    const uint64_t length = static_cast<const uint8_t*>(end) - (m_aBytes.data() + at);
    if (length == 0) return true;
    at += length + 1;
  }
  return false;
}

uint8_t CPkfTable::FindExtension(const char* extension) const {
  const char* entry = reinterpret_cast<const char*>(m_aBytes.data() + m_Header.m_nExtensionsAt);
  for (uint8_t number = 1; *entry; ++number) {
    const int order = CompareExtensions(entry, extension);
    if (order == 0) return number;
    if (order > 0) break;
    entry += strlen(entry) + 1;
  }
  return 0;
}

CPkfTable::ELookup CPkfTable::Lookup(const char* path, uint64_t& offset, uint64_t& end) const {
  SPkfKey key;
  MakeKey(path, key);
  const uint8_t number = FindExtension(key.GetExtension());
  if (number == 0) return ELookup::NotFound;
  uint8_t walkKey[sizeof(key.m_szFolded) + 1];
  memcpy(walkKey, key.m_szFolded, key.m_nCut);
  walkKey[key.m_nCut] = number;
  walkKey[key.m_nCut + 1] = 0;
  return Walk(walkKey, offset, end);
}

// Siblings are tried in order; a node whose segment matches is never left again, and
// every step moves forward in the table, so the walk ends within the table's size.
CPkfTable::ELookup CPkfTable::Walk(const uint8_t* key, uint64_t& offset, uint64_t& end) const {
  const uint64_t size = m_aBytes.size();
  uint64_t node = m_Header.m_nTrieAt;
  for (;;) {
    if (node >= size) return ELookup::Damaged;
    if (m_aBytes[node] == 0) return ELookup::NotFound;
    uint64_t segment = node;
    uint64_t skip = 0;
    if (!ReadVarint(segment, skip)) return ELookup::Damaged;
    uint32_t length = 0;
    const ELookup match = MatchSegment(segment, key, length);
    if (match == ELookup::Damaged) return match;
    if (match == ELookup::NotFound) {
      node = segment + skip;
      continue;
    }
    key += length;
    const uint64_t body = segment + length + 1;
    if (body >= size) return ELookup::Damaged;
    if (m_aBytes[body] == 0) return ReadRecord(body + 1, offset, end);
    node = body;
  }
}

// Seven bits a byte, most significant group first, the high bit set on all but the last.
bool CPkfTable::ReadVarint(uint64_t& at, uint64_t& value) const {
  value = 0;
  for (;;) {
    if (at >= m_aBytes.size()) return false;
    const uint8_t byte = m_aBytes[at++];
    value = value << 7 | (byte & 0x7F);
    if (value > m_aBytes.size()) return false;
    if (!(byte & 0x80)) return true;
  }
}

CPkfTable::ELookup CPkfTable::MatchSegment(uint64_t at, const uint8_t* key, uint32_t& length) const {
  for (length = 0;; ++length) {
    if (at + length >= m_aBytes.size()) return ELookup::Damaged;
    const uint8_t byte = m_aBytes[at + length];
    if (byte == 0) return ELookup::Found;
    if (byte != key[length]) return ELookup::NotFound;
  }
}

CPkfTable::ELookup CPkfTable::ReadRecord(uint64_t at, uint64_t& offset, uint64_t& end) const {
  const bool narrow = m_Header.m_nVersion == kFirstVersion;
  const uint64_t recordSize = narrow ? 8 : 12;
  if (at + recordSize > m_aBytes.size()) return ELookup::Damaged;
  const uint8_t* record = m_aBytes.data() + at;
  offset = narrow ? U32At(record) : U64At(record);
  const uint32_t size = U32At(record + (narrow ? 4 : 8));
  // The file must lie in parts that exist.
  const uint64_t parts = m_Header.m_nPartCount;
  if ((offset >> kPartShift) >= parts) return ELookup::Damaged;
  end = offset + size;
  if (size > 0 && ((end - 1) >> kPartShift) >= parts) return ELookup::Damaged;
  return ELookup::Found;
}
