// What the fetch sequence tells the user about a source: its refusals and the notes of a
// copy kept from an earlier answer. UTF-8; times in the machine's local time.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "retrieval/HttpDate.h"

// "14:32" for a time of the day of `now`, else "2026-03-11 14:32".
std::string ClockText(TSysSeconds time, TSysSeconds now);

// "5 minutes", "minute", "90 seconds", "hour", "2 hours": as "one request per …" says it.
std::string IntervalText(std::chrono::seconds interval);

// "404 Not Found"; the number alone for a status without a reason of its own.
std::string HttpStatusText(long status);

// The host of a URL, with its port when it names one: "nfs.faireconomy.media".
std::string UrlHost(std::string_view url);

// "ff_calendar_thisweek.xml at nfs.faireconomy.media": the document's name and its host,
// or the host alone for an address that ends in "/".
std::string SourceName(std::string_view url);

// "The server answered 404 Not Found for https://…"
std::string HttpRefusalText(long status, std::string_view url);

// "nfs.faireconomy.media sent a web page instead of the calendar data"
std::string WebPageText(std::string_view url, std::string_view expected);

// Why a source refuses requests: "too many requests" for 429, "service unavailable" for 503.
std::string RefusalReason(long status);

// "ff_calendar_thisweek.xml at nfs.faireconomy.media refuses requests until 14:41 (too many
// requests)."
std::string RefusesUntilText(std::string_view url, TSysSeconds until, std::string_view reason,
                             TSysSeconds now);
