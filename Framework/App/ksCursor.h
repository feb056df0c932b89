#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"

namespace Kestrom {

class CSprite2DNode;

// Moves a cursor by other means than the mouse (a controller, a script of moves).
class ICursorDriver : public CMemWatch {
 public:
  virtual void Update(float dt) = 0;
};

// One player's on-screen cursor in the virtual 2D screen (1792..2304 on both axes, 2048 at
// the centre, y down). While it follows the mouse, the window's whole client area maps onto
// the screen; a dead zone holds it still through small moves and smoothing lets it cover a
// share of the way each frame. Its node, when it has one, is placed and styled each frame:
// its centre at the cursor position plus the offset (turned with the cursor's angle), its
// size, angle and colour the cursor's.
// Main thread only.
class CCursor : public CMemWatch {
 public:
  enum EFlags : uint32_t {
    CURSOR_SMOOTHING = 1,
    CURSOR_DEAD_ZONE = 2,
    CURSOR_VISIBLE = 4,  // shown, and following the mouse
    CURSOR_KEEP_NODE_ANGLE = 8,
    CURSOR_DRIVEN = 16,  // its driver is updated each frame
  };

  static constexpr float kCentre = 2048.0f;
  static constexpr float kHalfSpan = 256.0f;

  // Visible, at the centre; the node (may be null) is shown and stays the caller's.
  explicit CCursor(int32_t player, CSprite2DNode* node = nullptr);

  void Update(float dt);
  // Back to the centre, unturned, with the mouse taken as there; the node follows.
  void Reset();
  // Follows the mouse again, its node shown (visible and drawn).
  void Show();
  // Stands still, its node hidden.
  void Hide();
  bool IsVisible() const { return (m_nFlags & CURSOR_VISIBLE) != 0; }

  // The node's size, its centre half the width to the right of the cursor position and half
  // the height above it (y runs down the screen).
  void SetSize(float size);
  void SetNode(CSprite2DNode* node) { m_pNode = node; }
  // Whether the scene manager draws the node: its shown flag alone.
  void SetNodeShown(bool shown);
  CSprite2DNode* GetNode() const { return m_pNode; }
  int32_t GetPlayer() const { return m_nPlayer; }

  uint32_t m_nFlags = CURSOR_VISIBLE;
  ICursorDriver* m_pDriver = nullptr;  // not owned
  float m_fX = kCentre;
  float m_fY = kCentre;
  float m_fMouseX = 0.0f;  // the mouse in the client area, -1..1
  float m_fMouseY = 0.0f;
  float m_fAngle = 0.0f;      // radians
  float m_fSmoothing = 0.5f;  // the share of the way covered each frame
  float m_fDeadZone = 3.0f;   // moves below it, on one axis, are ignored
  uint8_t m_aColour[4] = {128, 128, 128, 128};
  float m_fSize = 0.0f;
  float m_fWidth = 0.0f;
  float m_fHeight = 0.0f;
  float m_fOffsetX = 0.0f;  // from the cursor position to the node's centre
  float m_fOffsetY = 0.0f;
  // Two pairs of settings that states give the cursor; nothing here reads them.
  float m_aSpare0[2] = {};
  float m_aSpare1[2] = {};
  float m_fPreviousX = kCentre;
  float m_fPreviousY = kCentre;

 private:
  void FollowMouse();
  // Places and styles the node after the cursor.
  void RefreshNode();

  int32_t m_nPlayer;
  CSprite2DNode* m_pNode;
};

}  // namespace Kestrom
