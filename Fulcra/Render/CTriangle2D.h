#pragma once

#include <cstdint>

#include "Fulcra/Render/PrimitiveBatch.h"

// The 2D triangle batch: filled between begin and end, drawn with one call. Colour bytes
// use 128 as full intensity.
void TriBatch2D_Begin(TextureRecord* texture);
// Room for at least 300 vertices; empties the batch.
void TriBatch2D_Reserve();
// Two triangles (p0, p1, p2) and (p0, p2, p3), texture coordinates (0, 0), (0, 1), (1, 1), (1, 0).
void TriBatch2D_AddQuad(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha, const SPoint2D& p0, const SPoint2D& p1,
                        const SPoint2D& p2, const SPoint2D& p3);
// The same triangles with texture coordinates 0.
void TriBatch2D_AddQuadFlat(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha, const SPoint2D& p0,
                            const SPoint2D& p1, const SPoint2D& p2, const SPoint2D& p3);
void TriBatch2D_AddVertex(uint8_t red, uint8_t green, uint8_t blue, float x, float y);  // opaque
void TriBatch2D_AddVertexUV(uint8_t alpha, float u, float v, float x, float y);         // white
void TriBatch2D_End();
