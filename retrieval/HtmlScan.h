// The scan that reduces HTML bytes to the texts standing between their tags.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Appends to `pieces`, trimmed, every run of text that the next "<" closes, and an
// empty piece for each "<td" met with nothing pending; `pending` is emptied first and
// ends up holding the text after the last tag. The bytes end at their first NUL.
//
//   ScanHtmlText("<p>Hello\nworld</p>tail", pieces, pending);
//   // pieces gains "Hello world"; pending is " tail "
void ScanHtmlText(std::string_view bytes, std::vector<std::string>& pieces, std::string& pending);
