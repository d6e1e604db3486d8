# Hosts of the web endpoints and the maker of the About row: build settings,
# turned into one generated header (BuildSettings.h). Set them with -D at configure time.

set(DRAVELT_CHART_STATION_HOST "www.dailyfx.com" CACHE STRING
    "Forex news site: first news feed and the Dailyfx chart station")
set(DRAVELT_CURRENCY_NEWS_HOST "www.ft.com" CACHE STRING
    "Financial news site: the currencies news feed")
set(DRAVELT_FUNDAMENTAL_HOST "www.fxstreet.com" CACHE STRING
    "Forex portal: the fundamental-analysis news feed")
set(DRAVELT_MAKER_HOST "www.dravelt.cz" CACHE STRING
    "The maker's own web space: the economic-events feed")
set(DRAVELT_CALENDAR_HOST "www.fxstreet.com" CACHE STRING
    "Forex site: the economic-calendar page")
set(DRAVELT_INDICATORS_HOST "www.forex.com" CACHE STRING
    "Forex broker: the economic-indicators feed")
set(DRAVELT_RATES_HOST "www.forexpros.com" CACHE STRING
    "Rates site: the rate history and the Index and Live Rates pages")
set(DRAVELT_FOREXFACTORY_HOST "www.forexfactory.com" CACHE STRING
    "Forex news and calendar site: the ForexFactory page")
set(DRAVELT_LATEST_NEWS_HOST "www.fxstreet.com" CACHE STRING
    "Forex news site: the Latest News page")
set(DRAVELT_CHART_SERVICE_HOST "freeserv.dukascopy.com" CACHE STRING
    "Free chart service of a forex broker: the DukasCopy page")
set(DRAVELT_MAKER_NAME "Dravelt team" CACHE STRING "The maker's name in the About row")
set(DRAVELT_MAKER_EMAIL "info@dravelt.cz" CACHE STRING "The maker's e-mail address in the About row")

# A build whose sites are on this machine (the demo build, against the sample site) is not
# one to install for users: its program would find no data anywhere else.
set(DRAVELT_LOOPBACK_HOSTS "")
foreach(site CHART_STATION CURRENCY_NEWS FUNDAMENTAL MAKER CALENDAR INDICATORS RATES
             FOREXFACTORY LATEST_NEWS CHART_SERVICE)
  if(DRAVELT_${site}_HOST MATCHES "^(127\\.|localhost(:|$)|\\[::1\\])")
    list(APPEND DRAVELT_LOOPBACK_HOSTS DRAVELT_${site}_HOST)
  endif()
endforeach()
if(DRAVELT_LOOPBACK_HOSTS)
  list(JOIN DRAVELT_LOOPBACK_HOSTS ", " loopback)
  install(CODE "message(FATAL_ERROR \"This build's hosts are on this machine (${loopback}): \
it is the demo build or one like it, not one to install. Install the build of 'make build' \
(cmake --install build), or set the hosts to the real sites.\")")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in
               ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
