#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Fulcra/Core/CPkfTable.h"
#include "Fulcra/Program/CloseRequest.h"
#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

namespace {

// Version 0x100, one file "a.txt" of 5 bytes at offset 0.
const std::vector<uint8_t> kMinimalTable = {0x00, 0x01, 0x09, 0x00, 0x54, 0x58, 0x54, 0x00, 0x00, 0x0C, 0x41, 0x01,
                                            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00};

using ELookup = CPkfTable::ELookup;

ELookup Find(const CPkfTable& table, const char* path, uint64_t* offset = nullptr, uint64_t* end = nullptr) {
  uint64_t at = 0;
  uint64_t until = 0;
  const ELookup found = table.Lookup(path, at, until);
  if (offset) *offset = at;
  if (end) *end = until;
  return found;
}

std::vector<uint8_t> PackedTable(uint16_t version) {
  const std::vector<SArchiveFile> files = {{"Textures/Wall.dds", {1, 2, 3}},
                                           {"Textures/Floor.dds", {4}},
                                           {"Textures/Walls/Brick.dds", {5, 6}},
                                           {"Sounds/Wall.wav", {7}},
                                           {"readme.txt", {8, 9}}};
  SArchiveOptions options;
  options.m_nVersion = version;
  SArchiveImage image;
  std::string error;
  EXPECT_TRUE(BuildArchive(files, options, image, error)) << error;
  return image.m_aTable;
}

}  // namespace

TEST(CPkfTable, MinimalTableFindsItsFileByAnySpelling) {
  CPkfTable table;
  ASSERT_TRUE(table.Load(kMinimalTable));
  EXPECT_EQ(table.GetHeader().m_nVersion, 0x100);
  EXPECT_EQ(table.GetHeader().m_nPartFileVersion, -1);
  EXPECT_EQ(table.GetHeader().m_nPartCount, 1);
  for (const char* path : {"a.txt", "A.TXT", "a.Txt"}) {
    uint64_t offset = 99;
    uint64_t end = 99;
    EXPECT_EQ(Find(table, path, &offset, &end), ELookup::Found) << path;
    EXPECT_EQ(offset, 0u);
    EXPECT_EQ(end, 5u);
  }
  const char* kMissing[] = {"b.txt", "a.dat", "a", "a.txt.txt", "aa.txt", "", "dir/a.txt"};
  for (const char* path : kMissing) EXPECT_EQ(Find(table, path), ELookup::NotFound) << path;
}

TEST(CPkfTable, KeysFoldCaseAndSlashesAndCutAtTheLastDot) {
  struct {
    const char* path;
    const char* folded;
    const char* extension;
  } const kCases[] = {{"textures/Wall.dds", "TEXTURES\\WALL.DDS", "DDS"},
                      {"dir.v2/file", "DIR.V2\\FILE", "V2\\FILE"},
                      {"noext", "NOEXT", ""},
                      {"a.b.c", "A.B.C", "C"},
                      {"x.", "X.", ""}};
  for (const auto& c : kCases) {
    SPkfKey key;
    CPkfTable::MakeKey(c.path, key);
    EXPECT_STREQ(key.m_szFolded, c.folded) << c.path;
    EXPECT_STREQ(key.GetExtension(), c.extension) << c.path;
  }
  EXPECT_LT(CPkfTable::CompareExtensions("\x80", "A"), 0) << "bytes compare as signed";
  EXPECT_LT(CPkfTable::CompareExtensions("DD", "DDS"), 0);
}

TEST(CPkfTable, PackedTablesOfEveryVersionFindEveryFile) {
  for (uint16_t version : {0x100, 0x101, 0x102}) {
    CPkfTable table;
    ASSERT_TRUE(table.Load(PackedTable(version))) << version;
    for (const char* path :
         {"textures/wall.dds", "TEXTURES\\FLOOR.DDS", "Textures/Walls/Brick.dds", "sounds\\wall.WAV", "README.TXT"}) {
      EXPECT_EQ(Find(table, path), ELookup::Found) << version << " " << path;
    }
    for (const char* path : {"textures/wall.wav", "textures/walls.dds", "textures", "sounds/wall.dds", "x.png"}) {
      EXPECT_EQ(Find(table, path), ELookup::NotFound) << version << " " << path;
    }
  }
}

