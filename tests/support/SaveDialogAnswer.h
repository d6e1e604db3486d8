// Answers the save dialogs of a test with one path instead of asking, and records what each
// offered; the file dialog comes back at the end.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "widgets/SaveAs.h"

class SaveDialogAnswer {
 public:
  // An empty `path` answers as a user who cancels.
  explicit SaveDialogAnswer(std::string path) : path_(std::move(path)) {
    SetSaveFileDialog([this](QWidget*, const QString& caption, const QString& fileName,
                             const QString&) {
      asked.push_back({caption.toStdString(), fileName.toStdString()});
      return QString::fromStdString(path_);
    });
  }
  ~SaveDialogAnswer() { SetSaveFileDialog({}); }
  SaveDialogAnswer(const SaveDialogAnswer&) = delete;
  SaveDialogAnswer& operator=(const SaveDialogAnswer&) = delete;

  struct Asked {
    std::string caption;
    std::string fileName;
  };
  std::vector<Asked> asked;

 private:
  std::string path_;
};
