/*
 * Opens libcurl at run time, looks up the functions the downloads need and runs its global
 * initialisation, all within Load. CurlLibrary keeps that one outcome, success or failure, for the
 * rest of the run, so a failed load is not tried again.
 */
#include "retrieval/CurlLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace {

// F is deduced from the field passed in, so the untyped address from dlsym takes the signature
// that curl's header declares.
template <class F>
bool Find(void* handle, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(handle, name));
  return function != nullptr;
}

std::optional<TCurlLibrary> Load() {
  // Kept open for the rest of the run: libcurl's global state may not be unloaded.
  void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!handle) return std::nullopt;
  TCurlLibrary c{};
  const bool found =
      Find(handle, "curl_global_init", c.global_init) &&
      Find(handle, "curl_version_info", c.version_info) &&
      Find(handle, "curl_easy_init", c.easy_init) &&
      Find(handle, "curl_easy_cleanup", c.easy_cleanup) &&
      Find(handle, "curl_easy_setopt", c.easy_setopt) &&
      Find(handle, "curl_easy_getinfo", c.easy_getinfo) &&
      Find(handle, "curl_easy_header", c.easy_header) &&
      Find(handle, "curl_slist_append", c.slist_append) &&
      Find(handle, "curl_slist_free_all", c.slist_free_all) &&
      Find(handle, "curl_multi_init", c.multi_init) &&
      Find(handle, "curl_multi_cleanup", c.multi_cleanup) &&
      Find(handle, "curl_multi_add_handle", c.multi_add_handle) &&
      Find(handle, "curl_multi_remove_handle", c.multi_remove_handle) &&
      Find(handle, "curl_multi_perform", c.multi_perform) &&
      Find(handle, "curl_multi_poll", c.multi_poll) &&
      Find(handle, "curl_multi_info_read", c.multi_info_read);
  // The chain above stops at the first missing name, so global_init is called only when every
  // pointer is set.
  if (!found || c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return std::nullopt;
  return c;
}

}  // namespace

const TCurlLibrary* CurlLibrary() {
  // A function-local static: loaded once, thread-safe, on the first download.
  static const std::optional<TCurlLibrary> library = Load();
  return library ? &*library : nullptr;
}
