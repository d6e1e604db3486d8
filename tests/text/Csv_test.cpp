/*
 * Compares the CSV text written for a table of rows, byte for byte. A row ends with CR LF, the
 * last one too, so only an empty table gives empty text.
 */
#include "text/Csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CsvText, QuotesOnlyTheFieldsThatNeedIt) {
  using Rows = std::vector<std::vector<std::string>>;
  const struct {
    const char* name;
    Rows rows;
    // A comma, a quote, CR or LF makes a field quoted, and quotes inside are doubled.
    std::string csv;
  } cases[] = {
      {"plain fields", {{"Date", "EUR/USD"}, {"2025-03-04", "1.0921"}},
       "Date,EUR/USD\r\n2025-03-04,1.0921\r\n"},
      {"a comma", {{"1,0921", "x"}}, "\"1,0921\",x\r\n"},
      {"quotes are doubled", {{"say \"hi\""}}, "\"say \"\"hi\"\"\"\r\n"},
      {"a line feed inside", {{"two\nlines", "b"}}, "\"two\nlines\",b\r\n"},
      {"a carriage return inside", {{"a\rb"}}, "\"a\rb\"\r\n"},
      {"empty fields stay in place", {{"", "b", ""}}, ",b,\r\n"},
      {"UTF-8 as it is", {{"Kč", "5 Day H"}}, "Kč,5 Day H\r\n"},
      {"no rows", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CsvText(c.rows), c.csv);
  }
}
