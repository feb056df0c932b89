/*
 * Turns an SLayoutFile into 2D-layout XML text. WriteLayout2D writes the XML declaration and a
 * Resources element, with an optional Directory and one element per resource entry. It then writes
 * a Layout element with one Object per record. An object gets a body only for the four types
 * ObjectElement knows, and the body's fields depend on the type. Text values and attribute values
 * go through Escaped, and floats go through Number.
 */
#include "Tools/ContentBuilder/Writers/Layout2DWriter.h"

#include <cstdio>

namespace {

// The four characters &, <, > and " become entities. Attribute values are quoted with double
// quotes, so apostrophes can pass unchanged.
std::string Escaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// Enough digits that the reader gets the same float back.
std::string Number(float value) {
  char text[32];
  // Nine significant digits are enough for any float to read back exactly. For example, 0.1f is
  // written as "0.100000001".
  snprintf(text, sizeof(text), "%.9g", double(value));
  return text;
}

// For example, x 12 and y 34.5 give "12;34.5".
std::string Pair(float x, float y) { return Number(x) + ";" + Number(y); }

std::string Element(const char* name, const std::string& text) {
  return std::string("      <") + name + ">" + Escaped(text) + "</" + name + ">\n";
}

std::string ResourceElement(const SLayoutResourceEntry& entry) {
  std::string xml =
      "    <" + entry.type + " Name=\"" + Escaped(entry.name) + "\" FileName=\"" + Escaped(entry.fileName) + "\"";
  for (const auto& [name, value] : entry.attributes) xml += " " + name + "=\"" + Escaped(value) + "\"";
  return xml + "/>\n";
}

std::string ObjectBody(const SLayoutObjectRecord& object) {
  std::string xml;
  if (object.hasResource) {
    xml += "      <Resource Type=\"" + Escaped(object.resourceType) + "\">" + Escaped(object.resourceName) +
           "</Resource>\n";
  }
  xml += Element("Visible", object.visible ? "True" : "False");
  // A Graph object ends after its resource and its visibility.
  if (object.type == "Graph") return xml;
  xml += Element("Pos", Pair(object.x, object.y));
  // uint8_t promotes to int in std::to_string, so each channel is written as a decimal number. The
  // defaults give "128;128;128;128".
  const std::string color = std::to_string(object.red) + ";" + std::to_string(object.green) + ";" +
                            std::to_string(object.blue) + ";" + std::to_string(object.alpha);
  // Every type but Text that reaches this point, which is Sprite2D or Dummy, gets Size, Scale and
  // Color and nothing more.
  if (object.type != "Text") {
    xml += Element("Size", Pair(object.width, object.height));
    xml += Element("Scale", Pair(object.scaleX, object.scaleY));
    return xml + Element("Color", color);
  }
  xml += Element("Color", color);
  xml += Element("FontSize", Number(object.fontSize));
  xml += Element("FontWrap", Number(object.wrapWidth));
  xml += Element("Justify", object.justify ? "True" : "False");
  xml += Element("HorizAlign", object.horizAlign);
  xml += Element("VertAlign", object.vertAlign);
  xml += Element("TextSource", object.dictionary ? "Dictionary" : "Plain");
  // A dictionary text names its phrase; a plain text carries its words.
  return xml + (object.dictionary ? Element("PhraseID", object.phraseId) : Element("Text", object.text));
}

std::string ObjectElement(const SLayoutObjectRecord& object) {
  std::string xml = "    <Object Type=\"" + Escaped(object.type) + "\"";
  if (object.named) xml += " Name=\"" + Escaped(object.name) + "\"";
  const bool known =
      object.type == "Sprite2D" || object.type == "Text" || object.type == "Dummy" || object.type == "Graph";
  // An unknown type is written as a self-closing Object with no body.
  if (!known) return xml + "/>\n";
  return xml + ">\n" + ObjectBody(object) + "    </Object>\n";
}

}  // namespace

SLayoutObjectRecord LayoutObject(const char* type, const char* name, const char* resourceType,
                                 const char* resourceName) {
  SLayoutObjectRecord object;
  object.type = type;
  object.name = name;
  // An empty resource type (its first character is the terminator) leaves the object without a
  // Resource element.
  object.hasResource = *resourceType != '\0';
  object.resourceType = resourceType;
  object.resourceName = resourceName;
  return object;
}

std::string WriteLayout2D(const SLayoutFile& file) {
  // The root element's name comes from file.root, "Layout2D" by default, and is also used for the
  // closing tag.
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + file.root + ">\n  <Resources>\n";
  if (!file.directory.empty()) xml += "    <Directory Path=\"" + Escaped(file.directory) + "\"/>\n";
  for (const SLayoutResourceEntry& entry : file.resources) xml += ResourceElement(entry);
  xml += "  </Resources>\n  <Layout>\n";
  for (const SLayoutObjectRecord& object : file.objects) xml += ObjectElement(object);
  return xml + "  </Layout>\n</" + file.root + ">\n";
}
