/*
 * Covers the conversion of HTML to the one line of text a reader would see, and the check whether
 * a text holds markup at all. Both tests are tables of input and expected result, with no state
 * between the cases. They share the rule that an unknown reference such as "&nosuch;" and a '<'
 * followed by a blank are ordinary text.
 */
#include "html/MarkupText.h"

#include <gtest/gtest.h>

TEST(HtmlAsText, ShowsTheTextAReaderOfThePageSees) {
  // Block tags, cells and <br> separate words by one blank, while inline tags such as <i> add
  // none. 1114112 is 0x110000, one past the last Unicode code point; like zero and the surrogate
  // D800 it turns into U+FFFD, the bytes EF BF BD. Those expected strings are split before "b" and
  // "c" because a hex escape would take these letters as further digits.
  struct {
    const char* name;
    const char* html;
    const char* text;
  } cases[] = {
      {"inline tags", "Treasury yields fell for a <b>third</b> day",
       "Treasury yields fell for a third day"},
      {"no blank from an inline tag", "H<i>ell</i>o", "Hello"},
      {"line and paragraph breaks", "<p>One</p><p>Two<br>Three<br/>Four</p>", "One Two Three Four"},
      {"blocks and cells", "<div>a</div><div>b</div><ul><li>c</li><li>d</li></ul><td>e</td>",
       "a b c d e"},
      {"blanks folded", "  a \r\n\t b  ", "a b"},
      {"named references", "Caf&eacute; &amp; cr&egrave;me &ndash; &euro;5 &lt;b&gt;",
       "Café & crème – €5 <b>"},
      {"numeric references", "&#269;&#x10D;&#X10d; &#8211; &#128512;", "ččč – 😀"},
      {"references pages mean in windows-1252", "&#150; &#147;q&#148;", "– “q”"},
      {"references to no character", "a&#0;b&#xD800;c&#1114112;",
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD"
       "c\xEF\xBF\xBD"},
      {"what is no reference stays", "AT&T &nosuch; &#; &#x; &amp", "AT&T &nosuch; &#; &#x; &amp"},
      {"a reference whose semicolon is 40 bytes behind its ampersand",
       "&#00000000000000000000000000000000000065;", "A"},
      {"one whose semicolon is 41 bytes behind stays",
       "&#000000000000000000000000000000000000065;", "&#000000000000000000000000000000000000065;"},
      {"a run of ampersands and of starts of references", "&&&;&#&#;&a&", "&&&;&#&#;&a&"},
      {"a lone less-than", "a < b and c<3", "a < b and c<3"},
      {"a greater-than in an attribute", "<a href=\"x\" title=\"a > b\">link</a>", "link"},
      {"single-quoted attribute", "<img alt='1 > 0' src=x>after", "after"},
      {"comments", "a<!-- <b>gone</b> -->b", "ab"},
      {"script and style", "<style>p{}</style>x<script>if (a < b) f();</script>y", "xy"},
      {"an unclosed tag drops the rest", "text <a href=\"x", "text"},
      {"an unclosed script drops the rest", "text <script>x", "text"},
      {"a declaration", "<!DOCTYPE html><?php x ?>text", "text"},
      {"end tags in capitals", "<P>One</P><BR>Two", "One Two"},
      {"a longer name that starts like a breaking one", "a<blockquotes>b</Blockquote>c", "ab c"},
      {"the end of a script with a long name before it", "<script>x</scripts></script>y", "y"},
      {"nbsp is no blank", "a&nbsp;&nbsp;b",
       "a\xC2\xA0\xC2\xA0"
       "b"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HtmlAsText(c.html), c.text);
  }
}

TEST(CarriesMarkup, SeesTagsCommentsAndReferences) {
  // A tag needs no known name, so <blink> counts, but a named reference does.
  struct {
    const char* text;
    bool markup;
  } cases[] = {
      {"plain text", false},
      {"a < b > c", false},
      {"AT&T & co", false},
      {"&nosuch;", false},
      {"History of the <blink> tag", true},
      {"</p>", true},
      {"<!-- c -->", true},
      {"caf&eacute;", true},
      {"&#8211;", true},
  };
  for (const auto& c : cases) {
    // The cases have no names, so the text itself is printed on a failure.
    EXPECT_EQ(CarriesMarkup(c.text), c.markup) << c.text;
  }
}
