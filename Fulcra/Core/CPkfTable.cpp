#include "Fulcra/Core/CPkfTable.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "Fulcra/Core/CStr.h"

namespace {

const uint32_t kMaxExtensions = 255;  // an extension's number is one byte, from 1
// A look-up key is a folded path of at most 255 characters and its extension's number: a
// longer segment never matches.
const uint32_t kLongestSegment = 256;

uint16_t U16At(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

uint32_t U32At(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

uint64_t U64At(const uint8_t* bytes) { return U32At(bytes) | static_cast<uint64_t>(U32At(bytes + 4)) << 32; }

// FNV-1a.
uint64_t HashBytes(const uint8_t* bytes, uint32_t length) {
  uint64_t hash = 14695981039346656037ull;
  for (uint32_t i = 0; i < length; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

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
  m_Indexes.clear();
  if (!ParseHeader() || !CountExtensions()) return false;
  IndexSiblingLists();
  return true;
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

// A node whose segment matches is never left again, and every step moves forward in the
// table, so the walk ends within the table's size.
CPkfTable::ELookup CPkfTable::Walk(const uint8_t* key, uint64_t& offset, uint64_t& end) const {
  uint64_t list = m_Header.m_nTrieAt;
  for (;;) {
    uint64_t segment = 0;
    uint32_t length = 0;
    const ELookup match = FindSibling(list, key, segment, length);
    if (match != ELookup::Found) return match;
    key += length;
    const uint64_t body = segment + length + 1;
    if (body >= m_aBytes.size()) return ELookup::Damaged;
    if (m_aBytes[body] == 0) return ReadRecord(body + 1, offset, end);
    list = body;
  }
}

CPkfTable::ELookup CPkfTable::FindSibling(uint64_t list, const uint8_t* key, uint64_t& segment,
                                          uint32_t& length) const {
  const auto index = m_Indexes.find(list);
  if (index != m_Indexes.end()) return FindIndexed(index->second, key, segment, length);
  return FindInOrder(list, key, segment, length);
}

// Siblings are tried in order.
CPkfTable::ELookup CPkfTable::FindInOrder(uint64_t node, const uint8_t* key, uint64_t& segment,
                                          uint32_t& length) const {
  const uint64_t size = m_aBytes.size();
  for (;;) {
    if (node >= size) return ELookup::Damaged;
    if (m_aBytes[node] == 0) return ELookup::NotFound;
    segment = node;
    uint64_t skip = 0;
    if (!ReadVarint(segment, skip)) return ELookup::Damaged;
    const ELookup match = MatchSegment(segment, key, length);
    if (match != ELookup::NotFound) return match;
    node = segment + skip;
  }
}

// Of the indexed siblings whose segment starts the key (one a length), the first in the
// list's order; without one, the walk in order goes on where the index stops.
CPkfTable::ELookup CPkfTable::FindIndexed(const SSiblingIndex& index, const uint8_t* key, uint64_t& segment,
                                          uint32_t& length) const {
  const uint64_t mask = index.m_aSegments.size() - 1;
  uint64_t first = std::numeric_limits<uint64_t>::max();
  for (uint32_t prefix = 1; prefix <= kLongestSegment && key[prefix - 1] != 0; ++prefix) {
    for (uint64_t slot = HashBytes(key, prefix) & mask; index.m_aSegments[slot] != 0; slot = (slot + 1) & mask) {
      const uint64_t at = index.m_aSegments[slot];
      if (at + prefix < m_aBytes.size() && m_aBytes[at + prefix] == 0 &&
          memcmp(m_aBytes.data() + at, key, prefix) == 0) {
        if (at < first) first = at, length = prefix;
        break;
      }
    }
  }
  if (first == std::numeric_limits<uint64_t>::max()) return FindInOrder(index.m_nRestAt, key, segment, length);
  segment = first;
  return ELookup::Found;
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

bool CPkfTable::ReadNode(uint64_t node, uint64_t& segment, uint32_t& length, uint64_t& next) const {
  segment = node;
  uint64_t skip = 0;
  if (!ReadVarint(segment, skip)) return false;
  // A segment too long to match any key only has to end before the table does.
  const uint64_t reach = std::min<uint64_t>(kLongestSegment + 1, m_aBytes.size() - segment);
  const void* zero = memchr(m_aBytes.data() + segment, 0, reach);
  if (!zero && reach <= kLongestSegment) return false;
  length = zero ? static_cast<uint32_t>(static_cast<const uint8_t*>(zero) - (m_aBytes.data() + segment))
                : kLongestSegment + 1;
  next = segment + skip;
  return true;
}

// Every list reached from the trie's first, each node once: a list that runs into a node of
// another stops its index there. Offsets must fit the index's 32 bits.
void CPkfTable::IndexSiblingLists() {
  if (m_aBytes.size() > std::numeric_limits<uint32_t>::max()) return;
  std::vector<bool> seen(m_aBytes.size());
  std::vector<uint32_t> lists = {m_Header.m_nTrieAt};
  while (!lists.empty()) {
    const uint64_t list = lists.back();
    lists.pop_back();
    IndexList(list, seen, lists);
  }
}

void CPkfTable::IndexList(uint64_t list, std::vector<bool>& seen, std::vector<uint32_t>& childLists) {
  const uint64_t size = m_aBytes.size();
  std::vector<uint32_t> segments;
  uint64_t node = list;
  uint64_t segment = 0;
  uint32_t length = 0;
  uint64_t next = 0;
  for (; node < size && m_aBytes[node] != 0 && !seen[node] && ReadNode(node, segment, length, next); node = next) {
    seen[node] = true;
    const uint64_t body = segment + length + 1;
    if (length <= kLongestSegment) segments.push_back(static_cast<uint32_t>(segment));
    if (length <= kLongestSegment && body < size && m_aBytes[body] != 0) childLists.push_back(uint32_t(body));
  }
  if (segments.size() < kIndexedSiblings) return;
  SSiblingIndex& index = m_Indexes[list];
  index.m_nRestAt = node;
  index.m_aSegments.assign(std::bit_ceil(segments.size() * 2), 0);
  const uint64_t mask = index.m_aSegments.size() - 1;
  for (const uint32_t at : segments) {
    const uint32_t atLength = static_cast<uint32_t>(strlen(reinterpret_cast<const char*>(m_aBytes.data() + at)));
    uint64_t slot = HashBytes(m_aBytes.data() + at, atLength) & mask;
    for (; index.m_aSegments[slot] != 0; slot = (slot + 1) & mask) {
      if (strcmp(reinterpret_cast<const char*>(m_aBytes.data() + index.m_aSegments[slot]),
                 reinterpret_cast<const char*>(m_aBytes.data() + at)) == 0) {
        break;  // an earlier sibling of the same segment is the one found
      }
    }
    if (index.m_aSegments[slot] == 0) index.m_aSegments[slot] = at;
  }
}