TEST(CPkfTable, DamagedHeadersAreRefused) {
  struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } const kCases[] = {
      {"empty", {}},
      {"too short for 0x100", {0x00, 0x01, 0x04}},
      {"too short for 0x101", {0x01, 0x01, 0x01, 0x05}},
      {"too short for later versions", {0x02, 0x01, 0x09, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"no parts", {0x01, 0x01, 0x00, 0x06, 0x00, 0x00, 0x00}},
      {"trie past the end", {0x00, 0x01, 0x40, 0x00, 0x00, 0x00}},
      {"extension list never ends", {0x00, 0x01, 0x04, 0x00, 'T', 'X', 'T'}},
      {"extension list ends in its last entry", {0x00, 0x01, 0x04, 0x00, 'T', 'X', 'T', 0x00}},
  };
  for (const auto& c : kCases) {
    CPkfTable table;
    EXPECT_FALSE(table.Load(c.bytes)) << c.what;
  }
  std::vector<uint8_t> manyExtensions = {0x00, 0x01, 0x00, 0x00};
  for (int i = 0; i < 256; ++i) manyExtensions.insert(manyExtensions.end(), {'E', static_cast<uint8_t>(i + 1), 0});
  manyExtensions.push_back(0);
  CPkfTable table;
  EXPECT_FALSE(table.Load(manyExtensions)) << "an extension's number must fit a byte";
}

TEST(CPkfTable, DamagedTriesAndRecordsAreReportedNotReadPast) {
  struct {
    const char* what;
    const char* path;
    size_t at;  // where the bytes replace those of the minimal table
    std::vector<uint8_t> bytes;
    size_t keep;  // bytes of the table kept
  } const kCases[] = {
      {"record in part 1 of 1", "a.txt", 14, {0x00, 0x00, 0x00, 0x40}, 23},
      {"record ending in part 1 of 1", "a.txt", 14, {0xFF, 0xFF, 0xFF, 0x3F, 0x02}, 23},
      {"skip past the table", "b.txt", 9, {0xFF, 0xFF, 0x7F}, 23},
      {"next sibling past the table", "b.txt", 22, {0x01}, 23},
      {"record cut by the table's end", "a.txt", 0, {}, 18},
  };
  for (const auto& c : kCases) {
    std::vector<uint8_t> bytes = kMinimalTable;
    std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<ptrdiff_t>(c.at));
    bytes.resize(c.keep);
    CPkfTable table;
    ASSERT_TRUE(table.Load(bytes)) << c.what;
    EXPECT_EQ(Find(table, c.path), ELookup::Damaged) << c.what;
  }
}

TEST(CPkfTable, EveryTruncationOfAPackedTableIsSafe) {
  for (uint16_t version : {0x100, 0x102}) {
    const std::vector<uint8_t> whole = PackedTable(version);
    for (size_t size = 0; size < whole.size(); ++size) {
      CPkfTable table;
      if (!table.Load(std::vector<uint8_t>(whole.begin(), whole.begin() + size))) continue;
      for (const char* path : {"textures/walls/brick.dds", "readme.txt", "sounds/wall.wav"}) {
        uint64_t offset = 0;
        uint64_t end = 0;
        const ELookup found = table.Lookup(path, offset, end);
        if (found == ELookup::Found) {
          EXPECT_LE(offset, end) << size;
        }
      }
    }
  }
}

