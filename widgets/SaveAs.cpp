/*
 * Asks for a save path through one replaceable function, and writes bytes by way of a temporary
 * file. The two are independent: AskSavePath only returns a path, and SaveFileBytes asks nothing.
 */
#include "widgets/SaveAs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>

#include "text/ActionError.h"

namespace {

QString AskWithDialog(QWidget* parent, const QString& caption, const QString& fileName,
                      const QString& filter) {
  QFileDialog dialog(parent, caption, QDir::home().filePath(fileName), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without its extension still gets the file's kind.
  dialog.setDefaultSuffix(QFileInfo(fileName).suffix());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

TSaveFileDialog& Dialog() {
  static TSaveFileDialog dialog = AskWithDialog;
  return dialog;
}

}  // namespace

void SetSaveFileDialog(TSaveFileDialog dialog) {
  // Calling an empty std::function throws, so AskWithDialog takes its place.
  Dialog() = dialog ? std::move(dialog) : AskWithDialog;
}

QString AskSavePath(QWidget* parent, const QString& caption, const QString& fileName,
                    const QString& filter) {
  return Dialog()(parent, caption, fileName, filter);
}

void SaveFileBytes(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // A short write counts as a failure too. Until commit() puts the temporary file in place of
  // `path`, the earlier file is untouched; leaving before that discards the temporary one.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw CannotCreateFile(path.toStdString());
  }
}
