#pragma once

#include <cstdint>

#include "Fulcra/Math/Vector3.h"
#include "Fulcra/Render/DeviceVertex.h"

// Coloured 3D lines, batched or drawn at once, untextured. Colour bytes use 128 as full
// intensity; the current colour starts as 200, 128, 128, 128.
void LineBatch_SetColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
void LineBatch_AddLine(const Vector3& start, const Vector3& end, uint8_t red, uint8_t green, uint8_t blue,
                       uint8_t alpha);
void LineBatch_AddLineCurrent(const Vector3& start, const Vector3& end);
void LineBatch_Flush();

void DrawLine3D(const Vector3& start, const Vector3& end, const SColorBytes& startColor, const SColorBytes& endColor);
void DrawLine3DCurrent(const Vector3& start, const Vector3& end);
