#pragma once

#include <cstdint>
#include <type_traits>

#include "Fulcra/Core/CBucketCount.h"
#include "Fulcra/Core/CLinkIterator.h"
#include "Fulcra/Core/SKeyHash.h"

enum class EHashOrder {
  Ordered,    // Insert: bucket chains and the entry list keep insertion order
  Unordered,  // InsertFront: new entries go in front, the list runs newest first
};

template <typename TValue>
struct SHashEntry {
  char* m_szKey;
  uint32_t m_nKeyHash;
  uint32_t m_nKeyLength;
  SHashEntry* m_pNextInBucket;
  SHashEntry* m_pBucketTail;  // kept up to date only on the entry heading its bucket chain
  SHashEntry* m_pPrev;
  SHashEntry* m_pNext;
  TValue* m_pValue;
};

template <typename TValue>
struct SHashEntryFront {
  char* m_szKey;
  uint32_t m_nKeyHash;
  uint32_t m_nKeyLength;
  SHashEntryFront* m_pNextInBucket;
  SHashEntryFront* m_pPrev;  // the next newer entry
  SHashEntryFront* m_pNext;  // the next older entry
  TValue* m_pValue;
};

// How a map releases the values it drops (Remove, RemoveValue, Clear, destruction).
struct SHashNotOwned {
  template <typename T>
  static void Release(T*) {}
};

struct SHashOwnedObject {
  template <typename T>
  static void Release(T* value) {
    delete value;
  }
};

struct SHashOwnedPolymorphic {
  template <typename T>
  static void Release(T* value) {
    static_assert(std::has_virtual_destructor_v<T>, "a polymorphic value needs a virtual destructor");
    delete value;
  }
};

// The value holds a device resource in the member Resource: the resource is released, then
// the holder deleted.
template <auto Resource>
struct SHashDeviceResource {
  template <typename T>
  static void Release(T* value) {
    if (value->*Resource) (value->*Resource)->Release();
    delete value;
  }
};

// The value owns an array (new[]) in the member Array: each element is destroyed and the
// array freed, then the record deleted.
template <auto Array>
struct SHashOwnedArray {
  template <typename T>
  static void Release(T* value) {
    delete[](value->*Array);
    delete value;
  }
};

// String-keyed hash map with a bucket count fixed for its life; values are held by
// pointer and released through TRelease. Entries also stand in one list, walked from
// GetFirst() through m_pNext (or with a range-for). Keys are stored upper-cased and
// compared whole, so look-ups ignore ASCII case and a key of any length is found again;
// each entry keeps its key's full hash and length, which are compared before the bytes.
template <typename TValue, typename TRelease = SHashNotOwned, EHashOrder Order = EHashOrder::Ordered>
class CStringHashMap {
 public:
  using Entry = std::conditional_t<Order == EHashOrder::Ordered, SHashEntry<TValue>, SHashEntryFront<TValue>>;

  using Iterator = CLinkIterator<Entry, false>;

  explicit CStringHashMap(uint32_t bucketCount)
      : m_BucketCount(bucketCount),
        m_nCount(0),
        m_ppBuckets(new Entry*[bucketCount]()),
        m_pFirst(nullptr),
        m_pLast(nullptr) {}
  ~CStringHashMap() {
    Clear();
    delete[] m_ppBuckets;
  }
  CStringHashMap(const CStringHashMap&) = delete;
  CStringHashMap& operator=(const CStringHashMap&) = delete;

  uint32_t HashKey(const char* key) const { return SKeyHash(key, m_BucketCount).nBucket; }

  // The first entry of the key's bucket chain with that key; null for a null or absent key.
  Entry* FindEntry(const char* key) const {
    if (!key) return nullptr;
    const uint32_t length = SKeyHash::KeyLength(key);
    return Find(SKeyHash(key, length, m_BucketCount), key, length);
  }

  TValue* FindValue(const char* key) const {
    Entry* entry = FindEntry(key);
    return entry ? entry->m_pValue : nullptr;
  }

  // Appends at the tail of the bucket chain and of the entry list; keys are not checked
  // for duplicates, and FindEntry then gives the one inserted first.
  Entry* Insert(const char* key, TValue* value) requires(Order == EHashOrder::Ordered) {
    const SKeyHash hash(key, m_BucketCount);
    Entry* entry = NewEntry(hash, key, value);
    Entry*& head = m_ppBuckets[hash.nBucket];
    if (head) {
      head->m_pBucketTail->m_pNextInBucket = entry;
    } else {
      head = entry;
    }
    head->m_pBucketTail = entry;
    entry->m_pPrev = m_pLast;
    (m_pLast ? m_pLast->m_pNext : m_pFirst) = entry;
    m_pLast = entry;
    return entry;
  }

