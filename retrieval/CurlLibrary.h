// libcurl, loaded on the first download rather than at start: its TLS stack is most of what
// a start would map beyond the window's own libraries, and many runs download nothing.
#pragma once

#include <curl/curl.h>

// The functions of libcurl that the downloads use, as loaded from "libcurl.so.4".
struct TCurlLibrary {
  decltype(&curl_global_init) global_init;
  decltype(&curl_version_info) version_info;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_header) easy_header;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_cleanup) multi_cleanup;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_poll) multi_poll;
  decltype(&curl_multi_info_read) multi_info_read;
};

// The library, loaded and globally initialised by the first call of any thread; null when
// it cannot be loaded or lacks one of the functions (every later call says the same).
const TCurlLibrary* CurlLibrary();
