// The program's icon for its windows: the desktop theme's "dravelt" where one is
// installed, else the one built into the program.
#pragma once

#include <QIcon>

QIcon ProgramIcon();
