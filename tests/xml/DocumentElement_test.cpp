/*
 * Checks how the name of a document's first element is found, in a text and in the head of a file.
 * The scan passes over blanks, a byte order mark, declarations, comments and a document type;
 * anything else before the element, or an end before its name is complete, gives an empty string.
 */
#include "xml/DocumentElement.h"

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

TEST(DocumentElementName, IsTheFirstElementsNameAfterTheProlog) {
  const struct {
    const char* name;
    std::string text;
    // The name keeps its prefix. "<weeklyev" gives nothing, since with no byte after it the name
    // may have been cut off.
    const char* element;
  } cases[] = {
      {"declaration", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<weeklyevents>",
       "weeklyevents"},
      {"prefixed with attributes", "<gesmes:Envelope xmlns:gesmes=\"u\">", "gesmes:Envelope"},
      {"tab after the name", "<Envelope\txmlns=\"u\">", "Envelope"},
      {"empty element", "<weeklyevents/>", "weeklyevents"},
      {"byte order mark and blanks", "\xEF\xBB\xBF \r\n\t<rss version=\"2.0\">", "rss"},
      {"comment and instruction", "<!-- a -- comment --><?xml-stylesheet href=\"a.xsl\"?>\n<feed>",
       "feed"},
      {"doctype with a subset", "<!DOCTYPE html [<!ENTITY a \"]>\">]>\n<html>", "html"},
      {"an HTML page", "<!DOCTYPE html>\n<html lang=\"en\">", "html"},
      {"text first", "hello <a>", ""},
      {"empty", "", ""},
      {"a lone bracket", "<", ""},
      {"a name cut off", "<weeklyev", ""},
      {"no name", "< weeklyevents>", ""},
      {"comment not closed", "<!-- <weeklyevents>", ""},
      {"instruction not closed", "<?xml <weeklyevents>", ""},
      {"end tag first", "</weeklyevents>", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DocumentElementName(c.text), c.element);
  }
}

TEST(DocumentElementNameOfFile, ReadsTheHeadOfTheFile) {
  TempDir dir;
  // The 100000 blanks put the element beyond the head that is read, so it is not found, while in
  // b.xml the name stands before the long part.
  dir.Write("a.xml", std::string(100000, ' ') + "<late/>");
  dir.Write("b.xml", "<?xml version=\"1.0\"?>\n<weeklyevents>" + std::string(100000, 'x'));
  EXPECT_EQ(DocumentElementNameOfFile(dir.File("a.xml").string()), "");
  EXPECT_EQ(DocumentElementNameOfFile(dir.File("b.xml").string()), "weeklyevents");
  // A file that cannot be opened gives an empty name and no exception.
  EXPECT_EQ(DocumentElementNameOfFile(dir.File("missing.xml").string()), "");
}
