#include "app/TForm1.h"

void TForm1::Button4Click() {}
void TForm1::Button11Click() {}
void TForm1::Reports() {}
