#pragma once

#include <cstdint>

// Stack of spare nodes kept for reuse. A node links to the next through its own member
// m_pNextFree, so the list needs no storage of its own.
template <typename TNode>
class CFreeList {
 public:
  CFreeList() : m_pFirst(nullptr), m_nCount(0) {}
  ~CFreeList() { Purge(); }
  CFreeList(const CFreeList&) = delete;
  CFreeList& operator=(const CFreeList&) = delete;

  void Push(TNode* node) {
    node->m_pNextFree = m_pFirst;
    m_pFirst = node;
    ++m_nCount;
  }

  // The most recently pushed node, or null when there is none.
  TNode* Pop() {
    TNode* node = m_pFirst;
    if (node) {
      m_pFirst = node->m_pNextFree;
      --m_nCount;
    }
    return node;
  }

  // Deletes every spare node.
  void Purge() {
    while (TNode* node = Pop()) delete node;
  }

  uint32_t GetCount() const { return m_nCount; }

 private:
  TNode* m_pFirst;
  uint32_t m_nCount;
};
