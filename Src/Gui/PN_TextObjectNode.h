#pragma once

#include "Framework/Scene/ksSceneNode.h"
#include "Fulcra/Math/Vector4.h"

class CFont;

namespace Kestrom {
class CXmlDictionary;
struct SLayoutObject;
}  // namespace Kestrom

namespace Pannato {

// Draws one text object of a 2D layout with its own font: at the object's centre (or the
// position override, world units on z = 0) projected with the current camera, in the
// object's colour, alignment and size. The text is the override, else the object's literal
// text, else its phrase from the dictionary; it is printed as it stands, never as a format.
// A text that does not wrap and is wider than its fit width (else the object's wrap width) is
// drawn smaller, in shape, to just fit it: a player's name or a large amount keeps to the place
// made for it.
// Owners set the fields directly; nothing is owned. Main thread only.
class CTextObjectNode : public Kestrom::ISceneNode {
 public:
  explicit CTextObjectNode(const char* name);

  void Reset() override {}
  // Nothing without an object, a font, a text, a current camera or a point in front of it.
  void Render() override;

  // The text the node would print now, or null.
  const char* GetText() const;
  // The object's wrap width in the virtual screen, 65535 when it does not wrap.
  float GetWrapWidth() const;
  // The width the text shrinks to fit in the virtual screen, 0 for none.
  float GetFitWidth() const;
  // The box the text takes where Render would print it, in world units on z = 0: left, bottom,
  // right, top. False where Render would print nothing.
  bool GetWorldBox(Vector4& box) const;
  // Keeps the text between the rounded ends of a box of that size (world units), each end
  // about half the box's height wide: a button's caption, a name on its card.
  void FitBetweenEnds(float width, float height);

  Kestrom::SLayoutObject* m_pObject = nullptr;
  Kestrom::CXmlDictionary* m_pDictionary = nullptr;
  const char* m_pTextOverride = nullptr;
  const float* m_pPositionOverride = nullptr;  // x, y
  bool m_bDepthTest = false;
  // The object's wrap width is in world units: turned into the virtual screen's units.
  bool m_bWrapInLayoutUnits = true;
  float m_fAlpha = 1.0f;
  // World units; 0 takes the object's wrap width.
  float m_fFitWidth = 0.0f;

 private:
  void ShrinkToFit(CFont& font, const char* text) const;
  // The object's font set to print the text as Render does; null where nothing is printed.
  CFont* PreparedFont(const char* text) const;
};

// A text object's literal text, or its phrase from the dictionary; null for neither.
const char* GetObjectText(const Kestrom::SLayoutObject& object, Kestrom::CXmlDictionary* dictionary);

}  // namespace Pannato
