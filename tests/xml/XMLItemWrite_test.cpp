/*
 * Checks the text that AsString makes of a TXMLItem tree and the size at which it is made. Trees
 * built by hand are compared with literal text for layout, escapes and the limit on indentation.
 * For trees loaded from a document, the size known from the load, LoadedTextSize, is compared with
 * the one found by counting, CountedTextSize, and the string's capacity with its length. Edited
 * trees are compared with a second tree, loaded from the document that the edit should give.
 * Around, Nested and Repeated make the documents, and LoadInto puts them into an item.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "xml/XMLErrors.h"
#include "xml/XMLItem.h"

namespace {

// Element a with attribute k of value v, holding b, which holds c with text x and
// an empty element d.
class Example : public ::testing::Test {
 protected:
  // New appends a child and returns it by reference, so each child is named in place. c is made
  // before d because children are written in the order they were added.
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

// Each level adds two spaces to the indent given: a stands at 2, b at 4, c and d at 6. The text of
// c counts as one level more and stands at 8.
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
  // With the setting off, the indent given to AsString no longer grows: c, two levels down, still
  // has 2 spaces rather than 6.
  a.SetCrLfInAsString(false);
  EXPECT_EQ(a.AsString(2), "  <a k=\"v\">  <b>  <c>  x  </c>  <d/>  </b>  </a>");
}

TEST_F(Example, ChildrenTakeTheWritingItemsSetting) {
  // The setting of b is off, yet the line break and the deeper indent before it follow a. The 15
  // characters compared are the 9 of a's tag, 2 for CR LF and 4 for the indent and the start of
  // b's tag.
  a.Items(0).SetCrLfInAsString(false);
  EXPECT_EQ(a.AsString(0).substr(0, 15), "<a k=\"v\">\r\n  <b");
  // Turning the setting off on b does not reach its child c, which still reports its own as on.
  EXPECT_TRUE(a.Items(0).Items(0).CrLfInAsString());
}

// Text made of blanks alone counts as no text: it takes no line, and without children the element
// stays an empty tag. Other text keeps the blanks at both its ends, so " a" at indent 2 starts
// with three spaces. A CR LF inside it becomes markup, which keeps the text on one line.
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

// `depth` elements e, one in the other, around `inner`: what `inner` opens stands
// `depth` levels below the document element.
std::string Around(int depth, const std::string& inner) {
  // The outermost e is level 0 and the innermost is level depth - 1, so a depth of 64 puts inner
  // at level 64. A depth of 0 gives inner alone.
  std::string document;
  for (int i = 0; i < depth; ++i) document += "<e>";
  document += inner;
  for (int i = 0; i < depth; ++i) document += "</e>";
  return document;
}

// Elements e nested `depth` deep, the deepest with the text x.
std::string Nested(int depth) { return Around(depth, "x"); }

// Cuts at each CR LF and drops what follows the last one. A text that ends with a line break thus
// gives no empty line at the end, and one without CR LF gives no lines at all.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// The indent is two spaces a level up to level 64: 63 gives 126, 64 gives 128, and 65 and 500 stay
// at 128. The start indent is added to that, so 2 gives 130, and -2 gives -2 + 2 * 3 = 4 for the
// text three levels down.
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
    // There is one line for each start tag, one for x and one for each end tag. This is an ASSERT
    // because the checks below index into lines by these positions.
    ASSERT_EQ(lines.size(), 2u * c.depth + 1);
    const auto indentOf = [](const std::string& line) { return line.find_first_not_of(' '); };
    EXPECT_EQ(lines[c.depth], std::string(c.deepestIndent, ' ') + "x");
    for (int level = 0; level < c.depth; ++level) {
      SCOPED_TRACE(level);
      // The lower limit of 0 is applied while the value is still an int; a negative one turned
      // into size_t would be huge. From -2, levels 0 and 1 both give 0 and level 2 gives 2.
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
      // With line breaks a child stands one level below indent 0 and gets two spaces; without them
      // it keeps the indent of 0. The "&" in the stored value is escaped, so the written text is
      // longer than the stored one.
      expected += (crLf ? "  " : "") + std::string("<b k=\"v&amp;\"/>") + newLine;
    }
    EXPECT_EQ(a.AsString(0), expected + "</a>" + newLine);
  }
}

// The item itself becomes the document element and loses what it held. Called on a child of a
// larger tree, this replaces the child where it stands.
void LoadInto(TXMLItem& item, const std::string& document) {
  std::istringstream in(document);
  item.LoadFromLargeStream(in);
}

// From -3 the indent is 0 at levels 0 and 1 and then 1 at level 2, so a count that ignored the
// lower limit of 0 would not match the text.
constexpr int kIndents[] = {0, 2, -3};

// Texts without escapes, long enough in every layout that the string's own rounding
// of small sizes does not show.
struct Shape {
  const char* name;
  std::string document;
};

std::string Repeated(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// The indentation stops growing 64 levels down.
std::vector<Shape> LoadedShapes() {
  // The shapes put content on both sides of level 64. The one with four nested elements inside
  // Around(62, ...) has elements at levels 62 to 65 and texts at 63 to 66, so it crosses the
  // limit. In the last shape 73 elements are opened and Around closes 70: the load reaches the end
  // with three still open and must succeed all the same.
  return {
      {"nested deeper than the indentation grows", Nested(70)},
      {"wide below the indentation's depth",
       Around(66, Repeated("<a k=\"v\">x</a><b/><c><![CDATA[  ]]></c>", 300))},
      {"several subtrees at the indentation's depth",
       Around(64, Repeated("<s t=\"u\"><d><d>text<d/></d></d></s>", 3) + "<s/><s>t</s>")},
      {"texts and attributes at each depth around it",
       Around(62, Repeated("<a k=\"v\">x<a k=\"w\">y<a>z<a q=\"r\">last</a></a></a></a>", 4))},
      {"attributes", "<a p=\"1\" q=\"two\"><b r=\"3\" s=\"four\"/><c t=\"5\">x</c></a>"},
      {"texts, and blank texts written as empty tags",
       "<a>first text<b>second</b><c><![CDATA[   ]]></c><d><![CDATA[ cdata ]]></d></a>"},
      {"empty tags and empty elements", "<a><b/><c></c><d><e/></d><f>text</f></a>"},
      {"an empty tag for the document element", "<a k=\"a value long enough\"/>"},
      {"elements left open at the end", Around(70, "<a k=\"v\"><b>text<c>more text")},
  };
}

// Past the depth where the indentation stops, the load counts the text form as it
// builds the tree, so that sizing the text of the tree as the load left it goes no
// deeper; the text is made once, at its size.
TEST(AsString, OfALoadedTreeMakesItsTextAtItsSize) {
  for (const Shape& shape : LoadedShapes()) {
    SCOPED_TRACE(shape.name);
    TXMLItem root;
    LoadInto(root, shape.document);
    for (const bool crLf : {true, false}) {
      // The setting changes after the load and nothing is loaded again, so the one count has to
      // serve both layouts and each of the indents.
      root.SetCrLfInAsString(crLf);
      for (const int indent : kIndents) {
        SCOPED_TRACE(testing::Message() << "CrLfInAsString " << crLf << ", indent " << indent);
        // The size is an optional, and the next line reads its value, so the test stops here if
        // there is none.
        ASSERT_TRUE(root.LoadedTextSize(indent).has_value());
        EXPECT_EQ(*root.LoadedTextSize(indent), root.CountedTextSize(indent));
        const std::string text = root.AsString(indent);
        // A string that had to grow while being written would normally have room to spare, so a
        // capacity equal to the size shows that the size was known beforehand.
        EXPECT_EQ(text.capacity(), text.size());
      }
    }
  }
}

TEST(AsString, CountsLikeTheWalkWhereEscapesAddToTheText) {
  TXMLItem root;
  // The attribute's two stored characters take 11 when written, 5 for "&" and 6 for the quote, and
  // the three of the CDATA section take 9. Both sizes must count the written form.
  LoadInto(root, Around(66, "<a k=\"&amp;&quot;\">x &lt; y<b/>mixed<![CDATA[<c>]]></a>"));
  for (const int indent : kIndents) {
    SCOPED_TRACE(indent);
    ASSERT_TRUE(root.LoadedTextSize(indent).has_value());
    EXPECT_EQ(*root.LoadedTextSize(indent), root.CountedTextSize(indent));
  }
}

TEST(AsString, HasNoCountFromALoadThatFailed) {
  TXMLItem root;
  // The document breaks off inside a tag, 70 levels down, which is deep enough for the load to
  // have begun its counting. The load throws but leaves in root the elements it had built.
  EXPECT_THROW(LoadInto(root, Repeated("<e>", 70) + "<b>kept</b><c>kept too</c><d"), EParserError);
  ASSERT_EQ(root.Count(), 1);
  // No size is offered from the unfinished load. AsString must still make its text at the exact
  // size.
  EXPECT_FALSE(root.LoadedTextSize(2).has_value());
  const std::string text = root.AsString(2);
  EXPECT_EQ(text.capacity(), text.size());
}

// An edit of a loaded tree and the document it makes.
struct EditCase {
  const char* name;
  std::function<void(TXMLItem&)> edit;
  std::string equal;
};

// Each edit of `document`, beside a tree loaded from the document it makes: the
// edited tree writes the same text, still made at its size, whether its load's count
// still holds or it is counted again.
void ExpectEditsWriteAsTheTreesTheyMake(const std::string& document,
                                        const std::vector<EditCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TXMLItem edited;
    LoadInto(edited, document);
    // The edit comes after the load and before the first AsString, so a count left over from
    // before the edit would show in the text's capacity.
    c.edit(edited);
    TXMLItem equal;
    LoadInto(equal, c.equal);
    for (const bool crLf : {true, false}) {
      for (const int indent : kIndents) {
        SCOPED_TRACE(testing::Message() << "CrLfInAsString " << crLf << ", indent " << indent);
        edited.SetCrLfInAsString(crLf);
        equal.SetCrLfInAsString(crLf);
        const std::string text = edited.AsString(indent);
        EXPECT_EQ(text, equal.AsString(indent));
        EXPECT_EQ(text.capacity(), text.size());
        // An edit may leave the load's count unusable, so an empty result is accepted. A count
        // that is still offered has to match the tree as it is now.
        if (const auto loaded = edited.LoadedTextSize(indent)) {
          EXPECT_EQ(*loaded, edited.CountedTextSize(indent));
        }
      }
    }
  }
}

TEST(AsString, OfAnEditedTreeIsThatOfTheTreeItBecame) {
  // The deepest text, that of e, stands at level 3, so these edits all fall where the indentation
  // still grows.
  const std::string document =
      "<r k=\"v\">root text<a x=\"1\">alpha<b/></a><c z=\"2\">gamma</c>"
      "<d><e>epsilon</e><f/></d></r>";
  // A cleared child stays in its place and loses its name, so it is written as an empty tag with
  // no name, which the load must read as an element and not as an end tag. ItemByName adds the
  // missing child at the end, and SetParent puts the grandchild after the new parent's other
  // children.
  const std::vector<EditCase> cases = {
      {"the document element renamed", [](TXMLItem& r) { r.SetName("root"); },
       "<root k=\"v\">root text<a x=\"1\">alpha<b/></a><c z=\"2\">gamma</c>"
       "<d><e>epsilon</e><f/></d></root>"},
      {"the document element's text", [](TXMLItem& r) { r.SetText("other text"); },
       "<r k=\"v\">other text<a x=\"1\">alpha<b/></a><c z=\"2\">gamma</c>"
       "<d><e>epsilon</e><f/></d></r>"},
      {"the document element's attributes",
       [](TXMLItem& r) { r.Attributes().SetValues("more", "attributes"); },
       "<r k=\"v\" more=\"attributes\">root text<a x=\"1\">alpha<b/></a><c z=\"2\">gamma</c>"
       "<d><e>epsilon</e><f/></d></r>"},
      {"a child renamed", [](TXMLItem& r) { r.Items(0).SetName("alpha-element"); },
       "<r k=\"v\">root text<alpha-element x=\"1\">alpha<b/></alpha-element>"
       "<c z=\"2\">gamma</c><d><e>epsilon</e><f/></d></r>"},
      {"a child's text", [](TXMLItem& r) { r.Items(2).Items(0).SetText("a longer epsilon"); },
       "<r k=\"v\">root text<a x=\"1\">alpha<b/></a><c z=\"2\">gamma</c>"
       "<d><e>a longer epsilon</e><f/></d></r>"},
      {"a child's attribute added", [](TXMLItem& r) { r.Items(0).Attributes().Add("y=22"); },
       "<r k=\"v\">root text<a x=\"1\" y=\"22\">alpha<b/></a><c z=\"2\">gamma</c>"
       "<d><e>epsilon</e><f/></d></r>"},
      {"a child's attribute changed",
       [](TXMLItem& r) { r.Items(1).Attributes().SetValues("z", "twenty"); },
       "<r k=\"v\">root text<a x=\"1\">alpha<b/></a><c z=\"twenty\">gamma</c>"
       "<d><e>epsilon</e><f/></d></r>"},
      {"an attribute given to a child without any",
       [](TXMLItem& r) { r.Items(2).Items(1).Attributes().Add("w=3"); },
       "<r k=\"v\">root text<a x=\"1\">alpha<b/></a><c z=\"2\">gamma</c>"
       "<d><e>epsilon</e><f w=\"3\"/></d></r>"},
      {"a child's attributes cleared", [](TXMLItem& r) { r.Items(0).Attributes().Clear(); },
       "<r k=\"v\">root text<a>alpha<b/></a><c z=\"2\">gamma</c><d><e>epsilon</e><f/></d></r>"},
      {"a childless child cleared", [](TXMLItem& r) { r.Items(1).Clear(); },
       "<r k=\"v\">root text<a x=\"1\">alpha<b/></a></><d><e>epsilon</e><f/></d></r>"},
      {"a child with children cleared", [](TXMLItem& r) { r.Items(2).Clear(); },
       "<r k=\"v\">root text<a x=\"1\">alpha<b/></a><c z=\"2\">gamma</c></></r>"},
      {"a new grandchild", [](TXMLItem& r) { r.Items(1).New().SetName("g"); },
       "<r k=\"v\">root text<a x=\"1\">alpha<b/></a><c z=\"2\">gamma<g/></c>"
       "<d><e>epsilon</e><f/></d></r>"},
      {"a child looked up that was missing", [](TXMLItem& r) { r.ItemByName("h"); },
       "<r k=\"v\">root text<a x=\"1\">alpha<b/></a><c z=\"2\">gamma</c>"
       "<d><e>epsilon</e><f/></d><h/></r>"},
      {"a child deleted", [](TXMLItem& r) { r.Delete(0); },
       "<r k=\"v\">root text<c z=\"2\">gamma</c><d><e>epsilon</e><f/></d></r>"},
      {"a grandchild deleted", [](TXMLItem& r) { r.Items(2).Delete(1); },
       "<r k=\"v\">root text<a x=\"1\">alpha<b/></a><c z=\"2\">gamma</c>"
       "<d><e>epsilon</e></d></r>"},
      {"a child moved", [](TXMLItem& r) { r.Move(&r.Items(2), 0); },
       "<r k=\"v\">root text<d><e>epsilon</e><f/></d><a x=\"1\">alpha<b/></a>"
       "<c z=\"2\">gamma</c></r>"},
      {"a grandchild moved up a level", [](TXMLItem& r) { r.Items(2).Items(0).SetParent(&r); },
       "<r k=\"v\">root text<a x=\"1\">alpha<b/></a><c z=\"2\">gamma</c>"
       "<d><f/></d><e>epsilon</e></r>"},
      {"a child's subtree loaded again",
       [](TXMLItem& r) { LoadInto(r.Items(0), "<z y=\"9\"><w>omega</w></z>"); },
       "<r k=\"v\">root text<z y=\"9\"><w>omega</w></z><c z=\"2\">gamma</c>"
       "<d><e>epsilon</e><f/></d></r>"},
      {"a child's own layout, which the writer's replaces",
       [](TXMLItem& r) { r.Items(2).SetCrLfInAsString(false); }, document},
  };
  ExpectEditsWriteAsTheTreesTheyMake(document, cases);
}

// The same for edits below the depth where the indentation stops, where the load's
// count was kept for each subtree: the edited tree is counted again.
TEST(AsString, OfAnEditedDeepTreeIsThatOfTheTreeItBecame) {
  // The element 63 levels down, whose children stand where the indentation stops.
  const auto holder = [](TXMLItem& r) {
    // Taking the first child 63 times leads from the document element, level 0, to the innermost e
    // of Around(64, ...). The elements edited below are that item's children, at level 64, and
    // theirs, at level 65.
    TXMLItem* item = &r;
    for (int level = 0; level < 63; ++level) item = &item->Items(0);
    return item;
  };
  const auto deep = [](const std::string& children) { return Around(64, children); };
  const std::string document = deep("<s k=\"v\"><d>text</d><d/></s><s><d>more</d></s><t/>");
  // The lambdas hold holder by reference, so they have to run before this test returns, as they do
  // in the call below. The last case writes the outermost e by hand because it alone has text, and
  // leaves 63 levels to Around.
  const std::vector<EditCase> cases = {
      {"a text below", [&](TXMLItem& r) { holder(r)->Items(0).Items(0).SetText("longer text"); },
       deep("<s k=\"v\"><d>longer text</d><d/></s><s><d>more</d></s><t/>")},
      {"an attribute below",
       [&](TXMLItem& r) { holder(r)->Items(1).Items(0).Attributes().Add("z=1"); },
       deep("<s k=\"v\"><d>text</d><d/></s><s><d z=\"1\">more</d></s><t/>")},
      {"an element below cleared", [&](TXMLItem& r) { holder(r)->Items(0).Items(0).Clear(); },
       deep("<s k=\"v\"></><d/></s><s><d>more</d></s><t/>")},
      {"an element added below", [&](TXMLItem& r) { holder(r)->Items(1).New().SetName("n"); },
       deep("<s k=\"v\"><d>text</d><d/></s><s><d>more</d><n/></s><t/>")},
      {"the elements there moved, the one without children first",
       [&](TXMLItem& r) {
         // The order starts as s with k, s, t. Moving index 2 to 0 gives t, s with k, s; moving
         // index 2 to 1 then gives t, s, s with k.
         holder(r)->Move(&holder(r)->Items(2), 0);
         holder(r)->Move(&holder(r)->Items(2), 1);
       },
       deep("<t/><s><d>more</d></s><s k=\"v\"><d>text</d><d/></s>")},
      {"the document element's text", [](TXMLItem& r) { r.SetText("root text"); },
       "<e>root text" + Around(63, "<s k=\"v\"><d>text</d><d/></s><s><d>more</d></s><t/>") +
           "</e>"},
  };
  ExpectEditsWriteAsTheTreesTheyMake(document, cases);
}

TEST(TagText, WritesTheFirstValueOfEachLinesNameEscaped) {
  // Each line keeps the spelling of its own name, but its value is looked up by that name,
  // ignoring case: HREF gets the value of href, and "second" is not written. The line "alone" has
  // no "=", so both its name and its value come out empty.
  TXMLItem e;
  e.SetName("e");
  e.Attributes().Add("href=a&b\"c\"");
  e.Attributes().Add("HREF=second");
  e.Attributes().Add("alone");
  EXPECT_EQ(e.TagText(), "e href=\"a&amp;b&quot;c&quot;\" HREF=\"a&amp;b&quot;c&quot;\" =\"\"");
}

}  // namespace
