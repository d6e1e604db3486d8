# make run: set up, build and start the program. make test: set up, build, run every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

FUZZ_SECONDS ?= 600
DEMO_PORT ?= 8642
# The demo build's sources: each key's address on the sample site (demo/SampleSite.cpp).
DEMO_SITE = http://127.0.0.1:$(DEMO_PORT)
DEMO_PATHS = FEED_1=/rss/news FEED_2=/rss/press.html FEED_3=/feeds/press_all.xml \
             FEED_4=/bank-of-england/rss/news CALENDAR=/ff_calendar_thisweek.xml \
             INDICATORS=/ff_calendar_thisweek.xml RATES=/stats/eurofxref/eurofxref-hist-90d.xml \
             PAGE_DAILYFX=/chart/ PAGE_DUKASCOPY=/2.0/ PAGE_INDEX=/indices/major-indices \
             PAGE_FOREXFACTORY=/ PAGE_LATEST_NEWS=/news \
             PAGE_LIVE_RATES=/currencies/live-currency-cross-rates
DEMO_FLAGS = $(foreach p,$(DEMO_PATHS),\
               -DDRAVELT_$(word 1,$(subst =, ,$(p)))_URL=$(DEMO_SITE)$(word 2,$(subst =, ,$(p))))

PREFIX ?= $(HOME)/.local

.PHONY: deps configure build run test check-memory install package demo-build demo docs bench fuzz clean

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/dravelt

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The XML, feed and HTML tests under valgrind's memcheck, in a debug build (so that the
# reader's assertions run too); any error fails the target.
MEMORY_TESTS = tests/xml/xml_tests tests/html/html_text_tests tests/feeds/feed_rows_tests
check-memory: deps
	cmake -S . -B build-memory -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDRAVELT_GUI=OFF \
	  -DDRAVELT_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-memory -j $(JOBS) --target $(notdir $(MEMORY_TESTS))
	for t in $(MEMORY_TESTS); do \
	  valgrind -q --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite \
	    build-memory/$$t --gtest_brief=1 || exit 1; \
	done

# The build of `make build`, installed under PREFIX; the demo build refuses to install.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of the same files, in $(BUILD).
package: build
	cd $(BUILD) && cpack

# The program built against the sample site, and the site's server.
demo-build: deps
	cmake -S . -B build-demo -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(DEMO_FLAGS)
	cmake --build build-demo -j $(JOBS) --target dravelt dravelt_webengine dravelt_rate_chart dravelt-sample-server

# The demo build with the sample site running while the program does.
demo: demo-build
	scripts/demo build-demo $(DEMO_PORT)

# Pictures of every tab with sample data for the user's guide.
docs: demo-build
	scripts/docs-screenshots build-demo $(DEMO_PORT)

# Release build; every benchmark program runs in turn.
bench: deps
	cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build build-release -j $(JOBS)
	for b in $$(find build-release/bench -maxdepth 1 -type f -executable | sort); do $$b || exit 1; done

# libFuzzer with ASan and UBSan; new inputs go to build-fuzz/corpus, the seeds stay as they are.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DDRAVELT_FUZZ=ON -DDRAVELT_GUI=OFF \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz -j $(JOBS)
	for f in $$(find build-fuzz/fuzz -maxdepth 1 -type f -executable -name 'fuzz_*' | sort); do \
	  n=$$(basename $$f); mkdir -p build-fuzz/corpus/$$n; \
	  $$f build-fuzz/corpus/$$n fuzz/corpus/$$n -max_total_time=$(FUZZ_SECONDS) || exit 1; \
	done

clean:
	rm -rf $(BUILD) build-release build-fuzz build-demo build-memory
