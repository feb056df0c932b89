#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "Fulcra/Core/XmlText.h"
#include "Support/NestedXml.h"

namespace {

EXmlParse Parse(TiXmlDocument& document, const std::string& text) {
  return ParseXmlText(document, reinterpret_cast<const uint8_t*>(text.data()), text.size());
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
  for (const auto& c : kCases) EXPECT_EQ(XmlNestsDeeperThan(c.text.c_str(), c.limit), c.tooDeep) << c.text;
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