  // Pushes at the head of the bucket chain and of the entry list; FindEntry then gives the
  // newest entry of a key.
  Entry* InsertFront(const char* key, TValue* value) requires(Order == EHashOrder::Unordered) {
    const SKeyHash hash(key, m_BucketCount);
    Entry* entry = NewEntry(hash, key, value);
    Entry*& head = m_ppBuckets[hash.nBucket];
    entry->m_pNextInBucket = head;
    head = entry;
    entry->m_pNext = m_pFirst;
    (m_pFirst ? m_pFirst->m_pPrev : m_pLast) = entry;
    m_pFirst = entry;
    return entry;
  }

  void Remove(const char* key) {
    if (!key) return;
    const uint32_t length = SKeyHash::KeyLength(key);
    const SKeyHash hash(key, length, m_BucketCount);
    if (Entry* entry = Find(hash, key, length)) Delete(entry, hash.nBucket);
  }

  void RemoveValue(const TValue* value) {
    for (Entry* entry = m_pFirst; entry; entry = entry->m_pNext) {
      if (entry->m_pValue == value) {
        Delete(entry, HashKey(entry->m_szKey));
        return;
      }
    }
  }

  void Clear() {
    for (uint32_t bucket = 0; bucket < m_BucketCount.Get(); ++bucket) {
      Entry* entry = m_ppBuckets[bucket];
      m_ppBuckets[bucket] = nullptr;
      while (entry) {
        Entry* next = entry->m_pNextInBucket;
        Free(entry);
        entry = next;
      }
    }
    m_nCount = 0;
    m_pFirst = nullptr;
    m_pLast = nullptr;
  }

  uint32_t GetCount() const { return m_nCount; }
  uint32_t GetBucketCount() const { return m_BucketCount.Get(); }
  Entry* GetFirst() const { return m_pFirst; }
  Entry* GetLast() const { return m_pLast; }
  Entry* GetBucket(uint32_t bucket) const { return m_ppBuckets[bucket]; }
  Iterator begin() const { return Iterator(m_pFirst); }
  Iterator end() const { return Iterator(nullptr); }

 private:
  // key is the text hash was made from, of the given length.
  Entry* Find(const SKeyHash& hash, const char* key, uint32_t length) const {
    for (Entry* entry = m_ppBuckets[hash.nBucket]; entry; entry = entry->m_pNextInBucket) {
      if (entry->m_nKeyHash == hash.nHash && entry->m_nKeyLength == length &&
          SKeyHash::Matches(entry->m_szKey, key, length))
        return entry;
    }
    return nullptr;
  }

  Entry* NewEntry(const SKeyHash& hash, const char* key, TValue* value) {
    Entry* entry = new Entry();
    entry->m_szKey = CopyKeyUpper(key, hash.nLength);
    entry->m_nKeyHash = hash.nHash;
    entry->m_nKeyLength = hash.nLength;
    entry->m_pValue = value;
    ++m_nCount;
    return entry;
  }

  void Delete(Entry* entry, uint32_t bucket) {
    UnlinkFromBucket(entry, bucket);
    (entry->m_pPrev ? entry->m_pPrev->m_pNext : m_pFirst) = entry->m_pNext;
    (entry->m_pNext ? entry->m_pNext->m_pPrev : m_pLast) = entry->m_pPrev;
    --m_nCount;
    Free(entry);
  }

  void UnlinkFromBucket(Entry* entry, uint32_t bucket) {
    Entry** link = &m_ppBuckets[bucket];
    Entry* head = *link;
    Entry* previous = nullptr;
    while (*link != entry) {
      previous = *link;
      link = &previous->m_pNextInBucket;
    }
    if constexpr (Order == EHashOrder::Ordered) {
      if (entry == head && entry->m_pNextInBucket) {
        entry->m_pNextInBucket->m_pBucketTail = entry->m_pBucketTail;
      } else if (head->m_pBucketTail == entry) {
        head->m_pBucketTail = previous;
      }
    }
    *link = entry->m_pNextInBucket;
  }

  static void Free(Entry* entry) {
    delete[] entry->m_szKey;
    TRelease::Release(entry->m_pValue);
    delete entry;
  }

  CBucketCount m_BucketCount;
  uint32_t m_nCount;
  Entry** m_ppBuckets;
  Entry* m_pFirst;
  Entry* m_pLast;
};
