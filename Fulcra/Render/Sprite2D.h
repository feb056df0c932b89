#pragma once

#include <cstdint>

#include "Fulcra/Render/PrimitiveBatch.h"

// One textured quad in the virtual 2D screen: corners (left, top) to (right, bottom) with
// their texture coordinates; colour bytes with 128 as full intensity.
void DrawSpriteQuad(TextureRecord* texture, const SSpriteSampling& sampling, float left, float top, float leftU,
                    float topV, float right, float bottom, float rightU, float bottomV, uint8_t red, uint8_t green,
                    uint8_t blue, uint8_t alpha);
// The whole texture over x, y, width, height, clamped.
void DrawSpriteRect(TextureRecord* texture, float x, float y, float width, float height, uint8_t red, uint8_t green,
                    uint8_t blue, uint8_t alpha);

// A batch of point pairs, each pair drawn as one sprite quad from its first point to its second.
void Sprite2D_Begin(TextureRecord* texture);
void Sprite2D_AddPoint(float x, float y);
void Sprite2D_AddRect(const SPoint2D& first, const SPoint2D& second);
void Sprite2D_End();
