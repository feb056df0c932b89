/*
 * Finds where a named layout object lies in a window. ItemPoint reads a GUI document to learn the
 * layout and object an item stands on, ObjectPoint reads that layout's Pos text, and Project maps
 * the point onto the window's screen frame through a camera set up like the 2D layouts' own. A
 * missing file, item or object becomes a test failure, and the point falls back to (0, 0) so that
 * the test goes on.
 */
#include "Support/Game/LayoutPlaces.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <numbers>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/Render/ScreenFrame.h"
#include "Fulcra/World/CViewCamera.h"

namespace {

// The camera the menu and the game set for their layouts, with the render module's field of view.
const float kEyeZ = 2.405f, kNear = 0.01f, kFar = 1000.0f, kFov = std::numbers::pi_v<float> / 4.0f;
// Screen coordinates span 512 units across the view from 1792.
const float kScreenLeft = 1792.0f, kScreenSpan = 512.0f;

// Depth-first, in document order, so the first match wins; the parent passed in is never compared
// itself, only what lies below it.
const TiXmlElement* FindNamed(const TiXmlElement* parent, const char* tag, const char* attribute, const char* name) {
  for (const TiXmlElement* child = parent->FirstChildElement(); child; child = child->NextSiblingElement()) {
    const char* value = child->Attribute(attribute);
    if (child->ValueStr() == tag && value && std::string(value) == name) return child;
    if (const TiXmlElement* found = FindNamed(child, tag, attribute, name)) return found;
  }
  return nullptr;
}

}  // namespace

SWindowPixel CLayoutPlaces::Project(SLayoutPoint point, SWindowSize window) {
  // A fresh camera on each call: eye on the z axis looking at the origin with y up, aspect taken
  // from the window.
  CViewCamera camera(kNear, kFar);
  camera.SetFov(kFov);
  camera.SetKindAspect(PROJECTION_CUSTOM, ScreenFrameAspectOf(window.width, window.height));
  camera.LookAt({0, 0, kEyeZ, 0}, {0, 0, 0, 0}, {0, 1, 0, 0});
  camera.Apply();
  Vector4 screen = {};
  // A failed projection fails the test but still goes on with a zero screen vector.
  EXPECT_TRUE(ProjectToScreen(Vector3{point.x, point.y, 0, 0}, &screen));
  const SScreenFrame frame = ScreenFrameOf(window.width, window.height);
  // Both axes use 1792 as their start, since the virtual screen spans 1792..2304 either way:
  // screen.x 2048 gives (2048-1792)/512 = 0.5, so a frame 800 wide puts the pixel at m_nX + 400.
  return {frame.m_nX + int((screen.x - kScreenLeft) / kScreenSpan * float(frame.m_nWidth)),
          frame.m_nY + int((screen.y - kScreenLeft) / kScreenSpan * float(frame.m_nHeight))};
}

SLayoutPoint CLayoutPlaces::ObjectPoint(const char* layout, const char* object) const {
  TiXmlDocument file(m_Content + "/App/Gui/" + layout + ".2dl");
  EXPECT_TRUE(file.LoadFile()) << layout;
  // A file without a root still reaches the failure below.
  const TiXmlElement* found = file.RootElement() ? FindNamed(file.RootElement(), "Object", "Name", object) : nullptr;
  const TiXmlElement* place = found ? found->FirstChildElement("Pos") : nullptr;
  SLayoutPoint point;
  if (place && place->GetText()) {
    Kestrom::ParseLayoutPair(place->GetText(), point.x, point.y);
  } else {
    ADD_FAILURE() << layout << " has no place for " << object;
  }
  return point;
}

// The document's root names the layout in its Layout attribute; the item names the object in its
// Object attribute.
SLayoutPoint CLayoutPlaces::ItemPoint(const char* document, const char* item) const {
  TiXmlDocument file(m_Content + "/App/Gui/" + document + ".xml");
  EXPECT_TRUE(file.LoadFile()) << document;
  const TiXmlElement* root = file.RootElement();
  const TiXmlElement* found = root ? FindNamed(root, "GuiItem", "Name", item) : nullptr;
  if (!found || !found->Attribute("Object") || !root->Attribute("Layout")) {
    ADD_FAILURE() << document << " has no item " << item;
    // One failure and the origin; ObjectPoint is not tried.
    return {};
  }
  return ObjectPoint(root->Attribute("Layout"), found->Attribute("Object"));
}
