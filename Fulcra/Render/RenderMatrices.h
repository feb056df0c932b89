#pragma once

#include <cstdint>

#include "Fulcra/Math/Matrix4.h"

// The device layer's matrices. Every set raises the matrix's version; the derived matrices
// are recomputed only when the version of one of their inputs changed, and then raise their
// own, so that users can tell whether what they uploaded is still current.

const int kMatrixSlotCount = 64;

// Every matrix identity, every version 1, the texture projection (0.5, -0.5, 0.5, 0.5),
// the frame counter 0.
void MatrixDefaults();

void SetWorldMatrix(const Matrix4& matrix);
void SetViewMatrix(const Matrix4& matrix);
// The projection the device uses is the one set, narrowed by the frame scale (ScreenFrame.h):
// clip x times the scale on x, clip y times the scale on y.
void SetProjectionMatrix(const Matrix4& matrix);
void SetFrameScale(float x, float y);
const Matrix4& GetWorldMatrix(uint32_t* version = nullptr);
const Matrix4& GetViewMatrix(uint32_t* version = nullptr);
const Matrix4& GetProjectionMatrix(uint32_t* version = nullptr);

// The table of 64 matrices (bones of skinned models); an index outside 0..63 is the
// caller's error.
void SetMatrixSlot(int index, const Matrix4& matrix);
const Matrix4& GetMatrixSlot(int index, uint32_t* version = nullptr);

// Texture coordinates from camera-space directions: u = x sx + tx, v = y sy + ty.
void SetTextureProjection(float sx, float sy, float tx, float ty);

const Matrix4& GetWorldView(uint32_t* version = nullptr);            // world x view
const Matrix4& GetViewProjection(uint32_t* version = nullptr);       // view x projection
const Matrix4& GetWorldViewProjection(uint32_t* version = nullptr);  // world-view x projection
// The inverse of the world matrix taken as a rotation and a translation: the transposed
// rotation, and the translation rotated by it and negated.
const Matrix4& GetWorldInverse(uint32_t* version = nullptr);
// The rotation of world-view with each row normalised, times the texture projection.
const Matrix4& GetEnvironmentTextureMatrix(uint32_t* version = nullptr);

// The 2D matrix: x' = (x / 256 - 8) sx, y' = (8 - y / 256) sy with the frame scale, so that
// the virtual 2D screen 1792..2304 on both axes covers the screen frame, y downwards.
const Matrix4& Get2DMatrix();
