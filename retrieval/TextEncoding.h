// The program keeps bytes as downloaded; this turns them into UTF-8 for the screen.
#pragma once

#include <string>
#include <string_view>

bool IsValidUtf8(std::string_view bytes);

// Valid UTF-8 is kept as it is (today's feeds); anything else is read as
// Windows-1250, the Central European code page the program was written for.
std::string ScreenText(std::string_view bytes);
