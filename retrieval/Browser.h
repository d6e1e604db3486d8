// Starts the user's default web browser with a link.
#pragma once

#include <string>

// False when no browser was found (or the link was refused); true does not
// mean that the browser started.
bool OpenUrlInBrowser(const std::string& link);
