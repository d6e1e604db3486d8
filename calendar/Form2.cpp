#include "calendar/Form2.h"

TForm2::TForm2() {
  setObjectName("Form2");
  setWindowTitle("Economic event panel - in GTM times");
  setGeometry(217, 294, 626, 252);
}
