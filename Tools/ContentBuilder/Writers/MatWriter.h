#pragma once

#include <array>
#include <string>

// A material file (".mat"): text lines ending in CR LF. The header names the shader type;
// the body configures it: the diffuse texture, texture addressing and filtering, the
// texture-coordinate transform and, for the environment-mapped type, the environment texture
// and its blend factor.
struct SMatFile {
  std::string version = "1.01";  // below 1.01 the body has no word after the texture
  std::string description;
  std::string type = "Texture1";
  std::string texture;
  // The first letter counts: B border, C clamp, M mirror, anything else wrap.
  std::string addressU = "Wrap";
  std::string addressV = "Wrap";
  int filter = 1;                               // 0 point, else linear
  std::array<float, 3> transformU = {1, 0, 0};  // u' = a u + b v + c
  std::array<float, 3> transformV = {0, 1, 0};
  // Written when the texture is named: the environment-mapped type reads them.
  std::string environmentTexture;
  float environmentBlend = 0.5f;
};

std::string WriteMAT(const SMatFile& material);
