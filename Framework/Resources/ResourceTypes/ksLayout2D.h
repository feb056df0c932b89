#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/CStringHashMap.h"
#include "Fulcra/Core/ContentBudget.h"

class CFont;
struct TextureRecord;
namespace AStar {
class IGraph;
}

namespace Kestrom {

class CResourceFont;
class CResourceJpegTexture;
class CResourceJptTexture;
class CResourceTexAnim;
class CResourceTexture;
class CTextureAnimation;

// One object of a 2D layout, as its file gave it. Positions and sizes are world units of
// the plane z = 0 (y up) under the menu camera; the colour is A8R8G8B8, 128 being full
// intensity. Which fields an object uses depends on its kind:
//   kSprite, kAnimatedSprite, kDummy  position, size, scale, colour
//   kSprite                           the texture and the one texture resource it names
//   kAnimatedSprite                   the animation and its "TexAnim" resource
//   kText                             position, colour and the text fields; its size is 0
//   kGraph                            the graph
// A new record has the defaults of every kind: position and size 0, scale 1, colour 128
// on all four channels, font size 20, wrap width 100, justify off, both alignments
// centred, no text and no resource. Plain data: users read the fields.
struct SLayoutObject {
  enum EKind : int32_t { kSprite = 1, kAnimatedSprite = 2, kDummy = 3, kText = 4, kGraph = 5 };
  enum EAlign : int32_t { kStart = 0, kCentre = 1, kEnd = 2 };
  enum ETextSource : int32_t { kPlainText = 0, kDictionaryText = 1 };

  // A layout makes its own objects; a free-standing text object (hidden) is made and
  // deleted by whoever needs one.
  explicit SLayoutObject(int32_t kind) : m_nKind(kind) {}

  uint8_t GetRed() const { return uint8_t(m_nColor >> 16); }
  uint8_t GetGreen() const { return uint8_t(m_nColor >> 8); }
  uint8_t GetBlue() const { return uint8_t(m_nColor); }
  uint8_t GetAlpha() const { return uint8_t(m_nColor >> 24); }

  int32_t m_nIndex = 0;  // in the layout's file order, from 0
  CStr m_szName;         // empty without "Name"
  bool m_bVisible = false;
  int32_t m_nKind;

  float m_fX = 0.0f;  // the centre
  float m_fY = 0.0f;
  float m_fWidth = 0.0f;
  float m_fHeight = 0.0f;
  float m_fScaleX = 1.0f;
  float m_fScaleY = 1.0f;
  uint32_t m_nColor = 0x80808080;

  TextureRecord* m_pTexture = nullptr;
  CResourceJpegTexture* m_pTextureJpegResource = nullptr;
  CResourceJptTexture* m_pTextureJptResource = nullptr;
  CResourceTexture* m_pTextureResource = nullptr;

  CTextureAnimation* m_pAnimation = nullptr;
  CResourceTexAnim* m_pTexAnimResource = nullptr;

  float m_fFontSize = 20.0f;
  float m_fWrapWidth = 100.0f;
  bool m_bJustify = false;  // the text wraps
  int32_t m_nHorizAlign = kCentre;
  int32_t m_nVertAlign = kCentre;
  CStr m_szText;
  CStr m_szPhraseId;
  int32_t m_nTextSource = kPlainText;
  CFont* m_pFont = nullptr;
  CResourceFont* m_pFontResource = nullptr;

  AStar::IGraph* m_pGraph = nullptr;
};

// The objects of a 2D layout in file order and by name. Names ignore letter case; of two
// objects of one name, the look-up finds the first. Objects without a name are only in the
// array. It owns its objects.
class CLayout2D : public CMemWatch {
 public:
  static const uint32_t kNameBuckets = 113;

  CLayout2D();
  ~CLayout2D() override;
  CLayout2D(const CLayout2D&) = delete;
  CLayout2D& operator=(const CLayout2D&) = delete;

  // Room for the objects the file declares; the layout counts as filled from then on. Past
  // the objects a layout may have (which bounds what a frame draws of it) is fatal naming the
  // file; the room is charged to what content holds.
  void Reserve(uint32_t capacity, const char* path);
  // Takes the object over and gives it the next index; named: it enters the names table.
  void Add(SLayoutObject* object, bool named);

  bool IsFilled() const { return m_bFilled; }
  uint32_t GetCapacity() const { return m_nCapacity; }
  uint32_t GetCount() const { return uint32_t(m_aObjects.size()); }
  SLayoutObject* GetObject(uint32_t index) const { return m_aObjects[index].get(); }
  // Null when no object has the name.
  SLayoutObject* Find(const char* name) const { return m_Names.FindValue(name); }

 private:
  bool m_bFilled = false;
  CContentCharge m_Charge;  // made before the objects
  std::vector<std::unique_ptr<SLayoutObject>> m_aObjects;
  CStringHashMap<SLayoutObject> m_Names;
  uint32_t m_nCapacity = 0;
};

// "x;y": numbers split at ';' only; a missing part is 0.
void ParseLayoutPair(const char* text, float& x, float& y);
// "red;green;blue;alpha" as A8R8G8B8: each number cut to its low byte; a missing part is 0.
uint32_t ParseLayoutColor(const char* text);

}  // namespace Kestrom
