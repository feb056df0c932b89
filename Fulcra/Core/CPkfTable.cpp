#include "Fulcra/Core/CPkfTable.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <random>

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Program/CloseRequest.h"

namespace {

const uint32_t kMaxExtensions = 255;  // an extension's number is one byte, from 1
// Lists, nodes and segments indexed between two looks for a close: a look costs a clock read.
const uint32_t kItemsBetweenLooks = 4096;

uint16_t U16At(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

uint32_t U32At(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

uint64_t U64At(const uint8_t* bytes) { return U32At(bytes) | static_cast<uint64_t>(U32At(bytes + 4)) << 32; }

// Segments are hashed as polynomials over the prime 2^61 - 1, at a point drawn once per
// process from the system's entropy: two different segments hash alike at no more of the
// points than the longer has bytes, so a table can't be written to crowd one slot of an index.
// The answers of a look-up never depend on the draw, only its speed.
class CSegmentHash {
 public:
  void Add(uint8_t byte) {
    m_nValue = MultiplyModPrime(m_nValue, m_nPoint) + byte + 1;
    if (m_nValue >= kPrime) m_nValue -= kPrime;
  }
  // Mixed, so that the low bits pick a slot and the high bits make a tag.
  uint64_t Get() const {
    uint64_t mixed = m_nValue;
    mixed = (mixed ^ mixed >> 33) * 0xFF51AFD7ED558CCDull;
    mixed = (mixed ^ mixed >> 33) * 0xC4CEB9FE1A85EC53ull;
    return mixed ^ mixed >> 33;
  }

 private:
  static const uint64_t kPrime = (1ull << 61) - 1;

  static uint64_t Point() {
    static const uint64_t point = [] {
      std::random_device entropy;
      const uint64_t drawn = static_cast<uint64_t>(entropy()) << 32 | entropy();
      return 256 + drawn % (kPrime - 256);
    }();
    return point;
  }

  __extension__ typedef unsigned __int128 Product;

  static uint64_t MultiplyModPrime(uint64_t a, uint64_t b) {
    const Product product = static_cast<Product>(a) * b;
    const uint64_t folded = static_cast<uint64_t>(product & kPrime) + static_cast<uint64_t>(product >> 61);
    return folded >= kPrime ? folded - kPrime : folded;
  }

  const uint64_t m_nPoint = Point();
  uint64_t m_nValue = 0;
};

// A slot's tag: the hash's high bits with the segment's length in the low nine.
uint32_t TagOf(uint64_t hashed, uint32_t length) { return (static_cast<uint32_t>(hashed >> 32) & ~0x1FFu) | length; }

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
  return Find(path, true, offset, end);
}

CPkfTable::ELookup CPkfTable::LookupInOrder(const char* path, uint64_t& offset, uint64_t& end) const {
  return Find(path, false, offset, end);
}

CPkfTable::ELookup CPkfTable::Find(const char* path, bool indexed, uint64_t& offset, uint64_t& end) const {
  SPkfKey key;
  MakeKey(path, key);
  const uint8_t number = FindExtension(key.GetExtension());
  if (number == 0) return ELookup::NotFound;
  uint8_t walkKey[sizeof(key.m_szFolded) + 1];
  memcpy(walkKey, key.m_szFolded, key.m_nCut);
  walkKey[key.m_nCut] = number;
  walkKey[key.m_nCut + 1] = 0;
  return Walk(walkKey, indexed, offset, end);
}

// A node whose segment matches is never left again, and every step moves forward in the
// table, so the walk ends within the table's size.
CPkfTable::ELookup CPkfTable::Walk(const uint8_t* key, bool indexed, uint64_t& offset, uint64_t& end) const {
  uint64_t list = m_Header.m_nTrieAt;
  for (;;) {
    uint64_t segment = 0;
    uint32_t length = 0;
    const ELookup match = FindSibling(list, key, indexed, segment, length);
    if (match != ELookup::Found) return match;
    key += length;
    const uint64_t body = segment + length + 1;
    if (body >= m_aBytes.size()) return ELookup::Damaged;
    if (m_aBytes[body] == 0) return ReadRecord(body + 1, offset, end);
    list = body;
  }
}

CPkfTable::ELookup CPkfTable::FindSibling(uint64_t list, const uint8_t* key, bool indexed, uint64_t& segment,
                                          uint32_t& length) const {
  const auto index = indexed ? m_Indexes.find(list) : m_Indexes.end();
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

// Of the indexed siblings whose segment starts the key (one a length, the empty one too), the
// first in the list's order; without one, the walk in order goes on where the index stops. Only
// the lengths some indexed segment has are looked up, the key hashed one byte further each.
CPkfTable::ELookup CPkfTable::FindIndexed(const SSiblingIndex& index, const uint8_t* key, uint64_t& segment,
                                          uint32_t& length) const {
  uint64_t first = std::numeric_limits<uint64_t>::max();
  CSegmentHash hash;
  for (uint32_t prefix = 0;; ++prefix) {
    if (index.m_Lengths[prefix]) {
      const uint32_t at = index.m_aSlots[SlotOf(index, key, prefix, hash.Get())].m_nSegment;
      if (at != 0 && at < first) first = at, length = prefix;
    }
    if (prefix == index.m_nLongest || key[prefix] == 0) break;
    hash.Add(key[prefix]);
  }
  if (first == std::numeric_limits<uint64_t>::max()) return FindInOrder(index.m_nRestAt, key, segment, length);
  segment = first;
  return ELookup::Found;
}

uint64_t CPkfTable::SlotOf(const SSiblingIndex& index, const uint8_t* bytes, uint32_t length, uint64_t hashed) const {
  const uint64_t mask = index.m_aSlots.size() - 1;
  const uint32_t tag = TagOf(hashed, length);
  for (uint64_t slot = hashed & mask;; slot = (slot + 1) & mask) {
    const SSlot& held = index.m_aSlots[slot];
    if (held.m_nSegment == 0) return slot;
    if (held.m_nTag == tag && memcmp(m_aBytes.data() + held.m_nSegment, bytes, length) == 0) return slot;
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
// another stops its index there. Offsets must fit the index's 32 bits. In a table as written no
// two segments share a byte, so the bytes of all segments with their ends add up to less than
// the table's size; nodes laid over each other can make them many times more, and once the
// indexes have read as many as the table has, the lists left are walked in order.
void CPkfTable::IndexSiblingLists() {
  if (m_aBytes.size() > std::numeric_limits<uint32_t>::max()) return;
  std::vector<bool> seen(m_aBytes.size());
  uint64_t budget = m_aBytes.size();
  std::vector<uint32_t> lists = {m_Header.m_nTrieAt};
  while (!lists.empty()) {
    LookForClose();
    const uint64_t list = lists.back();
    lists.pop_back();
    if (!IndexList(list, seen, lists, budget)) return;
  }
}

bool CPkfTable::IndexList(uint64_t list, std::vector<bool>& seen, std::vector<uint32_t>& childLists, uint64_t& budget) {
  const uint64_t size = m_aBytes.size();
  std::vector<uint32_t> segments;
  uint64_t node = list;
  uint64_t segment = 0;
  uint32_t length = 0;
  uint64_t next = 0;
  bool spent = false;
  for (; node < size && m_aBytes[node] != 0 && !seen[node] && ReadNode(node, segment, length, next); node = next) {
    if (length + 1 > budget) {
      spent = true;
      break;
    }
    LookForClose();
    budget -= length + 1;
    seen[node] = true;
    const uint64_t body = segment + length + 1;
    if (length <= kLongestSegment) segments.push_back(static_cast<uint32_t>(segment));
    if (length <= kLongestSegment && body < size && m_aBytes[body] != 0) childLists.push_back(uint32_t(body));
  }
  if (segments.size() >= kIndexedSiblings) {
    SSiblingIndex& index = m_Indexes[list];
    index.m_nRestAt = node;
    FillIndex(index, segments);
  }
  return !spent;
}

void CPkfTable::FillIndex(SSiblingIndex& index, const std::vector<uint32_t>& segments) {
  index.m_aSlots.assign(std::bit_ceil(segments.size() * 2), SSlot{0, 0});
  for (const uint32_t at : segments) {
    LookForClose();
    const uint8_t* bytes = m_aBytes.data() + at;
    CSegmentHash hash;
    uint32_t length = 0;
    for (; bytes[length] != 0; ++length) hash.Add(bytes[length]);
    SSlot& slot = index.m_aSlots[SlotOf(index, bytes, length, hash.Get())];
    if (slot.m_nSegment != 0) continue;  // an earlier sibling of the same segment is the one found
    slot = SSlot{at, TagOf(hash.Get(), length)};
    index.m_Lengths.set(length);
    index.m_nLongest = std::max(index.m_nLongest, length);
  }
}

void CPkfTable::LookForClose() {
  if (++m_nItemsSinceLook < kItemsBetweenLooks) return;
  m_nItemsSinceLook = 0;
  EndIfCloseRequested();
}
