#pragma once

#include <cstdint>

#include "Fulcra/Core/CLinkIterator.h"

template <typename T>
struct SPtrSListNode {
  SPtrSListNode* m_pNext;
  T* m_pValue;
};

// Singly linked list of pointers; new values go to the head, so it lists them newest
// first. It owns its nodes, never their values.
template <typename T>
class CPtrSList {
 public:
  using Node = SPtrSListNode<T>;

  using Iterator = CLinkIterator<Node, true>;

  CPtrSList() : m_pFirst(nullptr), m_nCount(0) {}
  ~CPtrSList() { Clear(); }
  CPtrSList(const CPtrSList&) = delete;
  CPtrSList& operator=(const CPtrSList&) = delete;

  void PushFront(T* value) {
    m_pFirst = new Node{m_pFirst, value};
    ++m_nCount;
  }

  // Removes the first node holding the value; false when none does.
  bool Remove(const T* value) {
    for (Node** link = &m_pFirst; *link; link = &(*link)->m_pNext) {
      if ((*link)->m_pValue == value) {
        Unlink(link);
        return true;
      }
    }
    return false;
  }

  void Clear() {
    while (m_pFirst) Unlink(&m_pFirst);
  }

  Node* GetFirst() const { return m_pFirst; }
  uint32_t GetCount() const { return m_nCount; }
  Iterator begin() const { return Iterator(m_pFirst); }
  Iterator end() const { return Iterator(nullptr); }

 private:
  void Unlink(Node** link) {
    Node* node = *link;
    *link = node->m_pNext;
    --m_nCount;
    delete node;
  }

  Node* m_pFirst;
  uint32_t m_nCount;
};
