/*
 * Keeps the device layer's matrices in one global record, each paired with a version that every
 * set raises. The getters of derived matrices compare the input versions they last computed from
 * with the inputs' current versions and recompute only on a mismatch, then raise their own
 * version. World-view-projection and the environment matrix are built from GetWorldView's result
 * and version, so a world or view change reaches them through world-view. MatrixDefaults has to
 * run before the first get: zero-initialised, every version and every remembered version is 0, so
 * nothing would be computed.
 */
#include "Fulcra/Render/RenderMatrices.h"

#include "Fulcra/Render/RenderStates.h"

namespace {

// A matrix and the number of sets it has had; a reader that keeps the number can tell later
// whether the matrix changed.
struct SVersionedMatrix {
  Matrix4 matrix;
  uint32_t nVersion;
};

// A derived matrix and the versions of the inputs it was computed from.
struct SDerivedMatrix {
  SVersionedMatrix value;
  uint32_t nInputVersions[2];
};

// cameraProjection keeps the projection exactly as given, so that a new frame scale can be applied
// again to the unscaled matrix.
struct SMatrices {
  SVersionedMatrix table[kMatrixSlotCount];
  SVersionedMatrix world, view, projection, textureProjection;
  Matrix4 cameraProjection;  // as set, before the frame scale
  float frameScale[2] = {1, 1};
  SDerivedMatrix worldView, viewProjection, worldViewProjection, worldInverse, environment;
};

SMatrices g_Matrices;

// The version rises on every set, even with an unchanged matrix, so each set forces the dependent
// derived matrices to recompute.
void Set(SVersionedMatrix& target, const Matrix4& matrix) {
  target.matrix = matrix;
  ++target.nVersion;
}

// The version pointer is optional; with null only the matrix is returned.
const Matrix4& Get(const SVersionedMatrix& source, uint32_t* version) {
  if (version) *version = source.nVersion;
  return source.matrix;
}

template <typename Compute>
const Matrix4& Refresh(SDerivedMatrix& derived, uint32_t inputA, uint32_t inputB, uint32_t* version, Compute compute) {
  if (derived.nInputVersions[0] != inputA || derived.nInputVersions[1] != inputB) {
    compute(derived.value.matrix);
    derived.nInputVersions[0] = inputA;
    derived.nInputVersions[1] = inputB;
    ++derived.value.nVersion;
  }
  return Get(derived.value, version);
}

// The product is a times b, in that order.
const Matrix4& Product(SDerivedMatrix& derived, const Matrix4& a, uint32_t versionA, const Matrix4& b,
                       uint32_t versionB, uint32_t* version) {
  return Refresh(derived, versionA, versionB, version, [&](Matrix4& out) { MatrixMultiply(out, a, b); });
}

}  // namespace

void MatrixDefaults() {
  // Version 1, so every input differs from the 0 the stale derived records remember.
  const SVersionedMatrix identity = {Matrix4::Identity(), 1};
  for (SVersionedMatrix& slot : g_Matrices.table) slot = identity;
  g_Matrices.world = g_Matrices.view = g_Matrices.projection = identity;
  g_Matrices.cameraProjection = identity.matrix;
  g_Matrices.frameScale[0] = g_Matrices.frameScale[1] = 1;
  // Inputs that never had version 0: the first get computes every derived matrix.
  const SDerivedMatrix stale = {identity, {0, 0}};
  g_Matrices.worldView = g_Matrices.viewProjection = g_Matrices.worldViewProjection = stale;
  g_Matrices.worldInverse = g_Matrices.environment = stale;
  // With the defaults a direction x = 1 gives u = 0.5 + 0.5 = 1 and y = 1 gives v = -0.5 + 0.5 =
  // 0, so -1..1 maps to 0..1 with v flipped.
  g_Matrices.textureProjection = {Matrix4::ScaleTranslate(0.5f, -0.5f, 1, 0.5f, 0.5f, 0), 1};
  g_RenderStates.m_nFrameCounter = 0;
}

void SetWorldMatrix(const Matrix4& matrix) { Set(g_Matrices.world, matrix); }
void SetViewMatrix(const Matrix4& matrix) { Set(g_Matrices.view, matrix); }
// Row vectors: clip x and y are the first two columns.
void SetProjectionMatrix(const Matrix4& matrix) {
  // Multiplying columns 0 and 1 of every row scales clip x and y; with frame scale (0.5, 1), clip
  // x is halved and y is unchanged.
  g_Matrices.cameraProjection = matrix;
  Matrix4 framed = matrix;
  for (int row = 0; row < 4; ++row) {
    framed.m[row * 4] *= g_Matrices.frameScale[0];
    framed.m[row * 4 + 1] *= g_Matrices.frameScale[1];
  }
  Set(g_Matrices.projection, framed);
}

