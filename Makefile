# Two entry points for a fresh Debian 12 machine:
#   make play   installs what is missing, builds the game alone, starts it
#   make test   installs what is missing, builds everything, runs every test
BUILD ?= build
PACKAGES := cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev \
            libsdl2-mixer-dev libdbus-1-dev dbus-daemon nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev \
            fonts-dejavu-core xvfb gettext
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

# The Debian package: built by Debian's tools in a copy of the tree under $(DEB_BUILD), then linted.
DEB_BUILD ?= build-deb
DEB_PACKAGES := debhelper dpkg-dev lintian
DEB_VERSION := $(shell sed -n '1s/.*(\(.*\)).*/\1/p' debian/changelog)
DEB_FILE = $(DEB_BUILD)/tessellon_$(DEB_VERSION)_$(shell dpkg --print-architecture).deb
DEB_MIRROR ?= http://deb.debian.org/debian

# The browser build: the libraries built once into $(WEB_BUILD)/deps, the page in $(WEB_BUILD)/game/page.
WEB_BUILD ?= build-web
WEB_PACKAGES := emscripten dpkg-dev vorbis-tools cmake ninja-build nlohmann-json3-dev libgtest-dev \
                fonts-dejavu-core nodejs gettext
WEB_TEST_PACKAGES := chromium
WEB_PORT ?= 8080
# emscripten's optimiser needs Debian's node modules.
WEB_ENV := NODE_PATH=/usr/share/nodejs

.PHONY: play test setup configure build bench bench-windowed fuzz fuzz-build install-check deb deb-check deb-root-check clean web web-setup web-serve web-test web-bench web-node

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
# (Xvfb, as large as a 2160 x 3840 window), and never on SDL's dummy driver.
BENCH_PACKAGES := xvfb xauth
define on_a_display
if [ -n "$$DISPLAY" ]; then env -u SDL_VIDEODRIVER $(1); \
else env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 2160x3840x24" $(1); fi
endef

