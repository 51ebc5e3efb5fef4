#!/usr/bin/env bash
# Builds the renderer's libraries for WebAssembly (zlib, libpng, pixman, FreeType, HarfBuzz, cairo with only its
# image surface and FreeType fonts) from Debian's source packages with emcc, into PREFIX (default
# build-web/deps/prefix). Skips the work when PREFIX holds a result made by the same script and patches.
#
#   tools/web/build_deps.sh [PREFIX]
#
# The sources come through `apt-get source` with a private apt configuration (deb-src lines derived from the
# system's own Debian sources), so nothing under /etc changes. Needs emscripten, dpkg-dev and make.
set -euo pipefail
shopt -s nullglob

HERE="$(cd "$(dirname "$0")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
PREFIX="$(realpath -m "${1:-$ROOT/build-web/deps/prefix}")"
WORK="$(dirname "$PREFIX")/work"
JOBS="${JOBS:-$(nproc)}"
PACKAGES=(zlib libpng1.6 pixman freetype harfbuzz cairo)

# The stamp: what made the cached result. Any change to this script or its patches rebuilds.
STAMP_TEXT="$(cat "$0" "$HERE"/patches/*.patch /dev/null | sha256sum | cut -d' ' -f1) emcc $(emcc -dumpversion 2>/dev/null)"
if [ -f "$PREFIX/.stamp" ] && [ "$(cat "$PREFIX/.stamp")" = "$STAMP_TEXT" ]; then
    echo "web deps: up to date in $PREFIX"
    exit 0
fi

log() { echo "web deps: $*"; }
# The build folders go too: one copied from another checkout names that checkout's paths.
rm -rf "$PREFIX" "$WORK/src" "$WORK/freetype-build"
mkdir -p "$PREFIX"/{include,lib/pkgconfig} "$WORK"/{src,apt/lists/partial,apt/cache/archives/partial,apt/parts}

# --- Sources ------------------------------------------------------------------------------------------------
# deb-src entries for this system's Debian release (the same mirrors; third-party lists are left out).
CODENAME="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
python3 - "$CODENAME" > "$WORK/apt/sources.list" <<'EOF'
import glob, re, sys
code = sys.argv[1]
# The release itself only: its sources are on every mirror (security and update suites' sources are not
# always), and the result does not change with point updates.
suite_ok = lambda s: s == code
lines = []
def one_line(path):
    for raw in open(path):
        parts = raw.split("#")[0].split()
        if len(parts) >= 4 and parts[0] == "deb":
            opts = [p for p in parts[1:] if p.startswith("[")]
            rest = [p for p in parts[1:] if not p.startswith("[") and not p.endswith("]")]
            if len(rest) >= 3 and suite_ok(rest[1]):
                lines.append(" ".join(["deb-src"] + opts + rest))
def deb822(path):
    for stanza in open(path).read().split("\n\n"):
        fields = {}
        for raw in stanza.splitlines():
            if ":" in raw and not raw.startswith((" ", "#")):
                key, value = raw.split(":", 1)
                fields[key.strip().lower()] = value.strip()
        if "deb" not in fields.get("types", "").split() or fields.get("enabled", "yes") == "no":
            continue
        signed = f" [signed-by={fields['signed-by']}]" if fields.get("signed-by", "").startswith("/") else ""
        for uri in fields.get("uris", "").split():
            for suite in fields.get("suites", "").split():
                if suite_ok(suite):
                    lines.append(f"deb-src{signed} {uri} {suite} {fields.get('components', 'main')}")
for path in glob.glob("/etc/apt/sources.list") + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    one_line(path)
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    deb822(path)
if not lines:
    sys.exit("no Debian sources found under /etc/apt")
print("\n".join(dict.fromkeys(lines)))
EOF
APT=(apt-get -q -o "Dir::Etc::SourceList=$WORK/apt/sources.list" -o "Dir::Etc::SourceParts=$WORK/apt/parts"
    -o "Dir::State::Lists=$WORK/apt/lists" -o "Dir::Cache=$WORK/apt/cache" -o "Debug::NoLocking=1")
if ! compgen -G "$WORK/apt/lists/*Sources" > /dev/null; then
    log "fetching the source lists"
    "${APT[@]}" update > "$WORK/apt/update.log" 2>&1 || { cat "$WORK/apt/update.log"; exit 1; }
