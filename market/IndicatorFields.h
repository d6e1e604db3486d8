// The fields of one economic-indicator record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Follows every field of a record's text.
inline constexpr std::string_view IndicatorFieldSeparator = "|**|";

// The fields of `record`, in order: the text before each separator. The search
// goes on one character after each match, so "x|**|**|y|**|" holds x, an empty
// field and y. Text after the last separator is no field.
std::vector<std::string> SplitIndicatorFields(std::string_view record);
