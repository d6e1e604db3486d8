// The separators of the user's locale, for the number formats of the reports.
#pragma once

#include "market/NumberFormat.h"

TSeparators SystemSeparators();