fi
# Only the upstream tarballs are used (Debian's packaging is not needed to build these; some mirrors lack it,
# and apt-get then fails after fetching the tarball, which is fine here).
mkdir -p "$WORK/download"
declare -A SRC
for p in "${PACKAGES[@]}"; do
    if ! compgen -G "$WORK/download/${p}_*.orig.tar.*" > /dev/null; then
        log "fetching the source of $p"
        (cd "$WORK/download" && "${APT[@]}" source --download-only "$p/$CODENAME") > "$WORK/apt/source-$p.log" 2>&1 || true
    fi
    tarball="$(compgen -G "$WORK/download/${p}_*.orig.tar.*" | sort -V | tail -n 1 || true)"
    if [ -z "$tarball" ]; then
        cat "$WORK/apt/source-$p.log"
        exit 1
    fi
    mkdir -p "$WORK/src/$p"
    tar -xf "$tarball" -C "$WORK/src/$p" --strip-components=1
    SRC[$p]="$WORK/src/$p"
    log "$(basename "$tarball")"
done
for patch in "$HERE"/patches/*.patch; do
    name="$(basename "$patch")"
    package="${name%%--*}"
    patch -d "${SRC[$package]}" -p1 --forward --quiet < "$patch"
done

# --- Building -----------------------------------------------------------------------------------------------
CFLAGS_WEB="-O2 -fPIC -DNDEBUG"
# Debian installs the JavaScript modules emcc runs (acorn, terser) there, outside node's default search path.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
export PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig"
export PKG_CONFIG_PATH=""
export EM_PKG_CONFIG_PATH="$PREFIX/lib/pkgconfig"
export EM_PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig"

# Compiles the named C files of one folder into PREFIX/lib/libNAME.a.
archive() {
    local name="$1" dir="$2"; shift 2
    local objects=() f
    mkdir -p "$WORK/obj/$name"
    for f in "$@"; do
        emcc $CFLAGS_WEB "${EXTRA_CFLAGS[@]}" -c "$dir/$f" -o "$WORK/obj/$name/${f//\//_}.o" &
        objects+=("$WORK/obj/$name/${f//\//_}.o")
        while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n; done
    done
    wait
    rm -f "$PREFIX/lib/lib$name.a"
    emar rcs "$PREFIX/lib/lib$name.a" "${objects[@]}"
}
pc_file() { # name version libs cflags requires
    cat > "$PREFIX/lib/pkgconfig/$1.pc" <<EOF
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $1
Description: $1 for WebAssembly
Version: $2
Requires.private: $5
Libs: -L\${libdir} $3
Cflags: $4
EOF
}

log "zlib"
Z="${SRC[zlib]}"
EXTRA_CFLAGS=(-DHAVE_UNISTD_H -DHAVE_STDARG_H)
archive z "$Z" adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c
cp "$Z/zlib.h" "$Z/zconf.h" "$PREFIX/include/"
pc_file zlib "$(sed -n 's/#define ZLIB_VERSION "\(.*\)"/\1/p' "$Z/zlib.h")" "-lz" "-I\${includedir}" ""

log "libpng"
P="${SRC[libpng1.6]}"
cp "$P/scripts/pnglibconf.h.prebuilt" "$P/pnglibconf.h"
EXTRA_CFLAGS=(-I"$PREFIX/include" -DPNG_ARM_NEON_OPT=0 -DPNG_POWERPC_VSX_OPT=0 -DPNG_INTEL_SSE_OPT=0 -DPNG_MIPS_MSA_OPT=0)
archive png16 "$P" png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c pngrutil.c pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c
mkdir -p "$PREFIX/include/libpng16"
cp "$P/png.h" "$P/pngconf.h" "$P/pnglibconf.h" "$PREFIX/include/libpng16/"
cp "$P/png.h" "$P/pngconf.h" "$P/pnglibconf.h" "$PREFIX/include/"
PNG_VERSION="$(sed -n 's/#define PNG_LIBPNG_VER_STRING "\(.*\)"/\1/p' "$P/png.h")"
pc_file libpng16 "$PNG_VERSION" "-lpng16" "-I\${includedir}/libpng16" "zlib"
pc_file libpng "$PNG_VERSION" "-lpng16" "-I\${includedir}/libpng16" "zlib"

log "pixman"
(
    # Its SSE2 and SSSE3 paths (compositing, bilinear scaling) on WebAssembly's 128-bit SIMD: several times the
    # plain C paths where the frames of busy screens spend most of their time.
    cd "${SRC[pixman]}"
    emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$PREFIX" --enable-static --disable-shared \
        --disable-openmp --disable-loongson-mmi --disable-mmx --enable-sse2 --enable-ssse3 --disable-vmx \
        --disable-arm-simd --disable-arm-neon --disable-arm-a64-neon --disable-arm-iwmmxt --disable-mips-dspr2 \
        --disable-gcc-inline-asm --disable-timers --disable-gtk --disable-libpng \
        CFLAGS="$CFLAGS_WEB" SSE2_CFLAGS="-msimd128 -msse2" SSSE3_CFLAGS="-msimd128 -mssse3" \
        > "$WORK/pixman-configure.log" 2>&1 || { tail -n 40 "$WORK/pixman-configure.log"; exit 1; }
    grep -q "define USE_SSE2 1" config.h && grep -q "define USE_SSSE3 1" config.h \
        || { echo "pixman: its SIMD paths were not configured"; tail -n 40 "$WORK/pixman-configure.log"; exit 1; }
    emmake make -C pixman -j"$JOBS" install > "$WORK/pixman-make.log" 2>&1 || { tail -n 40 "$WORK/pixman-make.log"; exit 1; }
    cp pixman-1.pc "$PREFIX/lib/pkgconfig/"
)

log "FreeType"
# With the zlib above (FT_CONFIG_OPTION_SYSTEM_ZLIB): its own copy of zlib would clash with it at link time.
emcmake cmake -S "${SRC[freetype]}" -B "$WORK/freetype-build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_C_FLAGS="$CFLAGS_WEB -DFT_CONFIG_OPTION_SYSTEM_ZLIB -I$PREFIX/include" -DBUILD_SHARED_LIBS=OFF \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=ON \
    > "$WORK/freetype-configure.log" 2>&1 \
    || { tail -n 40 "$WORK/freetype-configure.log"; exit 1; }
cmake --build "$WORK/freetype-build" -j"$JOBS" --target install > "$WORK/freetype-make.log" 2>&1 || { tail -n 40 "$WORK/freetype-make.log"; exit 1; }

log "HarfBuzz"
# The whole library in one translation unit, with FreeType font functions and nothing else (no ICU, GLib).
H="${SRC[harfbuzz]}"
mkdir -p "$WORK/obj/harfbuzz" "$PREFIX/include/harfbuzz"
em++ -O2 -fPIC -DNDEBUG -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 -DHB_NO_MT -I"$PREFIX/include/freetype2" \
    -c "$H/src/harfbuzz.cc" -o "$WORK/obj/harfbuzz/harfbuzz.o"
rm -f "$PREFIX/lib/libharfbuzz.a"
emar rcs "$PREFIX/lib/libharfbuzz.a" "$WORK/obj/harfbuzz/harfbuzz.o"
for header in "$H"/src/hb.h "$H"/src/hb-*.h; do
    case "$(basename "$header")" in
    hb-ft.h | hb-ot.h | hb.h | hb-blob.h | hb-buffer.h | hb-common.h | hb-deprecated.h | hb-draw.h | hb-face.h | hb-font.h | \
        hb-map.h | hb-paint.h | hb-set.h | hb-shape.h | hb-shape-plan.h | hb-style.h | hb-unicode.h | hb-version.h | hb-ot-*.h | hb-aat*.h)
        case "$(basename "$header")" in *-impl.h | hb-ot-*-table.h | hb-ot-shaper*.h | hb-ot-layout-*.h | hb-ot-cff*.h | hb-ot-var-*.h | hb-ot-face-table-list.h) ;; *) cp "$header" "$PREFIX/include/harfbuzz/" ;; esac ;;
    esac
done
HB_VERSION="$(sed -n 's/^#define HB_VERSION_STRING "\(.*\)"/\1/p' "$H/src/hb-version.h")"
pc_file harfbuzz "$HB_VERSION" "-lharfbuzz" "-I\${includedir}/harfbuzz" "freetype2"

log "cairo"
(
    cd "${SRC[cairo]}"
    # cairo's config.sub predates the wasm32 target; pixman's knows it. Without threads, CAIRO_NO_MUTEX gives
    # cairo its empty locks.
    cp "${SRC[pixman]}/config.sub" "${SRC[pixman]}/config.guess" build/
    emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$PREFIX" --enable-static --disable-shared \
        --disable-xlib --disable-xlib-xrender --disable-xcb --disable-xcb-shm --disable-qt --disable-quartz \
        --disable-win32 --disable-os2 --disable-beos --disable-drm --disable-gallium --disable-gl --disable-glesv2 \
        --disable-glesv3 --disable-cogl --disable-directfb --disable-vg --disable-egl --disable-glx --disable-wgl \
        --disable-script --disable-ps --disable-pdf --disable-svg --disable-tee --disable-xml --disable-interpreter \
        --disable-gobject --disable-trace --disable-symbol-lookup --disable-valgrind --disable-full-testing \
        --disable-fc --enable-ft --enable-png --disable-pthread ax_cv_c_float_words_bigendian=no \
        CFLAGS="$CFLAGS_WEB -DCAIRO_NO_MUTEX=1" CPPFLAGS="-I$PREFIX/include" LDFLAGS="-L$PREFIX/lib" \
        > "$WORK/cairo-configure.log" 2>&1 || { tail -n 40 "$WORK/cairo-configure.log"; exit 1; }
    emmake make -C src -j"$JOBS" install > "$WORK/cairo-make.log" 2>&1 || { tail -n 40 "$WORK/cairo-make.log"; exit 1; }
)

echo "$STAMP_TEXT" > "$PREFIX/.stamp"
log "done in $PREFIX"
