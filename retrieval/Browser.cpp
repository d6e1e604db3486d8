#include "retrieval/Browser.h"

bool OpenUrlInBrowser(const std::string&) { return false; }
