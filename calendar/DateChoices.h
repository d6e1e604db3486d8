// The date choices of the event filter.
#pragma once

#include <string>
#include <vector>

#include "feeds/ListRow.h"

// The Dates of the rows of the main list after its heading row, in row order, a run of
// equal consecutive dates written once (the same date later on comes back). An empty
// Date before the first choice is no choice.
std::vector<std::string> DateChoices(const std::vector<TListRow>& listRows);
