#include "app/TForm1.h"

void TForm1::Button3Click() {}
void TForm1::CreateComboData() {}
void TForm1::Button2Click() {}
