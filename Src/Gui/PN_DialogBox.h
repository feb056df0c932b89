#pragma once

#include <cstdint>
#include <memory>

#include "Framework/App/ksPtrToMember.h"
#include "Src/Gui/PN_GenericMenu.h"

namespace Pannato {

// A yes/no question over another screen: opened with a callback, it hands the callback the
// answer of the first button pressed and closes. Only kind 0 (yes/no) opens and answers.
class CDialogBox : public CGenericMenu {
 public:
  enum EAnswer : int32_t { ANSWER_NONE = 0, ANSWER_YES = 1, ANSWER_NO = 2 };

  // The "DialogBoxYesNo" document on the given layout, its nodes in "DialogBox"; kind 0.
  void Load(Kestrom::CResourceLayout2D* layout);
  // Shows the box; it keeps its own copy of the callback.
  void Open(const PtrToMember1<int>::iPtr& callback);
  // The line under the question that names what it asks about (a cook's name): the layout's
  // plain text "root/subject", when it has one. The box keeps its own copy.
  void SetSubject(const char* subject);
  // "Yes" answers 1, "No" 2, any other item keeps the answer; the callback gets it and the
  // box closes.
  int HandleEvent(const Kestrom::SEvent& event) override;

  int32_t m_nKind = -1;

 private:
  int32_t m_nAnswer = ANSWER_NONE;
  std::unique_ptr<PtrToMember1<int>::iPtr> m_pCallback;
};

}  // namespace Pannato
