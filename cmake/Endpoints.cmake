# The sources of the actions and the maker of the About row: build settings, turned into
# one generated header (BuildSettings.h). Set them with -D at configure time.

# dravelt_source(KEY URL HELP): the cache variable DRAVELT_<KEY>_URL with its default.
set(DRAVELT_SOURCE_KEYS "")
function(dravelt_source key url help)
  set(DRAVELT_${key}_URL "${url}" CACHE STRING "${help}")
  set(DRAVELT_${key}_DEFAULT_URL "${url}" PARENT_SCOPE)
  set(DRAVELT_SOURCE_KEYS ${DRAVELT_SOURCE_KEYS} ${key} PARENT_SCOPE)
endfunction()

dravelt_source(FEED_1 "https://www.fxstreet.com/rss/news" "First news feed: forex news")
dravelt_source(FEED_2 "https://www.ecb.europa.eu/rss/press.html"
               "Second news feed: the European Central Bank's press releases")
dravelt_source(FEED_3 "https://www.federalreserve.gov/feeds/press_all.xml"
               "Third news feed: the Federal Reserve's press releases")
dravelt_source(FEED_4 "https://www.bankofengland.co.uk/rss/news"
               "Fourth news feed: the Bank of England's news")
dravelt_source(CALENDAR "https://nfs.faireconomy.media/ff_calendar_thisweek.xml"
               "Economic Calendar: the weekly calendar export")
dravelt_source(INDICATORS "https://nfs.faireconomy.media/ff_calendar_thisweek.xml"
               "Economic indicators: the weekly calendar export")
dravelt_source(RATES "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-hist-90d.xml"
               "Load Rates: the euro reference rates of the last 90 days")
dravelt_source(PAGE_DAILYFX "https://www.tradingview.com/chart/?symbol=FX:EURUSD"
               "EUR/USD button of the Chart tab: a EUR/USD chart")
dravelt_source(PAGE_DUKASCOPY
               "https://freeserv.dukascopy.com/2.0/?path=chart/index&showUI=true&presentationType=candle&instrument=EUR/USD&period=5&offerSide=BID&timezone=0&live=true&lang=en"
               "DukasCopy button: the broker's free chart of EUR/USD")
dravelt_source(PAGE_INDEX "https://www.investing.com/indices/major-indices"
               "Index button: the world's major stock indices")
dravelt_source(PAGE_FOREXFACTORY "https://www.forexfactory.com/"
               "ForexFactory button: the site's home page")
dravelt_source(PAGE_LATEST_NEWS "https://www.fxstreet.com/news" "Latest News button: forex news")
dravelt_source(PAGE_LIVE_RATES "https://www.investing.com/currencies/live-currency-cross-rates"
               "Live Rates button: live currency cross rates")

set(DRAVELT_MAKER_NAME "Dravelt team" CACHE STRING "The maker's name in the About row")
set(DRAVELT_MAKER_EMAIL "info@dravelt.cz" CACHE STRING "The maker's e-mail address in the About row")
set(DRAVELT_HOME_PAGE "https://www.dravelt.cz" CACHE STRING
    "The project's home page, named by the package's metainfo with its screenshots")

# Builds that name a site's host alone (DRAVELT_<SITE>_HOST, as before whole addresses) keep
# getting it: each source that the site served, still at its default, goes to http://HOST
# with the default's path and query.
# Each entry: the site, the host it had by default then, and its sources. A build folder
# configured in those days still holds that default in its cache, though nobody chose it:
# it is dropped, or every source would go back to the sites of those days.
set(DRAVELT_HOST_SITES
    "CHART_STATION:www.dailyfx.com:FEED_1,PAGE_DAILYFX"
    "CURRENCY_NEWS:www.ft.com:FEED_2" "FUNDAMENTAL:www.fxstreet.com:FEED_3"
    "MAKER:www.dravelt.cz:FEED_4" "CALENDAR:www.fxstreet.com:CALENDAR"
    "INDICATORS:www.forex.com:INDICATORS"
    "RATES:www.forexpros.com:RATES,PAGE_INDEX,PAGE_LIVE_RATES"
    "FOREXFACTORY:www.forexfactory.com:PAGE_FOREXFACTORY"
    "LATEST_NEWS:www.fxstreet.com:PAGE_LATEST_NEWS"
    "CHART_SERVICE:freeserv.dukascopy.com:PAGE_DUKASCOPY")
foreach(key IN LISTS DRAVELT_SOURCE_KEYS)
  set(DRAVELT_${key}_BUILD_URL "${DRAVELT_${key}_URL}")
  set(DRAVELT_${key}_SETTING DRAVELT_${key}_URL)
endforeach()
foreach(entry IN LISTS DRAVELT_HOST_SITES)
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 site)
  list(GET parts 1 formerDefault)
  list(GET parts 2 keys)
  if("${DRAVELT_${site}_HOST}" STREQUAL "${formerDefault}")
    message(STATUS "DRAVELT_${site}_HOST=${formerDefault} is the former default: dropped")
    unset(DRAVELT_${site}_HOST CACHE)
    unset(DRAVELT_${site}_HOST)
  endif()
  if(NOT DEFINED DRAVELT_${site}_HOST OR "${DRAVELT_${site}_HOST}" STREQUAL "")
    continue()
  endif()
  string(REPLACE "," ";" keys "${keys}")
  foreach(key IN LISTS keys)
    if("${DRAVELT_${key}_URL}" STREQUAL "${DRAVELT_${key}_DEFAULT_URL}")
      string(REGEX REPLACE "^[a-z]+://[^/?#]*" "http://${DRAVELT_${site}_HOST}"
             DRAVELT_${key}_BUILD_URL "${DRAVELT_${key}_DEFAULT_URL}")
      set(DRAVELT_${key}_SETTING DRAVELT_${site}_HOST)
    endif()
  endforeach()
endforeach()

# A build whose sources are on this machine (the demo build, against the sample site) is not
# one to install for users: its program would find no data anywhere else.
set(DRAVELT_LOOPBACK_SOURCES "")
foreach(key IN LISTS DRAVELT_SOURCE_KEYS)
  if(DRAVELT_${key}_BUILD_URL MATCHES "^[a-z]+://(127\\.|localhost(:|/|$)|\\[::1\\])")
    list(APPEND DRAVELT_LOOPBACK_SOURCES ${DRAVELT_${key}_SETTING})
  endif()
endforeach()
if(DRAVELT_LOOPBACK_SOURCES)
  list(REMOVE_DUPLICATES DRAVELT_LOOPBACK_SOURCES)
  list(JOIN DRAVELT_LOOPBACK_SOURCES ", " loopback)
  install(CODE "message(FATAL_ERROR \"This build's sources are on this machine (${loopback}): \
it is the demo build or one like it, not one to install. Install the build of 'make build' \
(cmake --install build), or set the sources to the real sites.\")")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in
               ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
