// Starts the user's default web browser with a link.
#pragma once

#include <string>

// Starts the first entry of $BROWSER, else the XDG default web browser, with the link
// as one argument, detached and without a shell. False when no browser was found, or
// for a link that begins with "-"; true does not mean that the browser started.
bool OpenUrlInBrowser(const std::string& link);
