/*
 * Runs SplitIndicatorFields over a table of records and checks the fields it returns. A field
 * counts only once the full four-character separator has followed it.
 */
#include "market/IndicatorFields.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAreArray;

TEST(IndicatorFields, SplitsARecordAtEachSeparator) {
  const struct {
    const char* name;
    const char* record;
    std::vector<std::string> fields;
  } cases[] = {
      {"each field followed by a separator", "a|**|b|**|c|**|", {"a", "b", "c"}},
      {"text after the last separator is no field", "a|**|b", {"a"}},
      {"a leading separator gives an empty first field", "|**|a|**|", {"", "a"}},
      {"separators sharing a bar give an empty field", "x|**|**|y|**|", {"x", "", "y"}},
      {"no separator gives no field", "no separator here", {}},
      {"empty record", "", {}},
      {"a separator cut short is text", "a|**", {}},
      {"bars and stars inside a field stay", "1|*2|**|*|3|**|", {"1|*2", "*|3"}},
      {"blanks are kept", " 2.5 |**||**|", {" 2.5 ", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // In "x|**|**|y|**|" the middle bar both ends one separator and starts the next, so an empty
    // field lies between x and y.
    EXPECT_THAT(SplitIndicatorFields(c.record), ElementsAreArray(c.fields));
  }
}
