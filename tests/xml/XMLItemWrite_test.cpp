#include <gtest/gtest.h>

#include <string>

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

TEST(TagText, WritesTheFirstValueOfEachLinesNameEscaped) {
  TXMLItem e;
  e.SetName("e");
  e.Attributes().Add("href=a&b\"c\"");
  e.Attributes().Add("HREF=second");
  e.Attributes().Add("alone");
  EXPECT_EQ(e.TagText(), "e href=\"a&amp;b&quot;c&quot;\" HREF=\"a&amp;b&quot;c&quot;\" =\"\"");
}

}  // namespace
