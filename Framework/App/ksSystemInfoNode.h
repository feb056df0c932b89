#pragma once

#include <memory>

#include "Framework/App/ksInputWarning.h"
#include "Framework/Scene/ksSceneNode.h"
#include "Fulcra/Core/CStr.h"

class CFont;

namespace Kestrom {

// The system message: a text in a dark box in the middle of the screen, over the input
// warning panel. The render module makes it hidden; the frame loop empties the message,
// clears the warning and hides the node at the start of every frame, so a message shows
// only in the frames in which some part sets it and shows the node. Main thread only.
class CSystemInfoNode : public ISceneNode {
 public:
  static constexpr float kBoxWidth = 412.0f;
  static constexpr float kTextHeight = 14.0f;
  static constexpr float kLineWidth = 392.0f;

  // The font stays the caller's; without one only the warning panel is drawn.
  explicit CSystemInfoNode(CFont* font);
  ~CSystemInfoNode() override;

  // Empties the message.
  void Reset() override { ClearMessage(); }
  // The box and its text when there is a message, then the warning panel.
  void Render() override;

  void ClearMessage() { m_szMessage.Clear(); }
  // The text and a line feed.
  void AppendMessageLine(const char* text);
  const CStr& GetMessage() const { return m_szMessage; }
  CInputWarning* GetInputWarning() const { return m_pInputWarning.get(); }

 private:
  void DrawMessage();

  float m_fX = 2048.0f;
  float m_fY = 2048.0f;
  CStr m_szMessage;
  CFont* m_pFont;
  std::unique_ptr<CInputWarning> m_pInputWarning;
};

}  // namespace Kestrom
