// The working file of a fuzz target's process, in a folder of its own that goes with the
// process: fuzzed bytes take the way a download takes, through the file.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "text/DocumentEncoding.h"
#include "text/WholeFile.h"

class TFuzzWorkingFile {
 public:
  TFuzzWorkingFile() {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/dravelt-fuzz-XXXXXX";
    if (!::mkdtemp(folder.data())) std::abort();
    folder_ = folder;
    path_ = folder + "/working";
  }
  ~TFuzzWorkingFile() {
    ::unlink(path_.c_str());
    ::rmdir(folder_.c_str());
  }
  TFuzzWorkingFile(const TFuzzWorkingFile&) = delete;
  TFuzzWorkingFile& operator=(const TFuzzWorkingFile&) = delete;

  const std::string& Path() const { return path_; }

  // `bytes` as a downloaded working file, converted as the fetch sequence converts it; the
  // file's text afterwards.
  std::string Converted(std::string_view bytes, std::string_view contentType,
                        TMarkup markup) const {
    {
      std::ofstream out(path_, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!out.flush()) std::abort();
    }
    ConvertWorkingFile(path_, contentType, markup);
    TFileBytes text;
    if (!ReadWholeFile(path_, text)) std::abort();
    return std::string(text.View());
  }

 private:
  std::string folder_;
  std::string path_;
};
