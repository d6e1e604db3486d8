// Prices as the rate-history page writes them.
#pragma once

#include <string>
#include <string_view>

// The price in `text`, written with "." as its decimal point whatever the
// user's locale. Throws EActionError "'<text>' is not a valid floating point
// value" when the whole text is not a finite number.
double ParsePrice(std::string_view text);
