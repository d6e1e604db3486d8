// How a cell of a list or a grid sorts when the user clicks its column's header: numbers,
// dates and times by their value, words by their letters, empty cells after all others.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct TSortKey {
  // In the order they sort in, ascending.
  enum class TKind { Number, Date, Time, Word, Empty };
  TKind kind;
  long double value;  // Number: the amount; Date: minutes since 1970; Time: minutes of the day
  std::string word;   // Word: the text in small ASCII letters

  // Ascending: by kind, then by value or by word; ties keep their places in a stable sort.
  bool operator<(const TSortKey& other) const;
};

// The key of a cell: a number with an optional sign ("-", "+" or "−"), thousands commas,
// a decimal point and a suffix ("2.25%", "-0.2%", "6.5M", "1.1T", "220 K", "1,234.5"); a
// month/day/year or year.month.day date with an optional time ("1/23/2006", "2006.10.9",
// "12/22/2026 13:30"); a time of day
// ("08:30", "8:30:15"); any other text is a word; blanks around the text do not count.
TSortKey SortKey(std::string_view cell);

// The indexes of `cells` in the order of their keys, equal keys in their own order;
// descending reverses it but keeps the empty cells last.
std::vector<std::size_t> SortedOrder(const std::vector<std::string>& cells, bool descending);
