#include "retrieval/DownloadFile.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "BuildSettings.h"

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

int OnProgress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
  auto* control = static_cast<TTransferControl*>(user);
  control->SetReceived(static_cast<std::uint64_t>(received));
  // Non-zero aborts the transfer.
  return control->Cancelled() ? 1 : 0;
}

using TEasy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using TMulti = std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)>;
using THeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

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
      state = curl_multi_poll(multi.get(), nullptr, 0, kCancelCheckMs, nullptr);
    }
  }
  CURLcode result = CURLE_FAILED_INIT;
  int queued = 0;
  while (const CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
    if (message->msg == CURLMSG_DONE) result = message->data.result;
  }
  curl_multi_remove_handle(multi.get(), easy);
  return result;
}

// A header of the last response of the transfer (the final one after redirects).
std::string FinalHeader(CURL* c, const char* name) {
  curl_header* header = nullptr;
  if (curl_easy_header(c, name, 0, CURLH_HEADER, -1, &header) != CURLHE_OK) return {};
  return header->value;
}

// The encodings the request offers: those of this libcurl among gzip, deflate and br.
const char* AcceptedEncodings() {
  static const bool brotli = (curl_version_info(CURLVERSION_NOW)->features & CURL_VERSION_BROTLI);
  return brotli ? "gzip, deflate, br" : "gzip, deflate";
}

bool AddHeader(THeaderList& list, const char* name, const std::string& value) {
  if (value.empty()) return true;
  curl_slist* grown = curl_slist_append(list.get(), (std::string(name) + ": " + value).c_str());
  if (!grown) return false;
  list.release();
  list.reset(grown);
  return true;
}

TDownloadResult Transfer(const std::string& url, std::FILE* file, const TRequestHeaders& headers,
                         TTransferControl& control) {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!initialised) return {};
  TEasy curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return {};
  THeaderList list(nullptr, curl_slist_free_all);
  if (!AddHeader(list, "Accept", headers.accept) ||
      !AddHeader(list, "If-None-Match", headers.ifNoneMatch) ||
      !AddHeader(list, "If-Modified-Since", headers.ifModifiedSince)) {
    return {};
  }
  Sink sink{file};
  CURL* c = curl.get();
  const std::string agent = UserAgent();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, kTransferTimeoutSeconds);
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, AcceptedEncodings());
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, agent.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, list.get());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &control);
  const CURLcode code = Perform(c);
  TDownloadResult result;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
  const char* type = nullptr;
  curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &type);
  result.contentType = type ? type : "";
  result.etag = FinalHeader(c, "ETag");
  result.lastModified = FinalHeader(c, "Last-Modified");
  result.retryAfter = FinalHeader(c, "Retry-After");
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
    TTransferControl uncontrolled;
    TTransferControl& watch = control ? *control : uncontrolled;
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
    result.ok = false;
    std::filesystem::remove(temp, ec);
    return result;
  } catch (...) {
    return {};
  }
}
