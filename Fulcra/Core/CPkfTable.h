#pragma once

#include <cstdint>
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
// damaged table is reported as such, never read past.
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

  // False when the header or the extension list is damaged.
  bool Load(std::vector<uint8_t> bytes);
  // The archive offsets [offset, end) of the file at path.
  ELookup Lookup(const char* path, uint64_t& offset, uint64_t& end) const;

  const PkfTableHeader& GetHeader() const { return m_Header; }

 private:
  bool ParseHeader();
  bool CountExtensions();
  uint8_t FindExtension(const char* extension) const;
  ELookup Walk(const uint8_t* key, uint64_t& offset, uint64_t& end) const;
  bool ReadVarint(uint64_t& at, uint64_t& value) const;
  ELookup MatchSegment(uint64_t at, const uint8_t* key, uint32_t& length) const;
  ELookup ReadRecord(uint64_t at, uint64_t& offset, uint64_t& end) const;

  std::vector<uint8_t> m_aBytes;
  PkfTableHeader m_Header;
};
