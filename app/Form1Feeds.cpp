#include "app/TForm1.h"

void TForm1::Button1Click() {}
void TForm1::ListView1DblClick() {}
void TForm1::ListView1CustomDrawItem(int, QStyleOptionViewItem&) {}
