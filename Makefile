# Two entry points for a fresh Debian 12 machine:
#   make play   installs what is missing, builds, starts the game
#   make test   installs what is missing, builds, runs every test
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

.PHONY: play test setup build bench fuzz fuzz-build clean

play: build
	./$(BUILD)/tessellon $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$$(nproc)

build: setup
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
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

bench: build
	for b in $(BUILD)/*_bench; do $$b; done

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

clean:
	rm -rf $(BUILD)
