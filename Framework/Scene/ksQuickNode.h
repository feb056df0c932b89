#pragma once

#include "Framework/App/ksPtrToMember.h"
#include "Framework/Scene/ksSceneNode.h"

namespace Kestrom {

// A node drawn by a call of its owner's: a member function kept as a delegate. The node
// keeps its own copy of the delegate it is given; without one it draws nothing.
class CQuickNode : public ISceneNode {
 public:
  CQuickNode(const char* name, const PtrToMember0::iPtr* callback);
  // Deletes its copy.
  ~CQuickNode() override;

  // Deletes the copy held and keeps one of the new delegate (or none).
  void SetObject(const PtrToMember0::iPtr* callback);
  const PtrToMember0::iPtr* GetObject() const { return m_pCallback; }

  void Reset() override {}
  void Render() override;

 private:
  PtrToMember0::iPtr* m_pCallback;
};

}  // namespace Kestrom