namespace {

using Bytes = std::vector<uint8_t>;

void Append(Bytes& bytes, const Bytes& more) { bytes.insert(bytes.end(), more.begin(), more.end()); }

// A trie node: the skip to its next sibling, its segment, then its body.
Bytes Node(const std::string& segment, const Bytes& body) {
  const uint64_t skip = segment.size() + 1 + body.size();
  Bytes node;
  for (int shift = 63 / 7 * 7; shift > 0; shift -= 7) {
    if (skip >> shift) node.push_back(static_cast<uint8_t>(0x80 | (skip >> shift & 0x7F)));
  }
  node.push_back(static_cast<uint8_t>(skip & 0x7F));
  Append(node, Bytes(segment.begin(), segment.end()));
  node.push_back(0);
  Append(node, body);
  return node;
}

// A leaf of a one-byte file at that offset; its segment ends with the ".txt" number.
Bytes Leaf(const std::string& segment, uint8_t offset) {
  return Node(segment + "\x01", {0, offset, 0, 0, 0, 1, 0, 0, 0});
}

Bytes List(const std::vector<Bytes>& nodes) {
  Bytes list;
  for (const Bytes& node : nodes) Append(list, node);
  list.push_back(0);
  return list;
}

// Version 0x100 with the one extension "TXT", its trie one list of the nodes after that
// many fillers ("F0".."Fn", at offset 200): lists of 32 siblings and more are indexed.
Bytes TableOfSiblings(const std::vector<Bytes>& nodes, int fillers) {
  std::vector<Bytes> all;
  for (int i = 0; i < fillers; ++i) all.push_back(Leaf("F" + std::to_string(i), 200));
  all.insert(all.end(), nodes.begin(), nodes.end());
  Bytes table = {0x00, 0x01, 0x09, 0x00, 'T', 'X', 'T', 0, 0};
  Append(table, List(all));
  return table;
}

}  // namespace

// The first sibling in order whose segment starts the key is entered and never left, with an
// index or without one.
TEST(CPkfTable, LongSiblingListsFindWhatTheWalkInOrderFinds) {
  const std::vector<Bytes> nodes = {
      Leaf("DUP", 1),
      Leaf("DUP", 2),
      Node("AB", List({Leaf("C", 3)})),
      Leaf("ABC", 4),
      Leaf("PQR", 5),
      Node("PQ", List({Leaf("R", 6)})),
      Node("MN", List({Leaf("X", 7)})),
      Leaf("MNO", 8),
      Leaf(std::string(300, 'L'), 9),
      Leaf("Z", 10),
      Node("", List({Leaf("Q", 11)})),  // takes every key the siblings before it leave
  };
  const struct {
    const char* path;
    ELookup result;
    uint64_t offset;
  } kCases[] = {
      {"dup.txt", ELookup::Found, 1},     {"Dup.TXT", ELookup::Found, 1},    {"abc.txt", ELookup::Found, 3},
      {"pqr.txt", ELookup::Found, 5},     {"mnx.txt", ELookup::Found, 7},    {"mno.txt", ELookup::NotFound, 0},
      {"z.txt", ELookup::Found, 10},      {"f7.txt", ELookup::Found, 200},   {"du.txt", ELookup::NotFound, 0},
      {"dupe.txt", ELookup::NotFound, 0}, {"dup.dat", ELookup::NotFound, 0}, {"q.txt", ELookup::Found, 11},
  };
  for (int fillers : {0, 100}) {
    CPkfTable table;
    ASSERT_TRUE(table.Load(TableOfSiblings(nodes, fillers)));
    for (const auto& c : kCases) {
      if (fillers == 0 && c.offset == 200) continue;
      uint64_t offset = 0;
      EXPECT_EQ(Find(table, c.path, &offset), c.result) << c.path << " after " << fillers;
      if (c.result == ELookup::Found) {
        EXPECT_EQ(offset, c.offset) << c.path << " after " << fillers;
      }
    }
  }
}

