BUILD    ?= build
JOBS     ?= $(shell nproc)
# The diary `make run` works on: outside the build folder, so `make clean` keeps it.
DATABASE ?= data/dagrol.mdb

.PHONY: all deps configure build program run demo test test-san bench fuzz install clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The program alone (with its help pages and empty database), without the tests.
program: configure
	cmake --build $(BUILD) -j $(JOBS) --target dagrol

run: program
	bash scripts/run.sh $(BUILD)/bin/dagrol $(DATABASE) $(ARGS)

demo: program
	@bash scripts/run.sh $(BUILD)/bin/dagrol $(DATABASE) --voorbeeldweek; rc=$$?; \
	  if [ $$rc -eq 1 ]; then \
	    echo "Not in the diary yet: start 'make run' once and answer its question,"; \
	    echo "then 'make demo' again."; \
	  fi; exit $$rc

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS); rc=$$?; \
	  if [ -z "$$DAGROL_TEST_PG" ]; then \
	    echo "DAGROL_TEST_PG is not set: the tests ran on SQLite only, the PostgreSQL cases were skipped."; \
	  fi; exit $$rc

# The same suite built with AddressSanitizer and UndefinedBehaviorSanitizer, in its own folder.
test-san:
	$(MAKE) test BUILD=build-san CMAKE_ARGS=-DDAGROL_SANITIZE=ON

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -f $$b ] && [ -x $$b ] || continue; $$b || exit 1; done

# The fuzz targets (fuzz/), built with clang, libFuzzer and the sanitizers in their own folder;
# each runs FUZZ_SECONDS (a short smoke run by default; FUZZ_SECONDS=600 for a long one).
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 10
fuzz:
	@bash scripts/install-deps.sh --fuzz
	@[ -f $(FUZZ_BUILD)/CMakeCache.txt ] || CC=clang-14 CXX=clang++-14 cmake -S fuzz -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

PREFIX ?= /usr/local
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
