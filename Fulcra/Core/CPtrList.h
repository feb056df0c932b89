#pragma once

#include <cstdint>

#include "Fulcra/Core/CLinkIterator.h"

template <typename T>
struct SPtrListEntry {
  SPtrListEntry* m_pNext;
  SPtrListEntry* m_pPrev;
  T* m_pValue;
};

// Doubly linked list of pointers; it owns its entries, never their values. Callers keep
// entry pointers to remove or insert next to them later; an entry moved with Unlink and
// Relink stays the same entry, so those pointers stay good.
template <typename T>
class CPtrList {
 public:
  using Entry = SPtrListEntry<T>;

  using Iterator = CLinkIterator<Entry, true>;

  CPtrList() : m_pHead(nullptr), m_pTail(nullptr), m_nCount(0) {}
  ~CPtrList() { Clear(); }
  CPtrList(const CPtrList&) = delete;
  CPtrList& operator=(const CPtrList&) = delete;

  Entry* PushBack(T* value) { return Link(new Entry{nullptr, m_pTail, value}); }

  Entry* InsertBefore(Entry* before, T* value) { return Link(new Entry{before, before->m_pPrev, value}); }

  Entry* InsertAfter(Entry* after, T* value) { return Link(new Entry{after->m_pNext, after, value}); }

  // Inserts before the first entry whose value has a lower priority (priorityOf gives a
  // signed priority of a value), so equal priorities keep their insertion order.
  template <typename FPriority>
  Entry* InsertByPriority(T* value, FPriority priorityOf) {
    const int32_t priority = priorityOf(value);
    for (Entry* entry = m_pHead; entry; entry = entry->m_pNext) {
      const int32_t entryPriority = priorityOf(entry->m_pValue);
      if (entryPriority < priority) return InsertBefore(entry, value);
    }
    return PushBack(value);
  }

  // Takes an entry out of the list without freeing it; until it is linked again it belongs
  // to the caller.
  void Unlink(Entry* entry) {
    (entry->m_pPrev ? entry->m_pPrev->m_pNext : m_pHead) = entry->m_pNext;
    (entry->m_pNext ? entry->m_pNext->m_pPrev : m_pTail) = entry->m_pPrev;
    entry->m_pNext = entry->m_pPrev = nullptr;
    --m_nCount;
  }

  // Puts an unlinked entry back before another entry of the list, or at the end when there
  // is none.
  void Relink(Entry* entry, Entry* before) {
    entry->m_pNext = before;
    entry->m_pPrev = before ? before->m_pPrev : m_pTail;
    Link(entry);
  }

  // Unlinks and frees one entry; its value is left alone.
  void Remove(Entry* entry) {
    Unlink(entry);
    delete entry;
  }

  void Clear() {
    while (m_pHead) Remove(m_pHead);
  }

  Entry* GetHead() const { return m_pHead; }
  Entry* GetTail() const { return m_pTail; }
  uint32_t GetCount() const { return m_nCount; }
  Iterator begin() const { return Iterator(m_pHead); }
  Iterator end() const { return Iterator(nullptr); }

 private:
  // Links an entry whose next and previous are already set.
  Entry* Link(Entry* entry) {
    (entry->m_pPrev ? entry->m_pPrev->m_pNext : m_pHead) = entry;
    (entry->m_pNext ? entry->m_pNext->m_pPrev : m_pTail) = entry;
    ++m_nCount;
    return entry;
  }

  Entry* m_pHead;
  Entry* m_pTail;
  uint32_t m_nCount;
};
