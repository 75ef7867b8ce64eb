BUILD    ?= build
JOBS     ?= $(shell nproc)
# The diary `make run` works on: outside the build folder, so `make clean` keeps it.
DATABASE ?= data/dagrol.mdb

.PHONY: all deps configure build run demo test bench install clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	bash scripts/run.sh $(BUILD)/bin/dagrol $(DATABASE) $(ARGS)

demo: build
	bash scripts/run.sh $(BUILD)/bin/dagrol $(DATABASE) --voorbeeldweek

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS); rc=$$?; \
	  if [ -z "$$DAGROL_TEST_PG" ]; then \
	    echo "DAGROL_TEST_PG is not set: the tests ran on SQLite only, the PostgreSQL cases were skipped."; \
	  fi; exit $$rc

bench: build
	@for b in $(BUILD)/bench/bench_*; do $$b || exit 1; done

PREFIX ?= /usr/local
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD)
