/*
 * Checks that light directions are normalised with w cleared, that colours are held to 0..1 with w
 * 0, that the ambient colour carries the fade factor in w, and that a reset restores light 0
 * pointing down, light 1 up, black light colours, white ambient and no projected texture.
 */
#include <gtest/gtest.h>

#include "Fulcra/Render/ShaderLighting.h"

namespace {

void ExpectVector(const Vector4& actual, float x, float y, float z, float w) {
  EXPECT_FLOAT_EQ(actual.x, x);
  EXPECT_FLOAT_EQ(actual.y, y);
  EXPECT_FLOAT_EQ(actual.z, z);
  EXPECT_FLOAT_EQ(actual.w, w);
}

}  // namespace

TEST(ShaderLighting, DirectionsAreNormalisedAndColoursHeldTo0To1) {
  SetLightDirection({3, 0, 4, 7}, 1);
  ExpectVector(GetLightDirection(1), 0.6f, 0, 0.8f, 0);
  SetLightColor(0, 1.5f, -0.5f, 0.25f);
  ExpectVector(GetLightColor(0), 1, 0, 0.25f, 0);
  SetFadeFactor(0.5f);
  SetAmbientColor(2, 0.5f, -1);
  ExpectVector(GetAmbientColor(), 1, 0.5f, 0, 0.5f);
  ResetShaderLighting();
  ExpectVector(GetLightDirection(0), 0, -1, 0, 0);
  ExpectVector(GetLightDirection(1), 0, 1, 0, 0);
  ExpectVector(GetLightColor(0), 0, 0, 0, 0);
  ExpectVector(GetLightColor(1), 0, 0, 0, 0);
  ExpectVector(GetAmbientColor(), 1, 1, 1, 1);
  EXPECT_EQ(GetProjectedTexture(), nullptr);
}
