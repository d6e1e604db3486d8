// The fields of an HTML table: one for each of its cells, whatever the cell holds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Scans as ScanHtmlText does, filling `pieces` and `pending` the same way, and appends
// to `fields`, in file order, one field for each td or th cell (any letter case, any
// attributes): the cell's non-empty pieces joined by one space, empty when it has none.
// Text outside every cell gives one field for each non-empty piece. A cell ends at its
// end tag, at the next cell, or where its row, row group or table ends, as HTML lets
// those end tags be left out.
//
//   ScanTableFields("<tr><td>a<br>b</td><TD class=x></td>", pieces, pending, fields);
//   // fields gains "a b" and ""
void ScanTableFields(std::string_view bytes, std::vector<std::string>& pieces, std::string& pending,
                     std::vector<std::string>& fields);
