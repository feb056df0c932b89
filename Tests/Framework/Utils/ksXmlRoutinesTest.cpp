#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "Framework/Utils/ksXmlRoutines.h"
#include "Support/VfsFolder.h"

using Kestrom::LoadXmlDocument;
using Kestrom::XmlNestsDeeperThan;

namespace {

std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<a>";
  for (int i = 0; i < depth; ++i) text += "</a>";
  return text;
}

}  // namespace

TEST(XmlNesting, CountsOnlyWhatOpensElements) {
  struct {
    std::string text;
    uint32_t limit;
    bool tooDeep;
  } const kCases[] = {
      {"<r/>", 1, false},
      {"<r/>", 0, true},
      {"<r><a/><a/><a></a></r>", 2, false},
      {"<r><a><b/></a></r>", 2, true},
      {Nested(256), 256, false},
      {Nested(257), 256, true},
      {"<r><!-- <a><a><a> --></r>", 1, false},
      {"<r><![CDATA[<a><a>]]></r>", 1, false},
      {"<?xml version=\"1.0\"?><!DOCTYPE r><r/>", 1, false},
      {"<r x='<a><a>'/>", 1, false},
      {"<r x=\"/>\"><a/></r>", 1, true},  // the quoted "/>" doesn't close r
      {"<r x=\"/>\"><a/></r>", 2, false},
      {"<r x=1/><a/>", 1, false},
      {"<r><\xC3\xA9/></r>", 1, true},  // names may start with any byte from 127 up
      {"<r><_a/></r>", 1, true},
      {"<r>1 < 2 <3/></r>", 1, false},  // '<' before a space or a digit opens nothing
      {"</x></x><r/>", 1, false},
      {"<r><!-- <a>", 1, false},
      {"<r x=\"<a>", 1, false},
      {"", 0, false},
  };
  for (const auto& c : kCases) EXPECT_EQ(XmlNestsDeeperThan(c.text.c_str(), c.limit), c.tooDeep) << c.text;
}

TEST(LoadXmlDocument, ReadsLooseAndPackedFiles) {
  CVfsFolder folder;
  folder.Add("System/Configs/List.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<List><Item Text=\"\xC3\xA9t\xC3\xA9\"/></List>");
  folder.Add("System/Configs/Deepest.xml", Nested(256));
  folder.Pack();
  for (bool archive : {false, true}) {
    folder.Mount(archive);
    TiXmlDocument document;
    const TiXmlElement* root = LoadXmlDocument(document, "system\\configs\\list.xml");
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Value(), "List");
    EXPECT_STREQ(root->FirstChildElement("Item")->Attribute("Text"), "\xC3\xA9t\xC3\xA9");
    TiXmlDocument deepest;
    EXPECT_STREQ(LoadXmlDocument(deepest, "System/Configs/Deepest.xml")->Value(), "a") << archive;
  }
}

TEST(LoadXmlDocument, RefusesWhatItCannotReadAndNamesTheFile) {
  CVfsFolder folder;
  folder.Add("Bad.xml", "<r>\n<a></b>\n</r>");
  folder.Add("Empty.xml", "");
  folder.Add("Comment.xml", "<?xml version=\"1.0\"?>\n<!-- nothing -->\n");
  folder.Add("Deep.xml", Nested(257));
  folder.Mount(false);
  struct {
    const char* file;
    const char* message;
  } const kCases[] = {
      {"Missing.xml", "No such file: Missing\\.xml"},
      {"Bad.xml", "XML error in Bad\\.xml: .+ \\(line 2, column [0-9]+\\)"},
      {"Empty.xml", "XML error in Empty\\.xml: .+ \\(line [0-9]+, column [0-9]+\\)"},
      {"Comment.xml", "No root element in Comment\\.xml"},
      {"Deep.xml", "XML nested too deeply in Deep\\.xml"},
  };
  for (const auto& c : kCases) {
    TiXmlDocument document;
    EXPECT_EXIT(LoadXmlDocument(document, c.file), testing::ExitedWithCode(1),
                std::string("ksXmlRoutines\\.cpp\\([0-9]+\\): ") + c.message)
        << c.file;
  }
}