void SetFrameScale(float x, float y) {
  // The early return keeps the projection version, so view-projection and world-view-projection
  // are not recomputed or uploaded again for nothing.
  if (x == g_Matrices.frameScale[0] && y == g_Matrices.frameScale[1]) return;
  g_Matrices.frameScale[0] = x;
  g_Matrices.frameScale[1] = y;
  SetProjectionMatrix(g_Matrices.cameraProjection);
}

const Matrix4& GetWorldMatrix(uint32_t* version) { return Get(g_Matrices.world, version); }
const Matrix4& GetViewMatrix(uint32_t* version) { return Get(g_Matrices.view, version); }
const Matrix4& GetProjectionMatrix(uint32_t* version) { return Get(g_Matrices.projection, version); }

// No range check: the index goes straight into the 64-entry table.
void SetMatrixSlot(int index, const Matrix4& matrix) { Set(g_Matrices.table[index], matrix); }
const Matrix4& GetMatrixSlot(int index, uint32_t* version) { return Get(g_Matrices.table[index], version); }

void SetTextureProjection(float sx, float sy, float tx, float ty) {
  Set(g_Matrices.textureProjection, Matrix4::ScaleTranslate(sx, sy, 1, tx, ty, 0));
}

const Matrix4& GetWorldView(uint32_t* version) {
  return Product(g_Matrices.worldView, g_Matrices.world.matrix, g_Matrices.world.nVersion, g_Matrices.view.matrix,
                 g_Matrices.view.nVersion, version);
}

const Matrix4& GetViewProjection(uint32_t* version) {
  return Product(g_Matrices.viewProjection, g_Matrices.view.matrix, g_Matrices.view.nVersion,
                 g_Matrices.projection.matrix, g_Matrices.projection.nVersion, version);
}

const Matrix4& GetWorldViewProjection(uint32_t* version) {
  // The second product is keyed to world-view's version, not world's, so it recomputes whenever
  // world-view did.
  uint32_t worldViewVersion;
  const Matrix4& worldView = GetWorldView(&worldViewVersion);
  return Product(g_Matrices.worldViewProjection, worldView, worldViewVersion, g_Matrices.projection.matrix,
                 g_Matrices.projection.nVersion, version);
}

const Matrix4& GetWorldInverse(uint32_t* version) {
  const Matrix4& w = g_Matrices.world.matrix;
  // Only the world version decides here; the second input is always 0.
  return Refresh(g_Matrices.worldInverse, g_Matrices.world.nVersion, 0, version, [&](Matrix4& out) {
    out = Matrix4::Identity();
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) out.m[row * 4 + column] = w.m[column * 4 + row];
    }
    // t' = -t R^T: the translation row times the transposed rotation, negated.
    for (int column = 0; column < 3; ++column) {
      // Reads the transposed rotation already in out; with an identity rotation and translation
      // (1, 2, 3) this gives (-1, -2, -3).
      out.m[12 + column] = -(w.m[12] * out.m[column] + w.m[13] * out.m[4 + column] + w.m[14] * out.m[8 + column]);
    }
  });
}

const Matrix4& GetEnvironmentTextureMatrix(uint32_t* version) {
  uint32_t worldViewVersion;
  const Matrix4& worldView = GetWorldView(&worldViewVersion);
  // Recomputed when world-view or the texture projection changed; only rows 0 to 2 are taken, so
  // world-view's translation does not enter, and normalising removes any scale.
  return Refresh(g_Matrices.environment, worldViewVersion, g_Matrices.textureProjection.nVersion, version,
                 [&](Matrix4& out) {
                   Matrix4 rotation = Matrix4::Identity();
                   for (int row = 0; row < 3; ++row) {
                     Vector3 axis = worldView.GetRow(row);
                     axis.Normalize();
                     rotation.SetRow(row, axis);
                   }
                   MatrixMultiply(out, rotation, g_Matrices.textureProjection.matrix);
                 });
}

// Has no version: it is rebuilt from the frame scale on each call into a per-thread matrix, so the
// returned reference stays valid for that thread until its next call.
const Matrix4& Get2DMatrix() {
  const float x = g_Matrices.frameScale[0], y = g_Matrices.frameScale[1];
  thread_local Matrix4 matrix;
  // With frame scale 1: x = 1792 gives 7 - 8 = -1, x = 2304 gives 1, and y = 1792 gives 8 - 7 = 1,
  // the top.
  matrix = Matrix4::ScaleTranslate(x / 256, -y / 256, 1, -8 * x, 8 * y, 0);
  return matrix;
}
