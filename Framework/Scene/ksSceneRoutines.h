#pragma once

#include <cstdint>

#include "Fulcra/Core/CGrowArray.h"
#include "Fulcra/Render/DeviceVertex.h"

class CFont;

namespace Kestrom {

struct SLayoutObject;

// One vertex of a scene node's triangles: the colour bytes (R, G, B, A, 128 full intensity)
// doubled and clamped; z 0 for the 2D screen.
SDeviceVertex MakeVertex2D(float x, float y, const uint8_t* colour, float u, float v);
SDeviceVertex MakeVertex3D(float x, float y, float z, const uint8_t* colour, float u, float v);

// A sprite's quad as two triangles (corners 0, 1, 2 and 0, 2, 3) added to a batch and kept
// in the node's copy of what it drew.
void AddSpriteQuad(const SDeviceVertex (&corners)[4], CGrowArray<SDeviceVertex>& batch, SDeviceVertex (&drawn)[6]);

// The current camera's aspect (its own for the custom kind, 16:9 for the wide-screen kind,
// else 4:3); 4:3 without a current camera.
float GetCameraAspect();

// Sets the font up to print a text object of a 2D layout: the object's font size (its
// scale against the font's line height), alignments and colour; with its wrap flag, its
// wrap width from world units under the current camera to the virtual screen, else (and
// for widths the font takes as unlimited) no wrapping.
void ApplyTextStyleToFont(CFont& font, const SLayoutObject& text);

// The states an overlay drawn on the virtual screen sets for itself, whatever the frame
// left: identity world transform, no depth test or writes, alpha blending, no culling.
void SetOverlayRenderStates();

}  // namespace Kestrom
