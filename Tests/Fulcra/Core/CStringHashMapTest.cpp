/*
 * Checks CStringHashMap, a case-insensitive map from C-string keys to value pointers, in two
 * forms. The ordered form appends with Insert, and the entry list and every bucket chain keep
 * insertion order; the unordered form prepends with InsertFront. Keys are stored uppercased,
 * placed by SKeyHash into a fixed bucket count and matched by folded comparison. A value policy
 * decides whether removal deletes, releases or leaves a value. A seeded random run checks the
 * list, both link directions, every chain and each lookup against a plain vector after every step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/CStringHashMap.h"

namespace {

using OrderedMap = CStringHashMap<int>;
using FrontMap = CStringHashMap<int, SHashNotOwned, EHashOrder::Unordered>;

// Follows forward iteration and collects the stored, uppercased keys.
template <typename TMap>
std::vector<std::string> ListKeys(const TMap& map) {
  std::vector<std::string> keys;
  for (const auto& entry : map) keys.push_back(entry.m_szKey);
  return keys;
}

// Follows m_pPrev from the last entry and inserts at the front, so sound backward links give the
// same order as ListKeys.
template <typename TMap>
std::vector<std::string> ListKeysBackwards(const TMap& map) {
  std::vector<std::string> keys;
  for (auto* entry = map.GetLast(); entry; entry = entry->m_pPrev) keys.insert(keys.begin(), entry->m_szKey);
  return keys;
}

// Hashes the key to its bucket and follows m_pNextInBucket, giving every value in that chain
// whatever its key.
template <typename TMap>
std::vector<int*> BucketValues(const TMap& map, const char* key) {
  std::vector<int*> values;
  for (auto* entry = map.GetBucket(map.HashKey(key)); entry; entry = entry->m_pNextInBucket)
    values.push_back(entry->m_pValue);
  return values;
}

// Counts destructions, so that tests see which values a map released.
struct SCounted {
  // Virtual, so a policy deleting through SCounted* also runs SCountedDerived's destructor; each
  // deletion adds one here.
  virtual ~SCounted() { ++destroyed; }
  static inline int destroyed = 0;
};
struct SCountedDerived : SCounted {
  ~SCountedDerived() override { ++derivedDestroyed; }
  static inline int derivedDestroyed = 0;
};

struct SFakeResource {
  // Counts Release calls, so tests see which holders a map released the resource of.
  void Release() { ++released; }
  static inline int released = 0;
};
struct SResourceHolder {
  // The member a policy names by pointer-to-member; the test shows a null one gets no Release.
  SFakeResource* m_pResource;
};

struct SRecordWithArray {
  // An array from new[], which SHashOwnedArray must delete as an array so each element's
  // destructor runs.
  SCounted* m_pElements;
};

// The bucket rule a character at a time, as plainly as it reads.
uint32_t ModelBucket(const std::string& key, uint32_t buckets) {
  // Each byte, after 'a'..'z' fold to upper case, is added as a signed char to h times 32, so
  // bytes from 0x80 subtract. h is reduced modulo the bucket count whenever it reaches 0x3FFFFE0,
  // and once more at the end.
  uint32_t h = 0;
  for (char c : key) {
    h = h * 32 +
        static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c >= 'a' && c <= 'z' ? c - 32 : c)));
    if (h >= 0x3FFFFE0) h %= buckets;
  }
  return h % buckets;
}

}  // namespace

TEST(CStringHashMap, HashKeyPlacesKeysInTheirBuckets) {
  // 'TEXTURE' needs the reduction at 0x3FFFFE0; bytes from 0x80 count as negative.
  const struct {
    const char* key;
    uint32_t buckets;
    uint32_t bucket;
  } kCases[] = {
      {"A", 113, 65},
      {"AB", 113, 112},
      {"a", 113, 65},
      {"texture", 113, 22},
      {"TEXTURE", 113, 22},
      {"TEXTURE", 10, 7},
      {"TEXTURE", 46, 41},
      {"Textures\\Wall.dds", 113, 97},
      {"SystemDictionary", 23, 21},
      {"caf\xe9", 113, 52},
      {"\xff\xff", 113, 27},
      {"\x80", 23, 22},
      {"", 113, 0},
      {"abcdefgh", 10, 2},
      {"0123456789abcdef", 46, 30},
      {"Textures\\Kitchen\\Item12.dds", 113, 55},
      {"App/Configs/Pannato_Resources.xml", 113, 34},
      {"Caf\xe9 au lait \xff", 113, 21},
      {"\xc3\xa9t\xc3\xa9", 113, 21},
  };
  // For "AB" in 113 buckets: 65 * 32 + 66 = 2146, and 2146 - 18 * 113 = 112; "a" folds to 'A' and
  // lands with it at 65.
  for (const auto& c : kCases) {
    // Inserting and then walking the key's bucket confirms that Insert files the entry where
    // HashKey says.
    OrderedMap map(c.buckets);
    EXPECT_EQ(map.HashKey(c.key), c.bucket) << c.key << " in " << c.buckets;
    int value = 0;
    map.Insert(c.key, &value);
    EXPECT_EQ(BucketValues(map, c.key), std::vector<int*>{&value}) << c.key;
  }
}

TEST(CStringHashMap, HashKeyOfLongKeys) {
  // 60 repeats of "deep/" make a 311-character key, reduced many times on the way.
  std::string deep = "Fonts/";
  for (int i = 0; i < 60; ++i) deep += "deep/";
  deep += "a.fnt";
  EXPECT_EQ(OrderedMap(113).HashKey(std::string(129, 'x').c_str()), 32u);
  EXPECT_EQ(OrderedMap(23).HashKey(deep.c_str()), 8u);
}

TEST(CStringHashMap, HashKeyFollowsTheRuleForAnyKeyAndBucketCount) {
  // A fixed seed, so every run checks the same keys.
  std::mt19937 random(30);
  // Counts from 1 to just below 2^32, with a power of two beside its neighbour.
  const uint32_t kBucketCounts[] = {1, 10, 23, 46, 113, 4096, 1u << 23, (1u << 23) + 1, 0xFFFFFFFBu};
  for (int round = 0; round < 3000; ++round) {
    std::string key(random() % 300, 'x');
    // Mostly printable, some bytes from 0x80, in every position of the eight-character words.
    for (char& c : key) c = static_cast<char>(random() % 4 == 0 ? 1 + random() % 255 : 32 + random() % 95);
    for (uint32_t buckets : kBucketCounts) {
      // ASSERT stops at the first mismatch instead of reporting thousands.
      ASSERT_EQ(SKeyHash(key.c_str(), CBucketCount(buckets)).nBucket, ModelBucket(key, buckets))
          << key << " in " << buckets;
    }
  }
}

// Every key length around the word size, as literals (whose size the compiler sees) and as
// heap copies of exactly the key's size (where AddressSanitizer sees a read past the end):
// the same hashes as always, and each key finds its own entry whatever its case.
TEST(CStringHashMap, KeysOfEveryLengthAroundAWordHashAndMatchWithinTheirBytes) {
  const struct {
    const char* key;
    uint32_t hash;
    uint32_t bucket;
  } kCases[] = {
      {"", 0x00000000, 0},
      {"K", 0xC53779B9, 75},
      {"Ki", 0x9395F372, 100},
      {"Kit", 0xF2FD942C, 7},
      {"Kitc", 0x36F63E0C, 65},
      {"Kitch", 0x8DD378F6, 5},
      {"Kitche", 0x15C39871, 3},
      {"Kitchen", 0x42E4CAD0, 61},
      {"Kitchen\\", 0xF23392AA, 10},
      {"Kitchen\\O", 0x74C2C294, 60},
      {"Kitchen\\Ov", 0xA6CBBD83, 85},
      {"Kitchen\\Ove", 0xA3D2EAB7, 77},
      {"Kitchen\\Oven", 0xEB1B7B9F, 56},
      {"Kitchen\\Oven_", 0xBCA2C958, 79},
      {"Kitchen\\Oven_0", 0x903D63B5, 90},
      {"Kitchen\\Oven_02", 0x3A8902F5, 105},
      {"Kitchen\\Oven_02.", 0xCF3B97D8, 16},
      {"Kitchen\\Oven_02.d", 0xC0B2DBC2, 15},
      {"Kitchen\\Oven_02.dd", 0x0403FA06, 96},
      {"Kitchen\\Oven_02.dds", 0xCE847EF5, 104},
      {"Kitchen\\Oven_02.dds|", 0xFA72FB62, 62},
      {"Kitchen\\Oven_02.dds|x", 0x0F1FB36D, 38},
      {"Kitchen\\Oven_02.dds|x~", 0xDFBD52CD, 99},
      {"Kitchen\\Oven_02.dds|x~Z", 0xF6A3000D, 94},
      {"Kitchen\\Oven_02.dds|x~Zq", 0x6EDAE3F7, 38},
  };
  // All 25 keys share one map, so each lookup must pick its entry from among its own prefixes.
  OrderedMap map(113);
  std::vector<int> values(std::size(kCases));
  for (size_t i = 0; i < std::size(kCases); ++i) map.Insert(kCases[i].key, &values[i]);
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const char* literal = kCases[i].key;
    const size_t length = strlen(literal);
    // Exactly length + 1 bytes, so a read past the terminator leaves the allocation.
    const std::unique_ptr<char[]> heap(new char[length + 1]);
    // Copies the terminator too and flips every letter's case, so the heap key differs from the
    // literal in each letter.
    for (size_t at = 0; at <= length; ++at)
      heap[at] = static_cast<char>(islower(literal[at]) ? toupper(literal[at]) : tolower(literal[at]));
    for (const char* key : {literal, static_cast<const char*>(heap.get())}) {
      // Hash, bucket and length must not depend on case, as both forms expect the same values.
      const SKeyHash hash(key, CBucketCount(113));
      EXPECT_EQ(hash.nHash, kCases[i].hash) << length;
      EXPECT_EQ(hash.nBucket, kCases[i].bucket) << length;
      EXPECT_EQ(hash.nLength, length);
      EXPECT_EQ(map.FindValue(key), &values[i]) << key;
    }
  }
}

TEST(CStringHashMap, LookUpIgnoresCaseAndStoresUpperCase) {
  OrderedMap map(113);
  int value = 1;
  auto* entry = map.Insert("texture", &value);
  EXPECT_STREQ(entry->m_szKey, "TEXTURE");
  for (const char* key : {"texture", "Texture", "TEXTURE"}) EXPECT_EQ(map.FindEntry(key), entry) << key;
  EXPECT_EQ(map.FindValue("tExTuRe"), &value);
  // A prefix or an extension of a stored key does not match.
  EXPECT_EQ(map.FindEntry("textur"), nullptr);
  EXPECT_EQ(map.FindEntry("textures"), nullptr);
  // A null key finds nothing.
  EXPECT_EQ(map.FindEntry(nullptr), nullptr);
  EXPECT_EQ(map.FindValue("absent"), nullptr);
}

TEST(CStringHashMap, EveryByteIsFoldedAsTheTableSays) {
  // Long enough to be read a word at a time, the byte standing in two of the words.
  int value = 0;
  // Byte 0 is skipped: it would end the C string.
  for (int byte = 1; byte < 256; ++byte) {
    // The byte sits at index 4 of a 12-character key.
    const std::string key = "key_" + std::string(1, static_cast<char>(byte)) + "_padded";
    OrderedMap map(113);
    map.Insert(key.c_str(), &value);
    ASSERT_NE(map.FindEntry(key.c_str()), nullptr) << byte;
    // Read as unsigned, so bytes from 0x80 index ToUpperTable as 128..255.
    EXPECT_EQ(static_cast<unsigned char>(map.GetFirst()->m_szKey[4]), ToUpperTable[byte]) << byte;
  }
}

TEST(CStringHashMap, HighBytesAreKeptAndMatchedExactly) {
  OrderedMap map(113);
  int value = 1;
  map.Insert("caf\xe9", &value);
  // The ASCII letters fold; 0xE9 matches only itself.
  EXPECT_EQ(map.FindValue("CAF\xe9"), &value);
  EXPECT_EQ(map.FindValue("caf\xc9"), nullptr);  // only 'a'..'z' fold
}

TEST(CStringHashMap, LongKeysAreStoredAndFoundWhole) {
  OrderedMap map(113);
  // A 300-byte shared prefix puts the differing part far from the start; the stored key is all 303
  // characters uppercased.
  const std::string prefix(300, 'k');
  int first = 1;
  int second = 2;
  map.Insert((prefix + "one").c_str(), &first);
  map.Insert((prefix + "two").c_str(), &second);
  EXPECT_EQ(std::string(map.FindEntry((prefix + "ONE").c_str())->m_szKey), std::string(300, 'K') + "ONE");
  EXPECT_EQ(map.FindValue((prefix + "one").c_str()), &first);
  EXPECT_EQ(map.FindValue((prefix + "two").c_str()), &second);
  // The prefix alone differs in length and finds nothing.
  EXPECT_EQ(map.FindValue(prefix.c_str()), nullptr);
}

TEST(CStringHashMap, DuplicateKeysOrderedFindsFirstUnorderedFindsLast) {
  int first = 1;
  int second = 2;
  OrderedMap ordered(113);
  ordered.Insert("Key", &first);
  // Both spellings fold to "KEY"; the second insert adds an entry instead of replacing the first.
  ordered.Insert("KEY", &second);
  EXPECT_EQ(ordered.GetCount(), 2u);
  EXPECT_EQ(ordered.FindValue("key"), &first);

  FrontMap front(113);
  front.InsertFront("Key", &first);
  front.InsertFront("KEY", &second);
  EXPECT_EQ(front.GetCount(), 2u);
  EXPECT_EQ(front.FindValue("key"), &second);
}

TEST(CStringHashMap, OrderedIteratesInInsertionOrderUnorderedNewestFirst) {
  // With 10 buckets 'A' and 'K' share bucket 5, so chains hold more than one entry.
  const char* kKeys[] = {"A", "b", "K", "c", "U"};
  int values[5] = {};
  OrderedMap ordered(10);
  FrontMap front(10);
  for (int i = 0; i < 5; ++i) {
    ordered.Insert(kKeys[i], &values[i]);
    front.InsertFront(kKeys[i], &values[i]);
  }
  // Keys come back uppercased; bucket 5 holds A, K and U (65, 75 and 85 modulo 10) in insertion
  // order.
  EXPECT_EQ(ListKeys(ordered), (std::vector<std::string>{"A", "B", "K", "C", "U"}));
  EXPECT_EQ(ListKeysBackwards(ordered), ListKeys(ordered));
  EXPECT_EQ(BucketValues(ordered, "A"), (std::vector<int*>{&values[0], &values[2], &values[4]}));
  // InsertFront reverses both the list and the chain.
  EXPECT_EQ(ListKeys(front), (std::vector<std::string>{"U", "C", "K", "B", "A"}));
  EXPECT_EQ(ListKeysBackwards(front), ListKeys(front));
  EXPECT_EQ(BucketValues(front, "A"), (std::vector<int*>{&values[4], &values[2], &values[0]}));
}

TEST(CStringHashMap, RemoveKeepsTheOrderOfTheRest) {
  // 'A', 'K' and 'U' share bucket 5 of 10: removing the head, the middle and the tail of
  // that chain must leave later inserts in order.
  const struct {
    const char* removed;
    std::vector<std::string> rest;
  } kCases[] = {
      {"a", {"B", "K", "C", "U", "E"}},
      {"k", {"A", "B", "C", "U", "E"}},
      {"u", {"A", "B", "K", "C", "E"}},
      {"absent", {"A", "B", "K", "C", "U", "E"}},
  };
  for (const auto& c : kCases) {
    int values[6] = {};
    OrderedMap map(10);
    const char* kKeys[] = {"A", "B", "K", "C", "U"};
    for (int i = 0; i < 5; ++i) map.Insert(kKeys[i], &values[i]);
    // A lower-case key removes the upper-case entry: the head (A), middle (K) or tail (U) of
    // bucket 5, or nothing for "absent". List and chain links must stay whole for the inserts
    // after it.
    map.Remove(c.removed);
    map.Insert("e", &values[5]);  // 'E' hashes to 9: a bucket of its own
    EXPECT_EQ(ListKeys(map), c.rest) << c.removed;
    EXPECT_EQ(ListKeysBackwards(map), c.rest) << c.removed;
    EXPECT_EQ(map.GetCount(), c.rest.size()) << c.removed;
    EXPECT_EQ(map.FindValue(c.removed), nullptr) << c.removed;
    // A new entry of the shared bucket goes after the survivors.
    int extra = 0;
    // Appending to bucket 5 after each removal checks that its chain still ends where it should.
    map.Insert("a", &extra);
    EXPECT_EQ(BucketValues(map, "A").back(), &extra) << c.removed;
  }
}

TEST(CStringHashMap, RemoveValueUnlinksThatEntryOnly) {
  int values[3] = {};
  FrontMap map(10);
  map.InsertFront("A", &values[0]);
  map.InsertFront("K", &values[1]);
  map.InsertFront("B", &values[2]);
  int stranger = 0;
  // A value no entry holds leaves the map as it was.
  map.RemoveValue(&stranger);
  EXPECT_EQ(map.GetCount(), 3u);
  // K's entry is in the middle of the list and at the head of bucket 5, since it was pushed after
  // A; both must be relinked.
  map.RemoveValue(&values[1]);
  EXPECT_EQ(ListKeys(map), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(BucketValues(map, "A"), std::vector<int*>{&values[0]});
  EXPECT_EQ(map.GetCount(), 2u);
  map.RemoveValue(&values[2]);
  map.RemoveValue(&values[0]);
  // Removing the last entries leaves both ends of the list null.
  EXPECT_EQ(map.GetFirst(), nullptr);
  EXPECT_EQ(map.GetLast(), nullptr);
  EXPECT_EQ(map.GetCount(), 0u);
}

TEST(CStringHashMap, ClearEmptiesAndKeepsTheBuckets) {
  int value = 0;
  OrderedMap map(46);
  map.Insert("one", &value);
  map.Insert("two", &value);
  map.Clear();
  EXPECT_EQ(map.GetCount(), 0u);
  EXPECT_EQ(map.GetFirst(), nullptr);
  EXPECT_EQ(map.GetLast(), nullptr);
  EXPECT_EQ(map.FindEntry("one"), nullptr);
  // Clear keeps the bucket count, so inserts work again at once.
  EXPECT_EQ(map.GetBucketCount(), 46u);
  map.Insert("one", &value);
  EXPECT_EQ(ListKeys(map), std::vector<std::string>{"ONE"});
}

TEST(CStringHashMap, OwnedValuesAreReleasedByTheirPolicy) {
  SCounted::destroyed = 0;
  SCountedDerived::derivedDestroyed = 0;
  {
    // This policy deletes each value when its entry goes, through the base pointer.
    CStringHashMap<SCounted, SHashOwnedPolymorphic> map(113);
    map.Insert("a", new SCountedDerived);
    SCounted* b = new SCounted;
    map.Insert("b", b);
    map.Insert("c", new SCounted);
    map.Insert("d", new SCounted);
    map.Remove("a");
    EXPECT_EQ(SCountedDerived::derivedDestroyed, 1);
    map.RemoveValue(b);
    // a and b: the derived value also counts once here through its base destructor.
    EXPECT_EQ(SCounted::destroyed, 2);
    map.Clear();
    // Clear deletes c and d.
    EXPECT_EQ(SCounted::destroyed, 4);
    map.Insert("e", new SCounted);
  }
  EXPECT_EQ(SCounted::destroyed, 5);  // the destructor releases what is left

  SCounted kept;
  {
    CStringHashMap<SCounted> notOwned(113);
    notOwned.Insert("kept", &kept);
    notOwned.Remove("kept");
    notOwned.Insert("kept", &kept);
  }
  // The default policy owns nothing: removal and the map's end delete no value.
  EXPECT_EQ(SCounted::destroyed, 5);
}

TEST(CStringHashMap, HoldersReleaseTheirResourceAndRecordsTheirArray) {
  SFakeResource::released = 0;
  SFakeResource resource;
  CStringHashMap<SResourceHolder, SHashDeviceResource<&SResourceHolder::m_pResource>> holders(113);
  holders.Insert("texture", new SResourceHolder{&resource});
  holders.Insert("empty", new SResourceHolder{nullptr});
  holders.Clear();
  // Only the holder with a resource gets a Release.
  EXPECT_EQ(SFakeResource::released, 1);

  SCounted::destroyed = 0;
  CStringHashMap<SRecordWithArray, SHashOwnedArray<&SRecordWithArray::m_pElements>, EHashOrder::Unordered> records(113);
  records.InsertFront("three", new SRecordWithArray{new SCounted[3]});
  // The upper-case key finds the lower-case insert, and deleting the array runs all three
  // destructors.
  records.Remove("THREE");
  EXPECT_EQ(SCounted::destroyed, 3);
}

namespace {

// Uppercases only 'a'..'z', as the map stores keys.
std::string Folded(std::string key) {
  for (char& c : key) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return key;
}

// Keys of every length around the eight-character words, with high bytes, some far longer
// than a path; each use flips the case of some letters.
std::vector<std::string> ModelKeys(std::mt19937& random) {
  // sizeof minus one leaves the terminator out of the draw.
  const char kAlphabet[] = "abcxyzABCXYZ019_.\\/\x7f\x80\xc3\xa9\xff";
  // Fixed keys: empty, one letter, a path, and keys of 140 and 300 characters.
  std::vector<std::string> keys = {"", "a", "textures\\wall.dds", std::string(140, 'k'), std::string(300, '\xe9')};
  // Plus one random key of each length from 1 to 33.
  for (size_t length = 1; length <= 33; ++length) {
    std::string key;
    for (size_t i = 0; i < length; ++i) key += kAlphabet[random() % (sizeof(kAlphabet) - 1)];
    keys.push_back(key);
  }
  return keys;
}

std::string FlipSomeCase(std::string key, std::mt19937& random) {
  for (char& c : key) {
    // Each letter flips case with odd or even chance, so stored and probed keys rarely agree in
    // case.
    if (((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) && random() % 2) c = static_cast<char>(c ^ 0x20);
  }
  return key;
}

// The map against a list of (key, value) in list order: inserts, removals by key and by
// value and clears, checking what FindEntry gives, the entry list and every bucket chain.
// Most entries get a value of their own; some share one, as RemoveValue must then take the
// first in the list.
template <typename TMap>
void RunAgainstModel(uint32_t buckets, uint32_t seed) {
  // Only SHashEntry<int> counts as the ordered form; any other entry type runs the InsertFront
  // path.
  constexpr bool kOrdered = std::is_same_v<typename TMap::Entry, SHashEntry<int>>;
  constexpr int kSteps = 800;
  struct SModel {
    std::string key;  // folded
    int* value;
    uint32_t bucket;
  };
  std::mt19937 random(seed);
  const std::vector<std::string> keys = ModelKeys(random);
  // One int per step, so each fresh insert gets its own address.
  std::vector<int> values(kSteps);
  int stranger = 0;
  TMap map(buckets);
  std::vector<SModel> model;
  // The first model entry whose folded key matches. The model mirrors the map's order, so this is
  // the entry FindEntry and Remove take in both forms: oldest when ordered, newest when unordered.
  auto firstOfKey = [&](const std::string& key) {
    return std::find_if(model.begin(), model.end(), [&](const SModel& m) { return m.key == Folded(key); });
  };
  // A value already held; called only when the model is not empty.
  auto heldValue = [&]() { return model[random() % model.size()].value; };
  for (int step = 0; step < kSteps; ++step) {
    const std::string key = FlipSomeCase(keys[random() % keys.size()], random);
    const uint32_t action = random() % 100;
    // 55% insert, 25% remove by key, 19% remove by value, 1% clear.
    if (action < 55) {
      // Actions 0..4 reuse a held value, so several entries can share one pointer.
      const SModel added{Folded(key), !model.empty() && action < 5 ? heldValue() : &values[step],
                         ModelBucket(key, buckets)};
      if constexpr (kOrdered) {
        map.Insert(key.c_str(), added.value);
        model.push_back(added);
      } else {
        map.InsertFront(key.c_str(), added.value);
        model.insert(model.begin(), added);
      }
    } else if (action < 80) {
      map.Remove(key.c_str());
      // Remove takes one entry per call, so the model erases only the first match.
      if (auto found = firstOfKey(key); found != model.end()) model.erase(found);
    } else if (action < 99) {
      // Actions 95..98 use a value no entry holds, which must change nothing.
      int* value = !model.empty() && action < 95 ? heldValue() : &stranger;
      map.RemoveValue(value);
      // With a shared value only the first holder in list order goes.
      auto found = std::find_if(model.begin(), model.end(), [&](const SModel& m) { return m.value == value; });
      if (found != model.end()) model.erase(found);
    } else {
      map.Clear();
      model.clear();
    }

    ASSERT_EQ(map.GetCount(), model.size()) << "step " << step;
    std::vector<std::pair<std::string, int*>> list, expected;
    for (const auto& entry : map) list.emplace_back(entry.m_szKey, entry.m_pValue);
    for (const SModel& m : model) expected.emplace_back(m.key, m.value);
    ASSERT_EQ(list, expected) << "step " << step;
    std::vector<int*> backwards, expectedValues;
    for (auto* entry = map.GetLast(); entry; entry = entry->m_pPrev)
      backwards.insert(backwards.begin(), entry->m_pValue);
    for (const SModel& m : model) expectedValues.push_back(m.value);
    ASSERT_EQ(backwards, expectedValues) << "step " << step;
    std::vector<std::vector<int*>> chains(buckets), expectedChains(buckets);
    for (uint32_t bucket = 0; bucket < buckets; ++bucket) {
      for (auto* entry = map.GetBucket(bucket); entry; entry = entry->m_pNextInBucket)
        chains[bucket].push_back(entry->m_pValue);
    }
    // Each entry joins its bucket in list order, so in both forms a chain keeps the list's
    // relative order.
    for (const SModel& m : model) expectedChains[m.bucket].push_back(m.value);
    ASSERT_EQ(chains, expectedChains) << "step " << step;

    // A fresh probe, its case flipped independently of any stored key.
    const std::string probe = FlipSomeCase(keys[random() % keys.size()], random);
    const auto found = firstOfKey(probe);
    const auto* entry = map.FindEntry(probe.c_str());
    ASSERT_EQ(entry != nullptr, found != model.end()) << probe << " step " << step;
    if (entry) {
      ASSERT_EQ(std::make_pair(std::string(entry->m_szKey), entry->m_pValue), std::make_pair(found->key, found->value))
          << "step " << step;
    }
  }
}

}  // namespace

TEST(CStringHashMap, BehavesAsItsModelInBothForms) {
  // Separate seeds for each form and count; with 1 bucket every key shares one chain.
  for (uint32_t buckets : {1u, 10u, 113u}) {
    RunAgainstModel<OrderedMap>(buckets, buckets);
    RunAgainstModel<FrontMap>(buckets, buckets + 1);
  }
}
