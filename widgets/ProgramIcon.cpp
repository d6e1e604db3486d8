#include "widgets/ProgramIcon.h"

QIcon ProgramIcon() { return QIcon::fromTheme("dravelt", QIcon(":/icons/dravelt.png")); }
