#pragma once

#include <cstdint>

#include "Framework/Scene/ksSceneNode.h"
#include "Fulcra/Math/Vector4.h"

struct TextureRecord;

namespace Kestrom {
class CSprite3DNode;
struct SLayoutObject;
}  // namespace Kestrom

namespace Pannato {

class CButton;
class CTextObjectNode;

// A button drawn in three segments at its place (world units on z = 0): a left end, the same
// end mirrored on the right and a fill between them repeating its texture, all in the
// pictures of its look ("button_<look>_edge" and "button_<look>_fill"), with its text over
// them at the place of its text object, shrunk where it would run over the ends. The over
// look swells once when it begins.
class CButtonNode : public Kestrom::ISceneNode {
 public:
  static const int32_t kLookCount = 4;  // idle, inactive, over, pressed

  struct SLook {
    TextureRecord* m_pEdge;
    TextureRecord* m_pFill;
    float m_fEdgeAspect;  // the edge texture's width over its height
    bool m_bPulsing;
    float m_fPulseTime;
    float m_fPulseSpeed;
  };

  // A node with the eight looks made resident from the program's resources, stored as the
  // button's node.
  static CButtonNode* Create(CButton& button);
  ~CButtonNode() override;

  void Reset() override {}
  // Nothing before a look is set.
  void Render() override;
  // The over look starts its swell.
  void SetLook(int32_t look);
  // The swell, while the over look has it and the look is not inactive.
  void Update(float step);

  int32_t GetLook() const { return m_nLook; }
  const SLook& GetLookData(int32_t look) const { return m_aLooks[look]; }
  Kestrom::CSprite3DNode& GetSpriteNode() const { return *m_pSprite; }

  Vector4 m_Position = {};
  float m_fWidth = 0.0f, m_fHeight = 0.0f;
  float m_fScaleX = 1.0f, m_fScaleY = 1.0f;
  const char* m_pText = nullptr;  // the button's
  Kestrom::SLayoutObject* m_pTextObject = nullptr;

 private:
  CButtonNode();
  // One segment: the texture at that centre and size, mirrored or not.
  void DrawSegment(TextureRecord* texture, float x, float width, bool mirrored);

  CTextObjectNode* m_pTextNode;
  SLook m_aLooks[kLookCount];
  Kestrom::CSprite3DNode* m_pSprite;
  int32_t m_nLook = -1;
};

}  // namespace Pannato
