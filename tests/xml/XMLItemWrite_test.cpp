#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "xml/XMLItem.h"

namespace {

// Element a with attribute k of value v, holding b, which holds c with text x and
// an empty element d.
class Example : public ::testing::Test {
 protected:
  Example() {
    a.SetName("a");
    a.Attributes().Add("k=v");
    TXMLItem& b = a.New();
    b.SetName("b");
    TXMLItem& c = b.New();
    c.SetName("c");
    c.SetText("x");
    b.New().SetName("d");
  }
  TXMLItem a;
};

TEST_F(Example, WritesOneIndentedLineForEachTagAndText) {
  EXPECT_EQ(a.AsString(2),
            "  <a k=\"v\">\r\n"
            "    <b>\r\n"
            "      <c>\r\n"
            "        x\r\n"
            "      </c>\r\n"
            "      <d/>\r\n"
            "    </b>\r\n"
            "  </a>\r\n");
}

TEST_F(Example, WithoutCrLfWritesOneLineWithTheSameIndentEverywhere) {
  a.SetCrLfInAsString(false);
  EXPECT_EQ(a.AsString(2), "  <a k=\"v\">  <b>  <c>  x  </c>  <d/>  </b>  </a>");
}

TEST_F(Example, ChildrenTakeTheWritingItemsSetting) {
  a.Items(0).SetCrLfInAsString(false);
  EXPECT_EQ(a.AsString(0).substr(0, 15), "<a k=\"v\">\r\n  <b");
  EXPECT_TRUE(a.Items(0).Items(0).CrLfInAsString());
}

TEST(AsString, WritesEachElementForm) {
  const struct {
    const char* name;
    std::string text;
    bool child;
    std::string expected;
  } cases[] = {
      {"neither text nor children", "", false, "<e/>\r\n"},
      {"blank text only", " \r\n\t", false, "<e/>\r\n"},
      {"text untrimmed and escaped", " a<b & \"c\"\r\nd ", false,
       "<e>\r\n   a&lt;b &amp; &quot;c&quot;<br/>d \r\n</e>\r\n"},
      {"blank text with a child", "  ", true, "<e>\r\n  <f/>\r\n</e>\r\n"},
      {"text before the children", "t", true, "<e>\r\n  t\r\n  <f/>\r\n</e>\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TXMLItem e;
    e.SetName("e");
    e.SetText(c.text);
    if (c.child) e.New().SetName("f");
    EXPECT_EQ(e.AsString(0), c.expected);
  }
}

// Elements e nested `depth` deep, the deepest with the text x.
std::string Nested(int depth) {
  std::string document;
  for (int i = 0; i < depth; ++i) document += "<e>";
  document += "x";
  for (int i = 0; i < depth; ++i) document += "</e>";
  return document;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

TEST(AsString, IndentsNoFurtherThan64LevelsBelowTheWrittenItem) {
  const struct {
    const char* name;
    int depth;
    int startIndent;
    int deepestIndent;  // of the text x
  } cases[] = {
      {"text 63 levels below", 63, 0, 126},       {"text 64 levels below", 64, 0, 128},
      {"text 65 levels below", 65, 0, 128},       {"far below", 500, 0, 128},
      {"from an indent of its own", 500, 2, 130},
      {"from a negative indent", 3, -2, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TXMLItem root;
    std::istringstream in(Nested(c.depth));
    root.LoadFromLargeStream(in);
    const std::vector<std::string> lines = LinesOf(root.AsString(c.startIndent));
    ASSERT_EQ(lines.size(), 2u * c.depth + 1);
    const auto indentOf = [](const std::string& line) { return line.find_first_not_of(' '); };
    EXPECT_EQ(lines[c.depth], std::string(c.deepestIndent, ' ') + "x");
    for (int level = 0; level < c.depth; ++level) {
      SCOPED_TRACE(level);
      const std::size_t expected = std::max(c.startIndent + 2 * std::min(level, 64), 0);
      EXPECT_EQ(indentOf(lines[level]), expected);
      EXPECT_EQ(indentOf(lines[2 * c.depth - level]), expected);
    }
  }
}

// Past the first thousand elements the writer judges how to size its text; the text
// is the same either way.
TEST(AsString, WritesManyChildrenAsFew) {
  for (const bool crLf : {true, false}) {
    SCOPED_TRACE(crLf);
    TXMLItem a;
    a.SetName("a");
    a.SetCrLfInAsString(crLf);
    const std::string newLine = crLf ? "\r\n" : "";
    std::string expected = "<a>" + newLine;
    for (int i = 0; i < 3000; ++i) {
      TXMLItem& b = a.New();
      b.SetName("b");
      b.Attributes().Add("k=v&");
      expected += (crLf ? "  " : "") + std::string("<b k=\"v&amp;\"/>") + newLine;
    }
    EXPECT_EQ(a.AsString(0), expected + "</a>" + newLine);
  }
}

TEST(TagText, WritesTheFirstValueOfEachLinesNameEscaped) {
  TXMLItem e;
  e.SetName("e");
  e.Attributes().Add("href=a&b\"c\"");
  e.Attributes().Add("HREF=second");
  e.Attributes().Add("alone");
  EXPECT_EQ(e.TagText(), "e href=\"a&amp;b&quot;c&quot;\" HREF=\"a&amp;b&quot;c&quot;\" =\"\"");
}

}  // namespace
