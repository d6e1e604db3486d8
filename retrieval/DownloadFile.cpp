/*
 * Downloads a URL into a temporary file beside the target and renames it over the target only on
 * success, so the path holds either the earlier file or the finished new one. DownloadFile owns
 * the file and gives the final verdict, Transfer sets up one curl handle and collects the answer,
 * and Perform drives it. Meanwhile curl calls WriteBody to store the data and OnProgress to report
 * the count and ask for a cancel.
 */
#include "retrieval/DownloadFile.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "BuildSettings.h"
#include "retrieval/CurlLibrary.h"

namespace {

// What WriteBody keeps between calls; the file still belongs to DownloadFile, which closes it.
struct Sink {
  std::FILE* file;
  std::size_t written = 0;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  // These bytes are already decoded, so a compressed body is measured by its unpacked size.
  const std::size_t bytes = size * count;
  // Returning less than was given aborts the transfer with a write error.
  if (sink->written + bytes > kMaxBodyBytes) return 0;
  sink->written += bytes;
  // A short write, as on a full disk, also returns less than was given and ends the transfer.
  return std::fwrite(data, 1, bytes, sink->file);
}

int OnProgress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
  auto* control = static_cast<TTransferControl*>(user);
  control->SetReceived(static_cast<std::uint64_t>(received));
  // Non-zero aborts the transfer.
  return control->Cancelled() ? 1 : 0;
}

using TEasy = std::unique_ptr<CURL, decltype(TCurlLibrary::easy_cleanup)>;
using TMulti = std::unique_ptr<CURLM, decltype(TCurlLibrary::multi_cleanup)>;
using THeaderList = std::unique_ptr<curl_slist, decltype(TCurlLibrary::slist_free_all)>;

// Runs the transfer of `easy` to its end. The multi interface is driven by hand because the
// easy one looks at the progress callback only once a second on a quiet connection, too
// seldom for a cancel.
CURLcode Perform(const TCurlLibrary& curl, CURL* easy) {
  TMulti multi(curl.multi_init(), curl.multi_cleanup);
  if (!multi || curl.multi_add_handle(multi.get(), easy) != CURLM_OK) return CURLE_FAILED_INIT;
  int running = 1;
  CURLMcode state = CURLM_OK;
  while (state == CURLM_OK && running > 0) {
    state = curl.multi_perform(multi.get(), &running);
    if (state == CURLM_OK && running > 0) {
      // Waits for network activity, but no longer than kCancelCheckMs, so that multi_perform and
      // through it OnProgress run again even when no data arrives.
      state = curl.multi_poll(multi.get(), nullptr, 0, kCancelCheckMs, nullptr);
    }
  }
  // Stands when the loop ended on a multi error before the transfer reported its end.
  CURLcode result = CURLE_FAILED_INIT;
  int queued = 0;
  while (const CURLMsg* message = curl.multi_info_read(multi.get(), &queued)) {
    if (message->msg == CURLMSG_DONE) result = message->data.result;
  }
  // Must follow the loop above, as the messages do not survive the removal, and must come before
  // `multi` is destroyed. The easy handle lives on, and Transfer still reads the answer from it.
  curl.multi_remove_handle(multi.get(), easy);
  return result;
}

// A header of the last response of the transfer (the final one after redirects).
std::string FinalHeader(const TCurlLibrary& curl, CURL* c, const char* name) {
  curl_header* header = nullptr;
  if (curl.easy_header(c, name, 0, CURLH_HEADER, -1, &header) != CURLHE_OK) return {};
  return header->value;
}

// The encodings the request offers: those of this libcurl among gzip, deflate and br.
const char* AcceptedEncodings(const TCurlLibrary& curl) {
  static const bool brotli = (curl.version_info(CURLVERSION_NOW)->features & CURL_VERSION_BROTLI);
  return brotli ? "gzip, deflate, br" : "gzip, deflate";
}

bool AddHeader(const TCurlLibrary& curl, THeaderList& list, const char* name, const std::string& value) {
  if (value.empty()) return true;
  curl_slist* grown = curl.slist_append(list.get(), (std::string(name) + ": " + value).c_str());
  if (!grown) return false;
  // The grown list contains the old nodes, so ownership is given up first; reset alone would free
  // them. When the append fails, `list` still owns what it had.
  list.release();
  list.reset(grown);
  return true;
}

