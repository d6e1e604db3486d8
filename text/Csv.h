// Comma-separated values as RFC 4180 writes them.
#pragma once

#include <string>
#include <vector>

// `rows` as CSV: fields separated by commas, each record ended by CR LF. A field that holds a
// quote, a comma, a CR or an LF is enclosed in quotes, its quotes doubled; the bytes are
// kept as they are (UTF-8 stays UTF-8).
//
//   CsvText({{"a", "b,c"}, {"say \"hi\""}});  // "a,\"b,c\"\r\n\"say \"\"hi\"\"\"\r\n"
std::string CsvText(const std::vector<std::vector<std::string>>& rows);
