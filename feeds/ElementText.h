// The text of an element that holds markup as elements (xhtml, or HTML and text written
// inline), as the news list shows it.
#pragma once

#include <string>

class TXMLItem;

// The whole text content of `element` in document order, by the rules of HTML shown as
// text: the content of script and style left out, each element that breaks a line or a
// block (p, div, br, li and their kin) standing between words, every run of blanks made
// one space and none at either end.
//
//   <div><p>One</p><p>Two <b>and</b> three</p></div>   gives "One Two and three"
std::string ElementText(const TXMLItem& element);
