/*
 * Fetches a URL into a temporary file and renames that over the target only after a complete
 * transfer, so a failed or cancelled download leaves the old target in place. DownloadFile owns
 * the temporary file, Transfer sets up the curl handle and Perform drives it. During the transfer
 * curl calls WriteBody with the data and OnProgress with the count, and either can abort it by its
 * return value. Failures come back as false, never as an exception.
 */
#include "retrieval/DownloadFile.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

struct Sink {
  std::FILE* file;
  // Summed over all calls, because one call brings only a piece of the body. The pieces arrive
  // already decompressed, so a small gzip body that unpacks beyond kMaxBodyBytes is stopped too.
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

int OnProgress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
  auto* control = static_cast<TTransferControl*>(user);
  control->SetReceived(static_cast<std::uint64_t>(received));
  // Non-zero aborts the transfer.
  return control->Cancelled() ? 1 : 0;
}

using TEasy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using TMulti = std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)>;

// Runs the transfer of `easy` to its end. The multi interface is driven by hand because the
// easy one looks at the progress callback only once a second on a quiet connection, too
// seldom for a cancel.
CURLcode Perform(CURL* easy) {
  TMulti multi(curl_multi_init(), curl_multi_cleanup);
  if (!multi || curl_multi_add_handle(multi.get(), easy) != CURLM_OK) return CURLE_FAILED_INIT;
  int running = 1;
  CURLMcode state = CURLM_OK;
  while (state == CURLM_OK && running > 0) {
    state = curl_multi_perform(multi.get(), &running);
    if (state == CURLM_OK && running > 0) {
      // Sleeps until there is traffic or kCancelCheckMs has passed; the next perform then runs
      // OnProgress, which bounds how long a cancel waits on a silent connection.
      state = curl_multi_poll(multi.get(), nullptr, 0, kCancelCheckMs, nullptr);
    }
  }
  // Stays a failure unless curl reports the transfer as done, which covers a loop ended by an
  // error of the multi handle.
  CURLcode result = CURLE_FAILED_INIT;
  int queued = 0;
  while (const CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
    if (message->msg == CURLMSG_DONE) result = message->data.result;
  }
  // Comes after the messages are read, as removing the handle invalidates them.
  curl_multi_remove_handle(multi.get(), easy);
  return result;
}

bool Transfer(const std::string& url, std::FILE* file, TTransferControl& control,
              std::string* contentType) {
  // Runs once for the whole process; a failure is remembered and makes every later transfer fail.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!initialised) return false;
  TEasy curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return false;
  Sink sink{file};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
  // Makes an HTTP status of 400 or above a failure, so an error page never replaces the target.
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, kTransferTimeoutSeconds);
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Dravelt/1.0");
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  // Without this curl never calls OnProgress, and a cancel would go unseen during the transfer.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &control);
  if (Perform(c) != CURLE_OK) return false;
  if (contentType) {
    const char* type = nullptr;
    curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &type);
    // Copied here because the string belongs to the curl handle, which is freed on return; a
    // missing header gives an empty string.
    contentType->assign(type ? type : "");
  }
  return true;
}

}  // namespace

bool DownloadFile(const std::string& url, const std::string& path, TTransferControl* control,
                  std::string* contentType) {
  try {
    TTransferControl uncontrolled;
    TTransferControl& watch = control ? *control : uncontrolled;
    // Beside the target, so the rename stays within one directory.
    std::string temp = path + ".part-XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
      close(fd);
      std::remove(temp.c_str());
      return false;
    }
    const bool transferred = Transfer(url, file, watch, contentType);
    // Closed even after a failed transfer, and checked because buffered bytes may fail to reach
    // the disk only now.
    const bool closed = std::fclose(file) == 0;
    std::error_code ec;
    // A cancel that comes after the last byte still leaves the target as it was.
    if (transferred && closed && !watch.Cancelled()) {
      std::filesystem::rename(temp, path, ec);
      if (!ec) return true;
    }
    std::filesystem::remove(temp, ec);
    return false;
  } catch (...) {
    return false;
  }
}
