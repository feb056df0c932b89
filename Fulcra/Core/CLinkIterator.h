#pragma once

// Forward iterator over nodes linked through m_pNext, for range-for over the engine's
// lists: it yields each node, or with YieldValue each node's m_pValue.
template <typename TNode, bool YieldValue>
class CLinkIterator {
 public:
  explicit CLinkIterator(TNode* node) : m_pNode(node) {}

  decltype(auto) operator*() const {
    if constexpr (YieldValue) {
      return m_pNode->m_pValue;
    } else {
      return (*m_pNode);
    }
  }

  CLinkIterator& operator++() {
    m_pNode = m_pNode->m_pNext;
    return *this;
  }

  bool operator==(const CLinkIterator& other) const { return m_pNode == other.m_pNode; }

 private:
  TNode* m_pNode;
};
