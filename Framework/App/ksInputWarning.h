#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Render/PrimitiveBatch.h"

class CFont;
struct TextureRecord;

namespace Kestrom {

// A framed panel at the bottom of the screen that warns of a controller problem of up to
// four players: the kind's icon in each player's slot, lit for the players warned. Nothing
// raises a warning in the framework itself; the frame loop clears it every frame, so a
// warning shows only in the frames in which some part sets it. Main thread only.
class CInputWarning : public CMemWatch {
 public:
  enum EKind : int32_t {
    WARNING_NONE = -1,
    WARNING_BATTERY_LOW = 0,
    WARNING_ATTACHMENT_REQUIRED = 1,
    WARNING_CONNECTION_LOST = 2,
  };
  static constexpr int32_t kPlayerSlots = 4;

  CInputWarning();
  virtual ~CInputWarning() = default;

  // Takes the "System" font and the panel's textures from the resource manager; missing
  // ones stay null and draw untextured (texts without a font are left out).
  virtual void Init();
  // No warning, no player.
  virtual void Clear();
  // Nothing without a warning kind of 0..2; else the panel, its text and the players' icons.
  virtual void Render();

  // players: one bit per player, bit 0 for the first.
  void SetWarning(int32_t kind, uint32_t players);
  int32_t GetKind() const { return m_nKind; }
  uint32_t GetPlayers() const { return m_nPlayers; }

 private:
  enum ETexture {
    TEXTURE_EDGE,
    TEXTURE_CENTER,
    TEXTURE_BATTERY_LOW,
    TEXTURE_ATTACHMENT,
    TEXTURE_CONNECTION_LOST,
    TEXTURE_SIGN,
    kTextureCount
  };

  void DrawFrame(float aspect) const;
  // Shrunk until it fits its box, down to a height of 10.
  void DrawText() const;
  void DrawPlayers() const;
  // A quad of the texture (or none), centred at the point.
  static void DrawQuad(TextureRecord* texture, uint8_t alpha, SPoint2D centre, float width, float height,
                       bool mirrored = false);

  CFont* m_pFont = nullptr;
  TextureRecord* m_apTextures[kTextureCount] = {};
  float m_fScale = 1.0f;
  float m_fWidth = 450.0f;
  float m_fHeight = 100.0f;
  float m_fSignArea;  // what the text leaves for the warning sign
  float m_fSignSize;
  float m_fIconSize;
  float m_fLabelHeight;
  SPoint2D m_Centre;
  SPoint2D m_TextOffset;  // from the centre
  SPoint2D m_SignOffset;
  SPoint2D m_aSlots[kPlayerSlots];  // from the centre
  uint32_t m_nPlayers = 0;
  int32_t m_nKind = WARNING_NONE;
};

}  // namespace Kestrom
