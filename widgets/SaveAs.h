// Saving what a window shows into a file the user picks.
#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <functional>

// Asks for the path to save to, starting at `fileName` in the home folder; empty when the
// user cancels. Tests replace it to give a path without a modal dialog; an empty function
// brings the file dialog back.
using TSaveFileDialog = std::function<QString(QWidget* parent, const QString& caption,
                                              const QString& fileName, const QString& filter)>;
void SetSaveFileDialog(TSaveFileDialog dialog);
QString AskSavePath(QWidget* parent, const QString& caption, const QString& fileName,
                    const QString& filter);

// Writes `bytes` to `path` in one step, so that a failure leaves an earlier file whole.
// Throws EActionError "Cannot create file <path>" when it cannot be written.
void SaveFileBytes(const QString& path, const QByteArray& bytes);
