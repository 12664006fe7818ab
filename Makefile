# Two entry points for a fresh Debian 12 machine:
#   make play   installs what is missing, builds the game alone, starts it
#   make test   installs what is missing, builds everything, runs every test
BUILD ?= build
PACKAGES := cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev \
            libsdl2-mixer-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
SUDO := $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Fuzzing: clang with its libFuzzer runtime (libclang-rt-dev on Debian 12), a build folder of its own.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_PACKAGES := clang libclang-rt-dev
FUZZ_TARGETS := $(patsubst fuzz/%_fuzz.cpp,%,$(wildcard fuzz/*_fuzz.cpp))

# The installed game's check: a temporary prefix, the desktop files validated, one headless run.
CHECK_PACKAGES := desktop-file-utils appstream
APP_ID := org.tessellon.Tessellon

.PHONY: play test setup configure build bench bench-windowed fuzz fuzz-build install-check clean

play: configure
	cmake --build $(BUILD) --target tessellon
	$(BUILD)/tessellon $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$$(nproc)

configure: setup
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD)

# Installs those of the packages in $(1) that are missing.
define install_missing
	@missing=$$(for p in $(1); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) apt-get update && $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi
endef

setup:
	$(call install_missing,$(PACKAGES))

# The windowed benchmarks measure a real window: without a display they run under a virtual one
# (Xvfb, tall enough for a 1080 x 1920 window), and never on SDL's dummy driver.
BENCH_PACKAGES := xvfb xauth
define on_a_display
if [ -n "$$DISPLAY" ]; then env -u SDL_VIDEODRIVER $(1); \
else env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1280x2160x24" $(1); fi
endef

bench: build
	$(call install_missing,$(BENCH_PACKAGES))
	for b in $(BUILD)/*_bench; do $(call on_a_display,$$b) || exit 1; done

# The windowed cases alone, briefly (CI); it fails unless all four measured a real window.
bench-windowed: build
	$(call install_missing,$(BENCH_PACKAGES))
	{ $(call on_a_display,$(BUILD)/frame_bench --benchmark_filter=Windowed --benchmark_min_time=0.2); \
	  $(call on_a_display,$(BUILD)/startup_bench --benchmark_filter=Windowed); } | tee $(BUILD)/bench-windowed.txt
	[ "$$(grep -c '^BM_.*Windowed.* width=' $(BUILD)/bench-windowed.txt)" -eq 4 ]

# Each target starts from its seeds in fuzz/corpus/<target> (read only) and keeps what it finds
# new in $(FUZZ_BUILD)/corpus/<target>; a crash stops the run and leaves its input in
# $(FUZZ_BUILD)/crashes.
fuzz: fuzz-build
	mkdir -p $(FUZZ_BUILD)/crashes
	for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t && \
	  $(FUZZ_BUILD)/fuzz/$${t}_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/crashes/$$t- $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done

fuzz-build: setup
	$(call install_missing,$(FUZZ_PACKAGES))
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTESSELLON_FUZZ=ON -DTESSELLON_BENCH=OFF
	cmake --build $(FUZZ_BUILD) --target fuzzers

install-check: configure
	$(call install_missing,$(CHECK_PACKAGES))
	cmake --build $(BUILD) --target tessellon
	prefix=$$(mktemp -d) && data=$$(mktemp -d) && \
	cmake --install $(BUILD) --prefix $$prefix && \
	desktop-file-validate $$prefix/share/applications/$(APP_ID).desktop && \
	appstreamcli validate --no-net $$prefix/share/metainfo/$(APP_ID).metainfo.xml && \
	test -f $$prefix/share/man/man6/tessellon.6 && test -f $$prefix/share/icons/hicolor/scalable/apps/tessellon.svg && \
	(cd / && $$prefix/bin/tessellon --version && \
	 $$prefix/bin/tessellon --headless --data-dir $$data --frames 30 --screenshot $$data/shot.png) && \
	test -s $$data/shot.png && ! grep -q '^\[error\]' $$data/tessellon.log && rm -rf $$prefix $$data

clean:
	rm -rf $(BUILD)