TDownloadResult Transfer(const std::string& url, std::FILE* file, const TRequestHeaders& headers,
                         TTransferControl& control) {
  const TCurlLibrary* library = CurlLibrary();
  if (!library) return {};
  const TCurlLibrary& curl = *library;
  TEasy easy(curl.easy_init(), curl.easy_cleanup);
  if (!easy) return {};
  THeaderList list(nullptr, curl.slist_free_all);
  if (!AddHeader(curl, list, "Accept", headers.accept) ||
      !AddHeader(curl, list, "If-None-Match", headers.ifNoneMatch) ||
      !AddHeader(curl, list, "If-Modified-Since", headers.ifModifiedSince)) {
    return {};
  }
  // Curl keeps bare pointers to the sink, the header list and the control, so all three must
  // outlive Perform.
  Sink sink{file};
  CURL* c = easy.get();
  const std::string agent = UserAgent();
  curl.easy_setopt(c, CURLOPT_URL, url.c_str());
  curl.easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects have a protocol list of their own; this one keeps them from leading to another
  // scheme such as ftp.
  curl.easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl.easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl.easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl.easy_setopt(c, CURLOPT_TIMEOUT, kTransferTimeoutSeconds);
  curl.easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
  // Also makes curl decode the body before WriteBody gets it.
  curl.easy_setopt(c, CURLOPT_ACCEPT_ENCODING, AcceptedEncodings(curl));
  curl.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl.easy_setopt(c, CURLOPT_USERAGENT, agent.c_str());
  curl.easy_setopt(c, CURLOPT_HTTPHEADER, list.get());
  curl.easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
  curl.easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  // Without this curl would not call OnProgress, and a cancel would go unnoticed.
  curl.easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl.easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl.easy_setopt(c, CURLOPT_XFERINFODATA, &control);
  const CURLcode code = Perform(curl, c);
  TDownloadResult result;
  curl.easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
  const char* type = nullptr;
  curl.easy_getinfo(c, CURLINFO_CONTENT_TYPE, &type);
  // The text belongs to the handle and is null when the answer names no type, hence the copy.
  result.contentType = type ? type : "";
  result.etag = FinalHeader(curl, c, "ETag");
  result.lastModified = FinalHeader(curl, c, "Last-Modified");
  result.retryAfter = FinalHeader(curl, c, "Retry-After");
  // An error status is an answer too: its headers count, its body does not.
  result.ok = code == CURLE_OK && result.status >= 200 && result.status < 300;
  result.notModified = code == CURLE_OK && result.status == 304;
  return result;
}

}  // namespace

std::string UserAgent() {
  return std::string("Dravelt/") + build_settings::Version +
         " (+mailto:" + build_settings::MakerEmail + ")";
}

TDownloadResult DownloadFile(const std::string& url, const std::string& path,
                             const TRequestHeaders& headers, TTransferControl* control) {
  try {
    // OnProgress uses its control without a null check, so a call without one gets this local
    // object.
    TTransferControl uncontrolled;
    TTransferControl& watch = control ? *control : uncontrolled;
    // Lies in the target's directory, so the rename stays within one file system; mkstemp puts the
    // real name into this string.
    std::string temp = path + ".part-XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return {};
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
      close(fd);
      std::remove(temp.c_str());
      return {};
    }
    TDownloadResult result = Transfer(url, file, headers, watch);
    // Buffered data may fail to reach the disk only here, so the result of closing counts too.
    const bool closed = std::fclose(file) == 0;
    std::error_code ec;
    // A cancel that comes after the last byte still leaves the target as it was.
    if (watch.Cancelled()) {
      result.ok = false;
      result.notModified = false;
    }
    if (result.ok && closed) {
      std::filesystem::rename(temp, path, ec);
      if (!ec) return result;
    }
    // A 304, an error status, a cancel and a failed close or rename all end here: the temporary
    // file goes, while the status and headers still reach the caller.
    result.ok = false;
    std::filesystem::remove(temp, ec);
    return result;
  } catch (...) {
    return {};
  }
}
