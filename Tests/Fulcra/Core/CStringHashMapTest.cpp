#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fulcra/Core/CStringHashMap.h"

namespace {

using OrderedMap = CStringHashMap<int>;
using FrontMap = CStringHashMap<int, SHashNotOwned, EHashOrder::Unordered>;

template <typename TMap>
std::vector<std::string> ListKeys(const TMap& map) {
  std::vector<std::string> keys;
  for (const auto& entry : map) keys.push_back(entry.m_szKey);
  return keys;
}

template <typename TMap>
std::vector<std::string> ListKeysBackwards(const TMap& map) {
  std::vector<std::string> keys;
  for (auto* entry = map.GetLast(); entry; entry = entry->m_pPrev) keys.insert(keys.begin(), entry->m_szKey);
  return keys;
}

template <typename TMap>
std::vector<int*> BucketValues(const TMap& map, const char* key) {
  std::vector<int*> values;
  for (auto* entry = map.GetBucket(map.HashKey(key)); entry; entry = entry->m_pNextInBucket) values.push_back(entry->m_pValue);
  return values;
}

// Counts destructions, so that tests see which values a map released.
struct SCounted {
  virtual ~SCounted() { ++destroyed; }
  static inline int destroyed = 0;
};
struct SCountedDerived : SCounted {
  ~SCountedDerived() override { ++derivedDestroyed; }
  static inline int derivedDestroyed = 0;
};

struct SFakeResource {
  void Release() { ++released; }
  static inline int released = 0;
};
struct SResourceHolder {
  SFakeResource* m_pResource;
};

struct SRecordWithArray {
  SCounted* m_pElements;
};

}  // namespace

TEST(CStringHashMap, HashKeyPlacesKeysInTheirBuckets) {
  // 'TEXTURE' needs the reduction at 0x3FFFFE0; bytes from 0x80 count as negative.
  const struct { const char* key; uint32_t buckets; uint32_t bucket; } kCases[] = {
      {"A", 113, 65},          {"AB", 113, 112},        {"a", 113, 65},           {"texture", 113, 22},
      {"TEXTURE", 113, 22},    {"TEXTURE", 10, 7},      {"TEXTURE", 46, 41},      {"Textures\\Wall.dds", 113, 97},
      {"SystemDictionary", 23, 21}, {"caf\xe9", 113, 52}, {"\xff\xff", 113, 27},     {"\x80", 23, 22},
      {"", 113, 0},
  };
  for (const auto& c : kCases) {
    OrderedMap map(c.buckets);
    EXPECT_EQ(map.HashKey(c.key), c.bucket) << c.key << " in " << c.buckets;
    int value = 0;
    map.Insert(c.key, &value);
    EXPECT_EQ(BucketValues(map, c.key), std::vector<int*>{&value}) << c.key;
  }
}

TEST(CStringHashMap, LookUpIgnoresCaseAndStoresUpperCase) {
  OrderedMap map(113);
  int value = 1;
  auto* entry = map.Insert("texture", &value);
  EXPECT_STREQ(entry->m_szKey, "TEXTURE");
  for (const char* key : {"texture", "Texture", "TEXTURE"}) EXPECT_EQ(map.FindEntry(key), entry) << key;
  EXPECT_EQ(map.FindValue("tExTuRe"), &value);
  EXPECT_EQ(map.FindEntry("textur"), nullptr);
  EXPECT_EQ(map.FindEntry("textures"), nullptr);
  EXPECT_EQ(map.FindEntry(nullptr), nullptr);
  EXPECT_EQ(map.FindValue("absent"), nullptr);
}

TEST(CStringHashMap, HighBytesAreKeptAndMatchedExactly) {
  OrderedMap map(113);
  int value = 1;
  map.Insert("caf\xe9", &value);
  EXPECT_EQ(map.FindValue("CAF\xe9"), &value);
  EXPECT_EQ(map.FindValue("caf\xc9"), nullptr);  // only 'a'..'z' fold
}

TEST(CStringHashMap, LongKeysAreStoredAndFoundWhole) {
  OrderedMap map(113);
  const std::string prefix(300, 'k');
  int first = 1;
  int second = 2;
  map.Insert((prefix + "one").c_str(), &first);
  map.Insert((prefix + "two").c_str(), &second);
  EXPECT_EQ(std::string(map.FindEntry((prefix + "ONE").c_str())->m_szKey), std::string(300, 'K') + "ONE");
  EXPECT_EQ(map.FindValue((prefix + "one").c_str()), &first);
  EXPECT_EQ(map.FindValue((prefix + "two").c_str()), &second);
  EXPECT_EQ(map.FindValue(prefix.c_str()), nullptr);
}

