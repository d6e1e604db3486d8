/*
 * Takes both separators from the system locale as UTF-8 strings.
 */
#include "market/LocaleSeparators.h"

#include <QLocale>

TSeparators SystemSeparators() {
  const QLocale locale = QLocale::system();
  return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}
