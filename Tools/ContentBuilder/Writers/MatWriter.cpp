/*
 * Turns an SMatFile into the text of a .mat file: four header lines (magic, version, quoted
 * description, type), then one keyword line per setting, each ending in CR LF. Numbers are printed
 * with %g, so 1.0 becomes "1" and 0.5 stays "0.5".
 */
#include "Tools/ContentBuilder/Writers/MatWriter.h"

#include <cstdio>

namespace {

std::string ShortNumber(float value) {
  char text[32];
  snprintf(text, sizeof(text), "%g", static_cast<double>(value));
  return text;
}

std::string Row(const char* label, const std::array<float, 3>& row) {
  return std::string(label) + " " + ShortNumber(row[0]) + " " + ShortNumber(row[1]) + " " + ShortNumber(row[2]) +
         "\r\n";
}

// Parses the version as a float; the 0.005 slack lets "1.01" pass despite float rounding, so
// "1.00" gives no Detail line while "1.01" or "1.1" does. std::stof throws when the string does
// not start with a number.
bool HasDetailWord(const std::string& version) { return std::stof(version) + 0.005f >= 1.01f; }

}  // namespace

std::string WriteMAT(const SMatFile& material) {
  std::string text = "MAT\r\n" + material.version + "\r\n\"" + material.description + "\"\r\n" + material.type + "\r\n";
  text += "Texture \"" + material.texture + "\"\r\n";
  if (HasDetailWord(material.version)) text += "Detail 0\r\n";
  text += "AddressU " + material.addressU + "\r\n";
  text += "AddressV " + material.addressV + "\r\n";
  text += "Border 0\r\n";
  text += "Filter " + std::to_string(material.filter) + "\r\n";
  // Each row goes out as its three coefficients, so the defaults give "TransformU 1 0 0" and
  // "TransformV 0 1 0".
  text += Row("TransformU", material.transformU) + Row("TransformV", material.transformV);
  if (!material.environmentTexture.empty()) {
    text += "EnvTexture \"" + material.environmentTexture + "\"\r\n";
    text += "EnvBlend " + ShortNumber(material.environmentBlend) + "\r\n";
  }
  return text;
}