TEST(CStringHashMap, DuplicateKeysOrderedFindsFirstUnorderedFindsLast) {
  int first = 1;
  int second = 2;
  OrderedMap ordered(113);
  ordered.Insert("Key", &first);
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
  EXPECT_EQ(ListKeys(ordered), (std::vector<std::string>{"A", "B", "K", "C", "U"}));
  EXPECT_EQ(ListKeysBackwards(ordered), ListKeys(ordered));
  EXPECT_EQ(BucketValues(ordered, "A"), (std::vector<int*>{&values[0], &values[2], &values[4]}));
  EXPECT_EQ(ListKeys(front), (std::vector<std::string>{"U", "C", "K", "B", "A"}));
  EXPECT_EQ(ListKeysBackwards(front), ListKeys(front));
  EXPECT_EQ(BucketValues(front, "A"), (std::vector<int*>{&values[4], &values[2], &values[0]}));
}

TEST(CStringHashMap, RemoveKeepsTheOrderOfTheRest) {
  // 'A', 'K' and 'U' share bucket 5 of 10: removing the head, the middle and the tail of
  // that chain must leave later inserts in order.
  const struct { const char* removed; std::vector<std::string> rest; } kCases[] = {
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
    map.Remove(c.removed);
    map.Insert("e", &values[5]);  // 'E' hashes to 9: a bucket of its own
    EXPECT_EQ(ListKeys(map), c.rest) << c.removed;
    EXPECT_EQ(ListKeysBackwards(map), c.rest) << c.removed;
    EXPECT_EQ(map.GetCount(), c.rest.size()) << c.removed;
    EXPECT_EQ(map.FindValue(c.removed), nullptr) << c.removed;
    // A new entry of the shared bucket goes after the survivors.
    int extra = 0;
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
  map.RemoveValue(&stranger);
  EXPECT_EQ(map.GetCount(), 3u);
  map.RemoveValue(&values[1]);
  EXPECT_EQ(ListKeys(map), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(BucketValues(map, "A"), std::vector<int*>{&values[0]});
  EXPECT_EQ(map.GetCount(), 2u);
  map.RemoveValue(&values[2]);
  map.RemoveValue(&values[0]);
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
  EXPECT_EQ(map.GetBucketCount(), 46u);
  map.Insert("one", &value);
  EXPECT_EQ(ListKeys(map), std::vector<std::string>{"ONE"});
}

TEST(CStringHashMap, OwnedValuesAreReleasedByTheirPolicy) {
  SCounted::destroyed = 0;
  SCountedDerived::derivedDestroyed = 0;
  {
    CStringHashMap<SCounted, SHashOwnedPolymorphic> map(113);
    map.Insert("a", new SCountedDerived);
    SCounted* b = new SCounted;
    map.Insert("b", b);
    map.Insert("c", new SCounted);
    map.Insert("d", new SCounted);
    map.Remove("a");
    EXPECT_EQ(SCountedDerived::derivedDestroyed, 1);
    map.RemoveValue(b);
    EXPECT_EQ(SCounted::destroyed, 2);
    map.Clear();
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
  EXPECT_EQ(SCounted::destroyed, 5);
}

TEST(CStringHashMap, HoldersReleaseTheirResourceAndRecordsTheirArray) {
  SFakeResource::released = 0;
  SFakeResource resource;
  CStringHashMap<SResourceHolder, SHashDeviceResource<&SResourceHolder::m_pResource>> holders(113);
  holders.Insert("texture", new SResourceHolder{&resource});
  holders.Insert("empty", new SResourceHolder{nullptr});
  holders.Clear();
  EXPECT_EQ(SFakeResource::released, 1);

  SCounted::destroyed = 0;
  CStringHashMap<SRecordWithArray, SHashOwnedArray<&SRecordWithArray::m_pElements>, EHashOrder::Unordered> records(113);
  records.InsertFront("three", new SRecordWithArray{new SCounted[3]});
  records.Remove("THREE");
  EXPECT_EQ(SCounted::destroyed, 3);
}
