#include <gtest/gtest.h>

#include <string>

#include "Fulcra/Core/XmlNesting.h"

namespace {

std::string Nested(int depth, const char* inner = "") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<a>";
  text += inner;
  for (int i = 0; i < depth; ++i) text += "</a>";
  return text;
}

}  // namespace

TEST(XmlNesting, OnlyOpenElementsCountTowardsTheDepth) {
  const struct {
    std::string text;
    bool deeper;  // than 3
  } kCases[] = {
      {Nested(3), false},
      {Nested(4), true},
      {Nested(2, "<b/><b/><b/>"), false},  // empty elements close at once
      {Nested(3, "<b/>"), true},
      {Nested(3, "<!-- <b><b> -->"), false},
      {Nested(3, "<![CDATA[<b><b>]]>"), false},
      {Nested(2, "<b c=\"<d>\"/>"), false},  // quoted values open nothing
      {Nested(3, "<b c='>' d=\"/\">x</b>"), true},
      {"<?xml version=\"1.0\"?><!DOCTYPE a>" + Nested(3), false},
      {Nested(2) + Nested(2) + Nested(3), false},  // siblings don't add up
      {"<a><a><a><_b>", true},                   // unclosed to the end
      {"<a><a><a>< b>", false},                   // no element name after '<'
      {"", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(XmlNestsDeeperThan(c.text.c_str(), 3), c.deeper) << c.text;
}
