#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "Fulcra/Core/ContentBudget.h"
#include "Fulcra/Core/XmlText.h"
#include "Support/NestedXml.h"

namespace {

EXmlParse Parse(TiXmlDocument& document, const std::string& text) {
  return ParseXmlText(document, reinterpret_cast<const uint8_t*>(text.data()), text.size(), "Configs/t.xml");
}

// What the parser made an object for: every node below the document, and the attributes.
uint64_t ParsedObjects(const TiXmlNode& parent) {
  uint64_t count = 0;
  for (const TiXmlNode* node = parent.FirstChild(); node; node = node->NextSibling()) {
    count += 1 + ParsedObjects(*node);
    if (const TiXmlElement* element = node->ToElement()) {
      for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) ++count;
    }
  }
  return count;
}

// A root holding that many empty elements: count + 1 nodes.
std::string RootOfEmptyElements(uint64_t count) {
  std::string text = "<r>";
  for (uint64_t i = 0; i < count; ++i) text += "<a/>";
  return text + "</r>";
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
      {NestedXml(256), 256, false},
      {NestedXml(257), 256, true},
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
  for (const auto& c : kCases) EXPECT_EQ(ScanXmlText(c.text.c_str(), c.limit).m_bTooDeep, c.tooDeep) << c.text;
}

// The scan counts what the parser makes an object for, and never less: a document is refused
// on the count before the parser takes memory for it.
TEST(XmlNodes, CountWhatTheParserBuildsAndNeverLess) {
  const struct {
    std::string text;
    uint64_t nodes;
  } kCases[] = {
      {"<r/>", 1},
      {"<r a=\"1\" b='2'/>", 3},
      {"<r a = \"x=y\" b='p=q'/>", 3},  // an '=' inside a value is no attribute
      {"<r>text</r>", 2},
      {"<r> \n\t </r>", 1},  // white space alone is no text node
      {"<r>a<b/>c<b/>d</r>", 6},
      {"<?xml version=\"1.0\"?>\n<r/>", 2},
      {"<r><!-- c=1 --><![CDATA[x<y]]></r>", 3},
      {"<!DOCTYPE r>\n<r>\n  <p ID=\"A\"><en t=\"a\"/><de t=\"b\"/></p>\n</r>", 8},
      {RootOfEmptyElements(1000), 1001},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ScanXmlText(c.text.c_str(), kXmlNestingLimit).m_nNodes, c.nodes) << c.text;
    TiXmlDocument document;
    ASSERT_EQ(Parse(document, c.text), EXmlParse::Parsed) << c.text;
    EXPECT_EQ(ParsedObjects(document), c.nodes) << c.text;
  }
  // Text the parser takes apart differently is counted high, never low.
  for (const std::string text : {"<r>1 < 2 <b/></r>", "<r x=1 y=2/>", "<r a='1'>  x  <!--y-->  </r>"}) {
    TiXmlDocument document;
    Parse(document, text);
    EXPECT_GE(ScanXmlText(text.c_str(), kXmlNestingLimit).m_nNodes, ParsedObjects(document)) << text;
  }
}

TEST(ParseXmlText, ParsesRefusesTooDeepAndReportsMalformedText) {
  const struct {
    std::string text;
    EXmlParse result;
  } kCases[] = {
      {"<r a=\"1\"><b/></r>", EXmlParse::Parsed},
      {NestedXml(256), EXmlParse::Parsed},
      {NestedXml(257), EXmlParse::TooDeep},
      {"<r><a></b></r>", EXmlParse::Malformed},
      {"", EXmlParse::Malformed},
      {std::string("<r/>\0<unclosed>", 15), EXmlParse::Parsed},  // the text ends at the first zero
      {"<r>\xE2\x82", EXmlParse::Malformed},                     // a UTF-8 sequence cut short by the end
  };
  for (const auto& c : kCases) {
    TiXmlDocument document;
    EXPECT_EQ(Parse(document, c.text), c.result) << c.text;
  }
  TiXmlDocument document;
  ASSERT_EQ(Parse(document, "<r a=\"1\"><b/></r>"), EXmlParse::Parsed);
  EXPECT_STREQ(document.RootElement()->FirstChildElement()->Value(), "b");
}

// A document of as many nodes as a document may have is parsed; one more is refused before the
// parser builds any of them, naming the document and both figures.
TEST(ParseXmlTextDeathTest, DocumentsAreBoundByTheirNodes) {
  const uint64_t bound = GetContentBudget(EContentMeasure::DocumentNodes).m_nCount;
  TiXmlDocument document;
  ASSERT_EQ(Parse(document, RootOfEmptyElements(bound - 1)), EXmlParse::Parsed);
  EXPECT_EQ(ParsedObjects(document), bound);
  const std::string crowded = RootOfEmptyElements(bound);
  EXPECT_EXIT(
      {
        TiXmlDocument refused;
        Parse(refused, crowded);
      },
      testing::ExitedWithCode(1),
      "ContentBudget\\.cpp\\([0-9]+\\): Configs/t\\.xml: " + std::to_string(bound + 1) + " XML nodes, more than the " +
          std::to_string(bound) + " XML nodes documents may have");
}
