# Veloria: `make play` to play, `make test` to run the tests. Both install what they need.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: play test demo sweep level-sweep balance bench fuzz soak deps configure build clean

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: configure
	@cmake --build $(BUILD) -j $(JOBS) --target veloria
	$(BUILD)/app/veloria $(ARGS)

test: build
	cd $(BUILD) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS) --timeout 600

demo: configure
	@cmake --build $(BUILD) -j $(JOBS) --target veloria
	$(BUILD)/app/veloria battle --level Level3 --autoplay --seed 1 --max-seconds 600 \
	  --screenshot-every 20 --screenshot-dir $(BUILD)/demo --report $(BUILD)/demo/report.json

# Balance sweep: SEEDS battles of LEVEL with commanders on both sides, each report and the tally.
SEEDS ?= 16
LEVEL ?= Level3
sweep: configure
	@cmake --build $(BUILD) -j $(JOBS) --target veloria
	@scripts/battle-sweep.sh $(BUILD)/app/veloria $(SEEDS) $(LEVEL)

# The balance table: every campaign level on Normal, Hard and Insane, 20 seeds each, played by
# the player's bot, six battles at a time on cores 2-8 (BALANCE_JOBS, BALANCE_CORES change that,
# or BALANCE_ARGS="--jobs N --cores A-B"); printed and written to docs/balance.md with the date and commit.
balance: configure
	@cmake --build $(BUILD) -j $(JOBS) --target veloria
	@scripts/balance.py $(BUILD)/app/veloria $(BALANCE_ARGS)

# Every campaign level, seeds 1-10, headless with the autoplay: the table of who won each battle.
level-sweep: configure
	@cmake --build $(BUILD) -j $(JOBS) --target veloria
	@scripts/level-sweep.sh $(BUILD)/app/veloria 1 10

# Every benchmark, then one table of each figure beside its goal.
bench: build
	@rm -f $(BUILD)/bench/figures.txt
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; \
	  VELORIA_BENCH_FIGURES=$(abspath $(BUILD))/bench/figures.txt SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy $$b; done
	@echo; echo "== figures and goals"; cat $(BUILD)/bench/figures.txt

# Fuzzing: a clang build in build-fuzz/ and every target FUZZ_SECONDS each, FUZZ_JOBS at once
# (FUZZ_RUNS=N: N runs each instead). See docs/HARDENING.md.
FUZZ_SECONDS ?= 300
FUZZ_JOBS ?= 4
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVELORIA_FUZZ=ON -DVELORIA_TESTS=OFF -DVELORIA_BENCH=OFF > /dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_programs
	@scripts/fuzz.sh build-fuzz/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

# The soak: SOAK_MINUTES of battles, nights and store round trips in the sanitizer build
# (build-asan/). See docs/HARDENING.md.
SOAK_MINUTES ?= 60
soak: deps
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
	  -DVELORIA_SANITIZE=ON -DVELORIA_BENCH=OFF > /dev/null
	@cmake --build build-asan -j $(JOBS) --target veloria-soak
	@scripts/soak.sh build-asan/soak/veloria-soak $(SOAK_MINUTES)

clean:
	rm -rf $(BUILD)
