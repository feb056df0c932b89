#pragma once

// A terrain as the materials draw it: parts, each with its bounding box and the geometry of
// each material inside it, placed by a position and a scale. The scene code that loads
// terrains keeps the rest.

#include <vector>

#include "Fulcra/Math/Vector4.h"

class CShader;
struct SShaderGeometry;

struct STerrainDraw {
  CShader* m_pShader;
  SShaderGeometry* m_pGeometry;
};

struct STerrainPart {
  Vector4 m_Min;  // the box's corners, already placed in the world
  Vector4 m_Max;
  std::vector<STerrainDraw> m_Draws;
};

struct STerrain {
  Vector4 m_Position;
  Vector4 m_Scale;
  std::vector<STerrainPart> m_Parts;
};

// Draws the parts the current camera may see, grouped by material in order-key order; the
// terrain becomes the world matrix. Fatal while another collection waits to be drawn; without
// a current camera an assertion, and nothing is drawn.
void RenderTerrain(STerrain& terrain);
