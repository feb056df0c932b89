#pragma once

#include <cstdint>
#include <vector>

#include "Framework/Scene/ksSceneNode.h"

namespace Kestrom {
class CLayout2D;
class CResourceLayout2D;
class CSprite3DNode;
class CXmlDictionary;
}  // namespace Kestrom

namespace Pannato {

class CTextObjectNode;

// Draws a whole 2D layout as 3D sprites on the plane of the node's position (world units,
// z = 0 under the menu camera) and its text objects through a text node. Each object has a
// visible flag, a colour and a place in the draw order of its own besides what the layout
// gives it; an object is drawn only when both its own and the layout's visible flags are
// set. Sprites are scaled and moved by the node, animated sprites only moved. Main thread.
class CLayout3DNode : public Kestrom::ISceneNode {
 public:
  explicit CLayout3DNode(const char* name);
  ~CLayout3DNode() override;

  void SetLayout(Kestrom::CResourceLayout2D* layout);
  // Every object visible in its natural colour (white for all but sprites) and order.
  void BindObjects();
  // Advances the animations of the animated sprites.
  void UpdateObjects(float step);
  // Every object whose name begins with the given name; an animation shown starts from its
  // beginning unless it plays, one hidden stops and rewinds.
  void SetObjectVisible(const char* name, bool visible);
  // Every sprite whose name begins with the given name.
  void SetObjectScale(const char* name, float x, float y);
  void SetObjectColor(uint32_t color, uint32_t index);
  void HideAllObjects();

  void Reset() override {}
  void Render() override;

  Kestrom::CLayout2D* GetLayoutData() const { return m_pLayout; }
  Kestrom::CResourceLayout2D* GetLayoutResource() const { return m_pLayoutResource; }
  uint32_t GetObjectCount() const { return uint32_t(m_aVisible.size()); }
  bool IsObjectVisible(uint32_t index) const { return m_aVisible[index] != 0; }
  void SetObjectVisible(uint32_t index, bool visible) { m_aVisible[index] = visible; }
  uint32_t GetObjectColor(uint32_t index) const { return m_aColors[index]; }
  std::vector<int32_t>& GetDrawOrder() { return m_aDrawOrder; }
  Kestrom::CSprite3DNode& GetSpriteNode() const { return *m_pSprite; }
  CTextObjectNode& GetTextNode() const { return *m_pText; }

  float m_fX = 0.0f, m_fY = 0.0f, m_fZ = 0.0f;
  float m_fScaleX = 1.0f, m_fScaleY = 1.0f, m_fScaleZ = 1.0f;
  float m_fSizeOffsetX = 0.0f, m_fSizeOffsetY = 0.0f;  // added to every object's size
  const float* m_pPositionOffset = nullptr;            // x, y, z added to the position
  Kestrom::CXmlDictionary* m_pDictionary = nullptr;    // of the text objects' phrases
  bool m_bUseDrawOrder = false;
  float m_fAlpha = 1.0f;
  bool m_bOverrideColor = false;  // sprites take their own colours

 private:
  void RenderObject(uint32_t index);

  Kestrom::CResourceLayout2D* m_pLayoutResource = nullptr;
  Kestrom::CLayout2D* m_pLayout = nullptr;
  Kestrom::CSprite3DNode* m_pSprite;
  CTextObjectNode* m_pText;
  std::vector<uint8_t> m_aVisible;
  std::vector<uint32_t> m_aColors;  // A8R8G8B8
  std::vector<int32_t> m_aDrawOrder;
};

}  // namespace Pannato
