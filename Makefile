# Two entry points for a fresh Debian 12 machine:
#   make play   installs what is missing, builds, starts the game
#   make test   installs what is missing, builds, runs every test
BUILD ?= build
PACKAGES := cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev \
            libsdl2-mixer-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
SUDO := $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: play test setup build bench clean

play: build
	./$(BUILD)/tessellon $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$$(nproc)

build: setup
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD)

setup:
	@missing=$$(for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) apt-get update && $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi

bench: build
	for b in $(BUILD)/*_bench; do $$b; done

clean:
	rm -rf $(BUILD)
