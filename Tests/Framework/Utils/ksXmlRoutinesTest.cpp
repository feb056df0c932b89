/*
 * Checks that LoadXmlDocument parses XML from the mounted virtual file system, whether the file is
 * loose or packed in an archive, and returns the root element. Every file it cannot use ends the
 * process with exit code 1 and a message naming the source file and the XML file.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "Framework/Utils/ksXmlRoutines.h"
#include "Support/NestedXml.h"
#include "Support/VfsFolder.h"

using Kestrom::LoadXmlDocument;

TEST(LoadXmlDocument, ReadsLooseAndPackedFiles) {
  CVfsFolder folder;
  folder.Add("System/Configs/List.xml",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<List><Item Text=\"\xC3\xA9t\xC3\xA9\"/></List>");
  folder.Add("System/Configs/Deepest.xml", NestedXml(256));
  folder.Pack();
  // The same files are read once loose and once from the packed archive, so both read paths must
  // agree.
  for (bool archive : {false, true}) {
    folder.Mount(archive);
    TiXmlDocument document;
    // The name differs in case and uses backslashes, so the lookup is expected to ignore both
    // differences.
    const TiXmlElement* root = LoadXmlDocument(document, "system\\configs\\list.xml");
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Value(), "List");
    // The attribute's multi-byte UTF-8 bytes must come back unchanged.
    EXPECT_STREQ(root->FirstChildElement("Item")->Attribute("Text"), "\xC3\xA9t\xC3\xA9");
    TiXmlDocument deepest;
    // Nesting 256 deep is still accepted; the next test shows 257 refused.
    EXPECT_STREQ(LoadXmlDocument(deepest, "System/Configs/Deepest.xml")->Value(), "a") << archive;
  }
}

TEST(LoadXmlDocument, RefusesWhatItCannotReadAndNamesTheFile) {
  CVfsFolder folder;
  folder.Add("Bad.xml", "<r>\n<a></b>\n</r>");
  folder.Add("Empty.xml", "");
  folder.Add("Comment.xml", "<?xml version=\"1.0\"?>\n<!-- nothing -->\n");
  folder.Add("Deep.xml", NestedXml(257));
  std::string crowded = "<r>";
  // 2^19 = 524288 empty children plus the root make 524289 nodes, one over the limit named in the
  // expected message.
  for (int i = 0; i < 1 << 19; ++i) crowded += "<a/>";
  folder.Add("Crowded.xml", crowded + "</r>");
  folder.Mount(false);
  struct {
    const char* file;
    const char* message;
    // Most failures are reported from ksXmlRoutines.cpp; the Crowded case overrides this, because
    // the node limit is reported from ContentBudget.cpp.
    const char* source = "ksXmlRoutines";
  } const kCases[] = {
      {"Missing.xml", "No such file: Missing\\.xml"},
      {"Bad.xml", "XML error in Bad\\.xml: .+ \\(line 2, column [0-9]+\\)"},
      {"Empty.xml", "XML error in Empty\\.xml: .+ \\(line [0-9]+, column [0-9]+\\)"},
      {"Comment.xml", "No root element in Comment\\.xml"},
      {"Deep.xml", "XML nested too deeply in Deep\\.xml"},
      {"Crowded.xml", "Crowded\\.xml: 524289 XML nodes, more than the 524288 XML nodes documents may have",
       "ContentBudget"},
  };
  for (const auto& c : kCases) {
    TiXmlDocument document;
    // EXPECT_EXIT matches a regular expression, so the dots and parentheses in the expected text
    // are escaped.
    EXPECT_EXIT(LoadXmlDocument(document, c.file), testing::ExitedWithCode(1),
                std::string(c.source) + "\\.cpp\\([0-9]+\\): " + c.message)
        << c.file;
  }
}
