#include "retrieval/DownloadFile.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

struct Sink {
  std::FILE* file;
  std::size_t written = 0;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const std::size_t bytes = size * count;
  // Returning less than was given aborts the transfer with a write error.
  if (sink->written + bytes > kMaxBodyBytes) return 0;
  sink->written += bytes;
  return std::fwrite(data, 1, bytes, sink->file);
}

bool Transfer(const std::string& url, std::FILE* file) {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!initialised) return false;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return false;
  Sink sink{file};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, kTransferTimeoutSeconds);
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Dravelt/1.0");
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  return curl_easy_perform(c) == CURLE_OK;
}

}  // namespace

bool DownloadFile(const std::string& url, const std::string& path) {
  try {
    std::string temp = path + ".part-XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
      close(fd);
      std::remove(temp.c_str());
      return false;
    }
    const bool transferred = Transfer(url, file);
    const bool closed = std::fclose(file) == 0;
    std::error_code ec;
    if (transferred && closed) {
      std::filesystem::rename(temp, path, ec);
      if (!ec) return true;
    }
    std::filesystem::remove(temp, ec);
    return false;
  } catch (...) {
    return false;
  }
}
