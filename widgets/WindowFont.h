// The font of the program's windows: the desktop's font and size, as the platform gives
// them to the application, and the designed font (8 points, 11 pixels, of a plain
// sans-serif face) only where the desktop gives none.
#pragma once

#include <QFont>
#include <QWidget>

// The designed face where it is installed, else one with the same metrics, 11 pixels high.
QFont DesignedFont();

// How many pixels wider `text` is in `font` than in the designed font, and how many pixels
// taller a line of `font` is; never below 0. Controls grow by as much as their text does.
int WidthGrowth(const QFont& font, const QString& text);
int HeightGrowth(const QFont& font);

// Whether the desktop names a font of its own for the program's text.
bool DesktopGivesFont();

// At start: the application font becomes the designed font where the desktop gives none.
void ChooseApplicationFont();

// Gives `window` and every control in it the application font, now and after every
// change of it, whatever fonts a desktop theme gives to single classes of controls.
void UseWindowFont(QWidget& window);
