// UTF-8 test texts written in another encoding, as a web site would send them.
#pragma once

#include <string>
#include <string_view>

// `utf8` in the encoding `name` (an iconv name); throws when a character has no
// form there, so that a test never sends a text other than the one it means.
std::string EncodedText(std::string_view utf8, const char* name);
