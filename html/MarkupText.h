// HTML in a feed's texts, shown as the text a reader of the page would see.
#pragma once

#include <string>
#include <string_view>

// Whether `text` holds HTML markup: a tag, a comment or a character reference.
bool CarriesMarkup(std::string_view text);

// The text of an HTML fragment: tags and comments dropped, and the content of
// script and style with them; named and numeric character references decoded;
// every run of blanks, and each tag that breaks a line or a block (br, p, div,
// li, td and their kin), made one space; no blank at either end.
//
//   HtmlAsText("Yields fell for a <b>third</b> day<br>&ndash; again");
//   // "Yields fell for a third day – again"
std::string HtmlAsText(std::string_view html);

// Whether the element of this name, in lower case, ends a line or a block of text
// ("p", "br", "div", "li", "td" and their kin), so that it stands between words.
bool IsBreakingElement(std::string_view name);

// Runs of blanks made one space, none at either end.
std::string FoldBlanks(std::string_view text);
