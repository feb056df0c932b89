#pragma once

#include <bitset>
#include <cstdint>
#include <unordered_map>
#include <vector>

// What the first bytes of an archive's table file say, with the list and the trie as
// offsets into the table bytes.
struct PkfTableHeader {
  uint16_t m_nVersion = 0;
  int32_t m_nPartFileVersion = -1;  // -1 when the table names none
  uint32_t m_nExtensionsAt = 0;
  uint32_t m_nTrieAt = 0;
  uint8_t m_nPartCount = 1;
};

// A path as the table looks it up: folded ('a'..'z' upper-cased, '/' made '\'), cut at
// its last '.'; the extension follows the cut.
struct SPkfKey {
  char m_szFolded[256];
  uint32_t m_nCut;  // index of the last '.', or the length when there is none

  const char* GetExtension() const { return m_szFolded[m_nCut] ? m_szFolded + m_nCut + 1 : ""; }
};

// The table file of an archive (".PK2"), kept as read and searched in place. Its bytes
// come from disk and are not trusted: every walk is bounded by the table's size, and a
// damaged table is reported as such, never read past. A long list of siblings gets an index
// by segment when the table loads, so that a look-up does not try every sibling before the
// one it wants. Lookup answers what LookupInOrder answers for any bytes Load accepts: the same
// result, and for a found file the same offsets. Indexing reads no more segment bytes than the
// table has and hashes them with a key the file can't know, so however the names are chosen
// Load takes time in proportion to the table's size; lists it leaves are walked in order.
class CPkfTable {
 public:
  enum class ELookup { Found, NotFound, Damaged };

  static const uint32_t kPartShift = 30;  // bits 30 and up of an archive offset pick the part
  static const uint64_t kPartOffsetMask = (1ull << kPartShift) - 1;
  static const uint16_t kFirstVersion = 0x100;  // one ".PKF" data file, 32-bit offsets
  static const uint16_t kPartsVersion = 0x101;  // numbered parts without a part-file version

  static void MakeKey(const char* path, SPkfKey& key);
  // Orders extensions as the table lists them: byte by byte, bytes taken as signed.
  static int CompareExtensions(const char* a, const char* b);

  // Lists of at least this many siblings are indexed.
  static const uint32_t kIndexedSiblings = 32;

  // False when the header or the extension list is damaged.
  bool Load(std::vector<uint8_t> bytes);
  // The archive offsets [offset, end) of the file at path.
  ELookup Lookup(const char* path, uint64_t& offset, uint64_t& end) const;
  // The same look-up without the indexes: in each list the siblings are tried in order, the
  // first whose segment (empty or not) starts what is left of the key is entered and never
  // left, and damage met before it is the answer.
  ELookup LookupInOrder(const char* path, uint64_t& offset, uint64_t& end) const;

  const PkfTableHeader& GetHeader() const { return m_Header; }

 private:
  // A look-up key is a folded path of at most 255 characters and its extension's number: a
  // longer segment never matches.
  static const uint32_t kLongestSegment = 256;

  // One long list's first node of each segment, by segment hash in open addressing, and
  // where the indexed nodes stop: the list's end, a damaged node, a node of another list or
  // the end of what the table may have indexed.
  struct SSlot {
    uint32_t m_nSegment;  // where it starts; 0 is a free slot (a segment follows its node's skip)
    uint32_t m_nTag;      // high bits of the segment's hash, its length in the low nine
  };
  struct SSiblingIndex {
    std::vector<SSlot> m_aSlots;
    std::bitset<kLongestSegment + 1> m_Lengths;  // that some indexed segment has
    uint32_t m_nLongest = 0;
    uint64_t m_nRestAt = 0;
  };

  bool ParseHeader();
  bool CountExtensions();
  uint8_t FindExtension(const char* extension) const;
  ELookup Find(const char* path, bool indexed, uint64_t& offset, uint64_t& end) const;
  ELookup Walk(const uint8_t* key, bool indexed, uint64_t& offset, uint64_t& end) const;
  // The first sibling of the list whose segment starts the key: where its segment starts
  // and how long it is.
  ELookup FindSibling(uint64_t list, const uint8_t* key, bool indexed, uint64_t& segment, uint32_t& length) const;
  ELookup FindInOrder(uint64_t node, const uint8_t* key, uint64_t& segment, uint32_t& length) const;
  ELookup FindIndexed(const SSiblingIndex& index, const uint8_t* key, uint64_t& segment, uint32_t& length) const;
  bool ReadVarint(uint64_t& at, uint64_t& value) const;
  ELookup MatchSegment(uint64_t at, const uint8_t* key, uint32_t& length) const;
  ELookup ReadRecord(uint64_t at, uint64_t& offset, uint64_t& end) const;

  // A node's segment and where the node's next sibling starts; false for a damaged node.
  bool ReadNode(uint64_t node, uint64_t& segment, uint32_t& length, uint64_t& next) const;
  void IndexSiblingLists();
  // False once the segment bytes the indexes may read are spent.
  bool IndexList(uint64_t list, std::vector<bool>& seen, std::vector<uint32_t>& childLists, uint64_t& budget);
  void FillIndex(SSiblingIndex& index, const std::vector<uint32_t>& segments);
  // Indexing the largest tables takes seconds: a close is listened for between items.
  void LookForClose();
  // The slot holding the indexed segment equal to bytes[0, length), or the free slot where it
  // would go; hashed is the hash of those bytes.
  uint64_t SlotOf(const SSiblingIndex& index, const uint8_t* bytes, uint32_t length, uint64_t hashed) const;

  std::vector<uint8_t> m_aBytes;
  PkfTableHeader m_Header;
  std::unordered_map<uint64_t, SSiblingIndex> m_Indexes;  // by the list's start
  uint32_t m_nItemsSinceLook = 0;
};