// A sibling whose skip passes the table's end: what stands before it is found; from it on,
// the walk meets damage.
TEST(CPkfTable, LongSiblingListsReportDamageWhereTheWalkReachesIt) {
  const Bytes broken = {0xFF, 0xFF, 0x7F, 'B', 'A', 'D', 1, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0};
  for (int fillers : {0, 100}) {
    CPkfTable table;
    ASSERT_TRUE(table.Load(TableOfSiblings({Leaf("GOOD", 1), broken, Leaf("LATE", 3)}, fillers)));
    uint64_t offset = 0;
    EXPECT_EQ(Find(table, "good.txt", &offset), ELookup::Found) << fillers;
    EXPECT_EQ(offset, 1u);
    EXPECT_EQ(Find(table, "bad.txt"), ELookup::Damaged) << fillers;
    EXPECT_EQ(Find(table, "late.txt"), ELookup::Damaged) << fillers;
    EXPECT_EQ(Find(table, "none.txt"), ELookup::Damaged) << fillers;
  }
}

namespace {

// Random tries over a small alphabet, so that siblings' segments repeat, start one another,
// differ in case only or are empty, in lists on either side of the index's threshold; some
// nodes are laid over their next sibling (their children are the siblings after them), and
// some tables are damaged afterwards. The paths of the leaves are noted as keys. A few tables
// are nodes laid over each other every second byte, each segment running on to the next of
// the zeros set in the table's ones, so that their bytes add up to many times the table's.
class CTrieMaker {
 public:
  explicit CTrieMaker(uint32_t seed) : m_Random(seed) {}

  // Version 0x100 with the extensions "DDS" (1) and "TXT" (2).
  Bytes MakeTable(std::vector<std::string>& paths) {
    m_nLeaves = 0;
    Bytes table = {0x00, 0x01, 0x0D, 0x00, 'D', 'D', 'S', 0, 'T', 'X', 'T', 0, 0};
    if (Pick(20) == 0) return OverlaidNodes(table, paths);
    Append(table, MakeList(0, "", paths));
    if (Pick(3) == 0) Damage(table);
    return table;
  }

  // A path as a player's code might spell it, or a near miss of it.
  std::string Spell(const std::string& path) {
    std::string key = path;
    for (char& c : key) {
      if (c >= 'A' && c <= 'Z' && Pick(2) == 0) c = static_cast<char>(c - 'A' + 'a');
      if (c == '\\' && Pick(2) == 0) c = '/';
    }
    if (Pick(6) == 0 && !key.empty()) key.erase(static_cast<size_t>(Pick(static_cast<int>(key.size()))), 1);
    if (Pick(6) == 0) key.insert(static_cast<size_t>(Pick(static_cast<int>(key.size()) + 1)), 1, "AB\\"[Pick(3)]);
    return key;
  }

  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_Random); }

 private:
  static constexpr const char* kExtensions[] = {"", "DDS", "TXT"};

  // Empty ones are few: the walk enters the first and never leaves it.
  std::string MakeSegment() {
    const int kind = Pick(60);
    if (kind == 0) return "";
    if (kind == 1) return std::string(static_cast<size_t>(253 + Pick(6)), 'A');
    std::string segment;
    for (int length = 1 + Pick(3); length > 0; --length) segment += Pick(12) == 0 ? 'a' : "AB\\"[Pick(3)];
    return segment;
  }

  int ListLength(int depth) {
    if (depth == 0 || (depth == 1 && Pick(4) == 0)) return Pick(2) == 0 ? 26 + Pick(12) : 60 + Pick(40);
    return 1 + Pick(8);
  }

  Bytes MakeList(int depth, const std::string& path, std::vector<std::string>& paths) {
    Bytes list;
    for (int count = ListLength(depth); count > 0; --count) {
      std::string segment = MakeSegment();
      if (depth < 2 && Pick(5 << depth) == 0) {
        Append(list, Node(segment, MakeList(depth + 1, path + segment, paths)));
      } else if (Pick(12) == 0) {
        Append(list, Node(segment, {}));  // its children are the siblings after it
      } else {
        const uint8_t number = static_cast<uint8_t>(1 + Pick(2));
        paths.push_back(path + segment + "." + kExtensions[number]);
        ++m_nLeaves;
        Append(list,
               Node(segment + static_cast<char>(number),
                    {0, static_cast<uint8_t>(m_nLeaves), static_cast<uint8_t>(m_nLeaves >> 8), 0, 0, 1, 0, 0, 0}));
      }
    }
    list.push_back(0);
    return list;
  }

  Bytes OverlaidNodes(Bytes& table, std::vector<std::string>& paths) {
    const int runs = 30 + Pick(20);
    const size_t run = static_cast<size_t>(20 + Pick(40));
    for (size_t at = 0; at < run * static_cast<size_t>(runs); ++at) table.push_back(at % run == run - 1 ? 0 : 1);
    for (int length = 0; length < 80; ++length) paths.push_back(std::string(static_cast<size_t>(length), 1) + ".DDS");
    return table;
  }

  // A few bytes of the trie changed, or the table cut short.
  void Damage(Bytes& table) {
    const size_t trieAt = 13;
    if (Pick(2) == 0) {
      table.resize(trieAt + 1 + static_cast<size_t>(Pick(static_cast<int>(table.size() - trieAt))));
      return;
    }
    for (int flips = 1 + Pick(3); flips > 0; --flips) {
      table[trieAt + static_cast<size_t>(Pick(static_cast<int>(table.size() - trieAt)))] =
          static_cast<uint8_t>(Pick(256));
    }
  }

  std::mt19937 m_Random;
  uint32_t m_nLeaves = 0;
};

