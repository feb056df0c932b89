// The demo's system list and lists with every element kind, includes, duplicates, unknown
// types and a cycle; the files of one seed stand apart at NUL bytes (A.xml, B.xml, C.xml).
#include <string>

#include "Tests/Fuzz/FuzzSeeds.h"

namespace {

FuzzSeeds::Seed Files(const std::string& a, const std::string& b = "", const std::string& c = "") {
  std::string bytes = a;
  if (!b.empty() || !c.empty()) bytes += std::string(1, '\0') + b;
  if (!c.empty()) bytes += std::string(1, '\0') + c;
  return FuzzSeeds::Seed(bytes.begin(), bytes.end());
}

// A root element holding the child count times.
std::string Repeated(const std::string& child, int count, const std::string& root) {
  std::string list = "<" + root + ">";
  for (int i = 0; i < count; ++i) list += child;
  return list + "</" + root + ">";
}

std::vector<FuzzSeeds::Seed> MakeSeeds() {
  const std::string everyKind =
      "<?xml version=\"1.0\"?>\n<R>\n"
      "  <Directory Path=\"App\\\" Load=\"False\" ExplicitDir=\"True\">\n"
      "    <Texture FileName=\"a\" Name=\"A\"/>\n"
      "    <Include Value=\"B.xml\"/>\n"
      "    <Condition X=\"HI\"><Model FileName=\"m\" Name=\"M\"/></Condition>\n"
      "  </Directory>\n"
      "  <Texture FileName=\"A\" Name=\"Textures\" Load=\"True\"/>\n"
      "  <Image Frame=\"1\"><Image><Font FileName=\"f\" Name=\"F\"/></Image></Image>\n"
      "  <Condition X=\"LOW\"><Include Value=\"C.xml\"/></Condition>\n"
      "  <Condition><Model FileName=\"m\" Name=\"m\"/></Condition>\n"
      "  <Include Value=\"B.xml\"/>\n"
      "  <Directory/><Shader FileName=\"s\" Name=\"S\"/>\n"
      "</R>\n";
  const std::string included = "<B><Model FileName=\"b\" Name=\"B\"/><Include Value=\"C.xml\"/></B>";
  const std::string last = "<C><Texture FileName=\"c\" Name=\"C\" ExplicitDir=\"true\"/></C>";
  const std::string cycle = "<C><Include Value=\"a.XML\"/></C>";
  return {
      FuzzSeeds::ReadSourceFile("Content/System/Configs/SystemResources.xml"),
      Files(everyKind, included, last),
      Files(everyKind, included, cycle),
      Files("<R><Include Value=\"B.xml\"/><Include Value=\"b.xml\"/></R>", included, last),
      Files("<R><Texture FileName=\"x\" Name=\"Dup\"/><Texture FileName=\"y\" Name=\"dup\"/></R>"),
      // Each list including the next eight times.
      Files(Repeated("<Include Value=\"B.xml\"/>", 8, "R"), Repeated("<Include Value=\"C.xml\"/>", 8, "B"), last),
  };
}

const FuzzSeeds kSeeds("ksResourceListFuzz", MakeSeeds);

}  // namespace
