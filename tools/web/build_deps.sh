#!/usr/bin/env bash
# Builds the libraries of the browser game once, static, with emscripten, from Debian's own source
# packages: zlib, libpng, freetype, SDL2, SDL2_ttf, SDL2_image (PNG only), SDL2_mixer (WAV only).
# Usage: tools/web/build_deps.sh DEPS_FOLDER   (sources in DEPS/src, builds in DEPS/build, DEPS/prefix)
# A library already installed in the prefix (its stamp file) is not built again.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
deps=$(mkdir -p "$1" && cd "$1" && pwd)
src=$deps/src build=$deps/build prefix=$deps/prefix
mkdir -p "$src" "$build" "$prefix"
jobs=$(nproc)
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export CFLAGS="-O2" CXXFLAGS="-O2"

# Unpacks Debian's source package $1 (its patches applied) and prints its folder.
unpack() {
    local package=$1 dsc
    dsc=$(ls "$src"/"$package"_*.dsc 2>/dev/null | head -1 || true)
    if [ -z "$dsc" ]; then
        (cd "$src" && apt-get source --download-only "$package" >&2)
        dsc=$(ls "$src"/"$package"_*.dsc | head -1)
    fi
    local folder=$build/$package
    if [ ! -d "$folder" ]; then
        dpkg-source --no-check -x "$dsc" "$folder" >&2
    fi
    echo "$folder"
}

done_already() { [ -f "$prefix/.built-$1" ]; }
mark_done() { touch "$prefix/.built-$1"; }

# The emscripten toolchain looks for libraries in its own sysroot only; the prefix is added to it.
cmake_lib() {
    local folder=$1
    shift
    emcmake cmake -S "$folder" -B "$folder/out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF "$@" >"$folder/configure.log"
    cmake --build "$folder/out" -j"$jobs" >"$folder/build.log"
    cmake --install "$folder/out" >>"$folder/build.log"
}

zlib_args=(-DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include")

if ! done_already zlib; then
    echo "web: zlib"
    folder=$(unpack zlib)
    # zlib's CMake wants a file its Debian source lacks; its own configure does it.
    (cd "$folder" && emconfigure ./configure --static --prefix="$prefix" >configure.log &&
        emmake make -j"$jobs" libz.a >build.log && emmake make install >>build.log)
    mark_done zlib
fi

if ! done_already libpng; then
    echo "web: libpng"
    cmake_lib "$(unpack libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DPNG_HARDWARE_OPTIMIZATIONS=OFF "${zlib_args[@]}"
    mark_done libpng
fi

if ! done_already freetype; then
    echo "web: freetype"
    # Against the zlib above: freetype's bundled copy would clash with it at link time.
    cmake_lib "$(unpack freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON "${zlib_args[@]}"
    mark_done freetype
fi

if ! done_already sdl2; then
    echo "web: SDL2"
    folder=$(unpack libsdl2)
    # Its configure runs some 300 checks, slowly under emscripten; their committed results
    # (sdl2-config.cache, made by this configure) give the same SDL_config.h in seconds.
    cp "$here/sdl2-config.cache" "$folder/config.cache" 2>/dev/null || true
    (cd "$folder" && emconfigure ./configure -C --host=wasm32-unknown-emscripten --prefix="$prefix" \
        --disable-shared --enable-static --disable-pthreads --disable-assembly \
        --disable-cpuinfo >configure.log &&
        emmake make -j"$jobs" >build.log && emmake make install >>build.log)
    [ -f "$here/sdl2-config.cache" ] || cp "$folder/config.cache" "$here/sdl2-config.cache"
    mark_done sdl2
fi

sdl_args=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")

if ! done_already sdl2_ttf; then
    echo "web: SDL2_ttf"
    cmake_lib "$(unpack libsdl2-ttf)" "${sdl_args[@]}" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF \
        -DSDL2TTF_SAMPLES=OFF -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
        -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
    mark_done sdl2_ttf
fi

if ! done_already sdl2_image; then
    echo "web: SDL2_image"
    cmake_lib "$(unpack libsdl2-image)" "${sdl_args[@]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_AVIF=OFF \
        -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
        -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
        -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
        -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" "${zlib_args[@]}"
    mark_done sdl2_image
fi

if ! done_already sdl2_mixer; then
    echo "web: SDL2_mixer"
    cmake_lib "$(unpack libsdl2-mixer)" "${sdl_args[@]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
        -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF \
        -DSDL2MIXER_VORBIS=OFF
    mark_done sdl2_mixer
fi
echo "web: libraries ready in $prefix"