std::string Name(ELookup result, uint64_t offset) {
  if (result == ELookup::Found) return "Found at " + std::to_string(offset);
  return result == ELookup::NotFound ? "NotFound" : "Damaged";
}

}  // namespace

// The index only speeds the look-up: over random and damaged tries, every key, as written or
// spelled otherwise, gets the same answer from it as from the walk in order.
TEST(CPkfTable, IndexedLookUpsAnswerAsTheWalkInOrder) {
  CTrieMaker maker(81);
  int lookUps = 0;
  int found = 0;
  int disagreements = 0;
  std::string examples;
  for (int tables = 0; tables < 600; ++tables) {
    std::vector<std::string> paths;
    CPkfTable table;
    if (!table.Load(maker.MakeTable(paths))) continue;
    for (int keys = 0; keys < 150 && !paths.empty(); ++keys) {
      const std::string key = maker.Spell(paths[static_cast<size_t>(maker.Pick(static_cast<int>(paths.size())))]);
      uint64_t offset[2] = {};
      uint64_t end[2] = {};
      const ELookup indexed = table.Lookup(key.c_str(), offset[0], end[0]);
      const ELookup walked = table.LookupInOrder(key.c_str(), offset[1], end[1]);
      ++lookUps;
      found += walked == ELookup::Found;
      if (indexed == walked && (walked != ELookup::Found || (offset[0] == offset[1] && end[0] == end[1]))) continue;
      if (++disagreements <= 5) {
        examples += "\n  table " + std::to_string(tables) + " \"" + key + "\": indexed " + Name(indexed, offset[0]) +
                    ", walked " + Name(walked, offset[1]);
      }
    }
  }
  EXPECT_EQ(disagreements, 0) << "of " << lookUps << " look-ups" << examples;
  EXPECT_GT(found, lookUps / 4) << "the keys must mostly find files for the answers to say something";
}

// Indexing the largest tables takes seconds: like other long loads, it listens for a close
// between its items and ends the program there.
TEST(CPkfTable, IndexingEndsTheProgramAClosingPlayerAskedToEnd) {
  const Bytes table = TableOfSiblings({}, 10000);
  EXPECT_EXIT(
      {
        NoteCloseRequested();
        CPkfTable indexed;
        indexed.Load(table);
        exit(2);
      },
      testing::ExitedWithCode(0), "");
}
