#pragma once

#include "Fulcra/Math/Vector3.h"
#include "Fulcra/Render/PrimitiveBatch.h"

// The 3D triangle batch, drawn through the world-view-projection.
void TriBatch3D_Begin(TextureRecord* texture);
// Six white vertices: (p0, p1, p2) and (p0, p2, p3), texture coordinates (0, 1), (0, 0), (1, 0), (1, 1).
void TriBatch3D_AddQuad(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3);
void TriBatch3D_End();