bench: build
	$(call install_missing,$(BENCH_PACKAGES))
	for b in $(BUILD)/*_bench; do $(call on_a_display,$$b) || exit 1; done

# The windowed cases alone, briefly (CI); it fails unless all four measured a real window and
# every screen was drawn in a window of each size.
bench-windowed: build
	$(call install_missing,$(BENCH_PACKAGES))
	{ $(call on_a_display,$(BUILD)/frame_bench --benchmark_filter=Windowed --benchmark_min_time=0.2); \
	  $(call on_a_display,$(BUILD)/startup_bench --benchmark_filter=Windowed); \
	  $(call on_a_display,$(BUILD)/window_frame_bench --frames 10 --chains 2); } | tee $(BUILD)/bench-windowed.txt
	[ "$$(grep -c '^BM_.*Windowed.* width=' $(BUILD)/bench-windowed.txt)" -eq 4 ]
	for size in 720x1280 1080x1920 2160x3840; do \
	  grep -q "^window start $$size: frame" $(BUILD)/bench-windowed.txt && \
	  grep -q "^window game-over-shop $$size: frame" $(BUILD)/bench-windowed.txt || exit 1; \
	done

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
	for l in $$(cat po/LINGUAS); do test -f $$prefix/share/locale/$$l/LC_MESSAGES/tessellon.mo && \
	  test -f $$prefix/share/man/$$l/man6/tessellon.6 || exit 1; done && \
	(cd / && $$prefix/bin/tessellon --version && \
	 $$prefix/bin/tessellon --headless --data-dir $$data --frames 30 --screenshot $$data/shot.png) && \
	test -s $$data/shot.png && ! grep -q '^\[error\]' $$data/tessellon.log && rm -rf $$prefix $$data

# The package is built from a copy of the tree as it is (build folders and git left out), so that
# Debian's tools write nothing into the worktree; lintian then fails it on any error or warning.
deb: setup
	$(call install_missing,$(DEB_PACKAGES))
	rm -rf $(DEB_BUILD) && mkdir -p $(DEB_BUILD)/tessellon
	tar -c --exclude-vcs --exclude='./build' --exclude='./build-*' --exclude='./web' --exclude='./bench' \
	  --exclude='./fuzz' -f - . | tar -x -C $(DEB_BUILD)/tessellon -f -
	cd $(DEB_BUILD)/tessellon && dpkg-buildpackage --build=binary --no-sign
	lintian --fail-on error,warning --display-info --pedantic $(DEB_FILE)

# Installs the built package with apt (bringing what it depends on), runs the installed game headless
# once from another folder, and removes the package again. Needs root (through sudo when not root).
deb-check: deb
	data=$$(mktemp -d) && trap '$(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get purge -y tessellon; rm -rf '"$$data" EXIT && \
	$(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y $(abspath $(DEB_FILE)) && \
	cd / && /usr/games/tessellon --version && \
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy /usr/games/tessellon --headless --data-dir $$data --autoplay 1 && \
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy /usr/games/tessellon --headless --data-dir $$data --frames 30 \
	  --screenshot $$data/shot.png && \
	test -s $$data/shot.png && ! grep -q '^\[error\]' $$data/tessellon.log

# The same on a machine that has nothing but a minimal Debian 12 (debootstrap's minbase, made afresh
# in a temporary folder): apt brings what the package depends on, or the game does not start. Needs
# root; downloads about 60 MB from $(DEB_MIRROR). /proc and /dev are lent to it while it runs.
deb-root-check: deb
	$(call install_missing,debootstrap)
	root=$$(mktemp -d) && \
	trap '$(SUDO) umount '"$$root"'/proc '"$$root"'/dev 2>/dev/null; $(SUDO) rm -rf --one-file-system '"$$root" EXIT && \
	$(SUDO) debootstrap --variant=minbase bookworm $$root $(DEB_MIRROR) >/dev/null && \
	$(SUDO) mount --bind /proc $$root/proc && $(SUDO) mount --bind /dev $$root/dev && \
	cp $(DEB_FILE) $$root/tmp/tessellon.deb && \
	$(SUDO) chroot $$root sh -c 'apt-get update -q >/dev/null && \
	  DEBIAN_FRONTEND=noninteractive apt-get install -y -q /tmp/tessellon.deb >/dev/null && \
	  data=$$(mktemp -d) && cd / && /usr/games/tessellon --version && \
	  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy /usr/games/tessellon --headless --data-dir $$data --autoplay 1 && \
	  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy /usr/games/tessellon --headless --data-dir $$data --frames 30 \
	    --screenshot $$data/shot.png && test -s $$data/shot.png && ! grep -q "^\[error\]" $$data/tessellon.log'

web-setup:
	$(call install_missing,$(WEB_PACKAGES))
	tools/web/add_sources.sh

web: web-setup
	$(WEB_ENV) tools/web/build_deps.sh $(WEB_BUILD)/deps
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD)/game -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DTESSELLON_WEB_DEPS=$(abspath $(WEB_BUILD))/deps/prefix >/dev/null
	$(WEB_ENV) cmake --build $(WEB_BUILD)/game --target tessellon
	@echo "web: the page is in $(WEB_BUILD)/game/page"

web-serve: web
	node web/serve.mjs $(WEB_BUILD)/game/page $(WEB_PORT)

# The rules tests under node, then the page in a real browser (Debian's chromium, driven by
# playwright-core from npm, installed into $(WEB_BUILD)/node without a browser of its own).
web-test: web web-node
	cmake --build $(BUILD) --target tessellon
	$(WEB_ENV) cmake --build $(WEB_BUILD)/game --target web_node_tests
	cd $(WEB_BUILD)/game && ctest --output-on-failure -j$$(nproc)
	NODE_PATH=$(abspath $(WEB_BUILD))/node/node_modules TESSELLON_PAGE=$(abspath $(WEB_BUILD))/game/page \
	  TESSELLON_DESKTOP=$(abspath $(BUILD))/tessellon node --test web/tests/

# The browser and its driver for the page's tests and benchmark.
web-node: configure
	$(call install_missing,$(WEB_TEST_PACKAGES))
	@command -v npm >/dev/null || $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y npm
	[ -d $(WEB_BUILD)/node/node_modules/playwright-core ] || \
	  (mkdir -p $(WEB_BUILD)/node && cd $(WEB_BUILD)/node && \
	   PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund --silent playwright-core@1.66.1)

# The page's budgets: its download, its first frame after navigation, its idle main thread.
web-bench: web web-node
	NODE_PATH=$(abspath $(WEB_BUILD))/node/node_modules node bench/web_page_bench.cjs $(WEB_BUILD)/game/page

clean:
	rm -rf $(BUILD)
