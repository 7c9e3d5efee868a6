#!/usr/bin/env bash
# Builds the libraries Hourwell needs on Windows (Qt base, Qt Declarative, SQLite, ICU,
# zlib, libjpeg-turbo, qpdf) for x86_64-w64-mingw32 from Debian's own source packages, into a cache
# outside the tree keyed by their versions, and reuses that cache when it is there. Prints the
# cache's folder on its last line. The sources come through a private apt configuration: the
# system's is not touched.
#   HW_MINGW_CACHE   where the caches live (default ~/.cache/hourwell-mingw)
#   HW_JOBS          parallel compile jobs (default: the cores, at most 6)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
root=${HW_MINGW_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/hourwell-mingw}
jobs=${HW_JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}
# Bumped when the way the cache is built changes, so an old cache is not taken for a new one.
recipe=1
sources=(qt6-base qt6-declarative sqlite3 icu zlib libjpeg-turbo qpdf)

"$here/setup_windows.sh"

# --- the private apt configuration: Debian's deb-src entries, lists and downloads in $root/apt ---
apt_dir=$root/apt
mkdir -p "$apt_dir"/{sources.list.d,preferences.d,lists/partial,archives/partial}
# The same archive and suites the machine installs from, as source entries.
suites=$(sed -n 's/^Suites: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | tr '\n' ' ')
: > "$apt_dir/sources.list"
if [ -n "$suites" ]; then
    awk '/^Types:/ { $0 = "Types: deb-src" } { print }' /etc/apt/sources.list.d/debian.sources \
        > "$apt_dir/sources.list.d/debian.sources"
else
    printf 'deb-src http://deb.debian.org/debian bookworm main\n' > "$apt_dir/sources.list"
    printf 'deb-src http://deb.debian.org/debian bookworm-updates main\n' >> "$apt_dir/sources.list"
    printf 'deb-src http://deb.debian.org/debian-security bookworm-security main\n' >> "$apt_dir/sources.list"
fi
cat > "$apt_dir/apt.conf" <<CONF
Dir::Etc::sourcelist "$apt_dir/sources.list";
Dir::Etc::sourceparts "$apt_dir/sources.list.d";
Dir::Etc::preferencesparts "$apt_dir/preferences.d";
Dir::State "$apt_dir";
Dir::State::lists "$apt_dir/lists";
Dir::State::status "/var/lib/dpkg/status";
Dir::Cache "$apt_dir";
Dir::Cache::archives "$apt_dir/archives";
Dir::Cache::pkgcache "";
Dir::Cache::srcpkgcache "";
APT::Sandbox::User "$(id -un)";
CONF
export APT_CONFIG=$apt_dir/apt.conf
# The lists are fetched again once a day at most.
if [ -z "$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mtime -1 2>/dev/null)" ]; then
    apt-get update -qq
fi

# The newest version of each source package, with the compiler's and the host Qt's: the cache key.
versions=()
for s in "${sources[@]}"; do
    v=$(apt-cache showsrc "$s" 2>/dev/null | awk '/^Version:/ { print $2 }' | sort -V | tail -1)
    [ -n "$v" ] || { echo "no source package $s" >&2; exit 1; }
    versions+=("$s=$v")
done
gcc_v=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
qt_host=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
key_text=$(printf '%s\n' "recipe=$recipe" "mingw-g++=$gcc_v" "host-qt=$qt_host" "${versions[@]}")
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-16)
prefix=$root/$key
if [ -f "$prefix/.complete" ]; then
    ln -sfn "$prefix" "$root/current"  # what scripts/windows_test.sh builds against
    echo "$prefix"
    exit 0
fi
echo "Building the Windows libraries into $prefix:"
printf '  %s\n' "${versions[@]}"
mkdir -p "$prefix"
printf '%s\n' "$key_text" > "$prefix/versions.txt"
work=$root/work-$key
mkdir -p "$work/src" "$work/logs"
export HW_MINGW_PREFIX=$prefix
# pkg-config answers for Windows' libraries only, never with the build machine's.
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
toolchain=$here/windows/mingw-toolchain.cmake

fetch() {  # unpacks source package $1 under $work/src/$1 once
    local s=$1
    [ -d "$work/src/$s" ] && return 0
    mkdir -p "$work/dl-$s"
    (cd "$work/dl-$s" && apt-get source -qq --only-source "$s" >/dev/null 2>"$work/logs/fetch-$s.log")
    local d
    d=$(find "$work/dl-$s" -mindepth 1 -maxdepth 1 -type d | head -1)
    mv "$d" "$work/src/$s"
    rm -rf "$work/dl-$s"
}
for s in "${sources[@]}"; do fetch "$s"; done

# Each step leaves a stamp, so a build broken off goes on where it stopped.
step() {  # step NAME COMMAND...: runs COMMAND once, its output in $work/logs/NAME.log
    local name=$1 t0=$SECONDS
    shift
    [ -f "$work/$name.done" ] && return 0
    echo "  $name ..."
    # In a shell of its own, so that errexit holds inside COMMAND.
    if ! bash -e -o pipefail -c '"$@"' "$name" "$@" >"$work/logs/$name.log" 2>&1; then
        echo "$name failed; see $work/logs/$name.log" >&2
        tail -20 "$work/logs/$name.log" >&2
        return 1
    fi
    touch "$work/$name.done"
    echo "  $name done in $(( SECONDS - t0 )) s"
}
cmake_cross() {  # cmake_cross SRC BUILD ARGS...: configures a CMake project for Windows
    local src=$1 build=$2; shift 2
    cmake -G Ninja -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" "$@"
}

build_qtbase() {
    # Debian's source leaves out the Wintab headers (the tablet support of the Windows platform
    # plug-in); Wine's are the same interface.
    local wintab=$work/src/qt6-base/src/3rdparty/wintab
    mkdir -p "$wintab"
    {
        printf '#pragma once\n#include <windows.h>\n#define API WINAPI\n'
        printf '#ifdef UNICODE\n#define DECL_WINELIB_TYPE_AW(t) typedef t##W t;\n'
        printf '#else\n#define DECL_WINELIB_TYPE_AW(t) typedef t##A t;\n#endif\n'
        cat /usr/include/wine/wine/windows/wintab.h
    } > "$wintab/wintab.h"
    cp /usr/include/wine/wine/windows/pktdef.h "$wintab/"
    # Qt's own copies of zlib, libpng, libjpeg, FreeType, HarfBuzz and PCRE2, so the Qt build does
    # not wait for the other libraries; no ICU in Qt (Windows' own collation), no SQL, no D-Bus.
    cmake_cross "$work/src/qt6-base" "$work/b-qtbase" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_icu=OFF -DFEATURE_openssl=OFF \
        -DFEATURE_vulkan=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF \
        -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
        -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
    cmake --build "$work/b-qtbase" -j"$1"
    cmake --install "$work/b-qtbase"
}
build_qtdeclarative() {
    cmake -G Ninja -S "$work/src/qt6-declarative" -B "$work/b-qtdeclarative" \
        -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    cmake --build "$work/b-qtdeclarative" -j"$1"
    cmake --install "$work/b-qtdeclarative"
}
build_zlib() {
    # Debian's zlib source has no win32 folder (nor the DLL's resources): the static library.
    cmake_cross "$work/src/zlib" "$work/b-zlib"
    cmake --build "$work/b-zlib" -j"$1" --target zlibstatic
    mkdir -p "$prefix/lib" "$prefix/include"
    cp "$work/b-zlib/libzlibstatic.a" "$prefix/lib/libz.a"
    cp "$work/b-zlib/zconf.h" "$work/src/zlib/zlib.h" "$prefix/include/"
}
build_jpeg() {
    cmake_cross "$work/src/libjpeg-turbo" "$work/b-jpeg" -DWITH_SIMD=OFF -DENABLE_STATIC=OFF \
        -DWITH_TURBOJPEG=OFF
    cmake --build "$work/b-jpeg" -j"$1"
    cmake --install "$work/b-jpeg"
}
build_sqlite() {
    # The amalgamation is made on the build machine (it needs tclsh), then compiled for Windows:
    # SQLite's core, all the store uses (as vcpkg's sqlite3[core] in the Windows workflow).
    mkdir -p "$work/b-sqlite-host"
    (cd "$work/b-sqlite-host" && "$work/src/sqlite3/configure" --disable-tcl >/dev/null && make sqlite3.c)
    local b=$work/b-sqlite-host
    x86_64-w64-mingw32-gcc-posix -O2 -shared -o "$b/sqlite3.dll" "$b/sqlite3.c" \
        -DSQLITE_API='__declspec(dllexport)' -DSQLITE_THREADSAFE=1 \
        -Wl,--out-implib,"$b/libsqlite3.dll.a"
    mkdir -p "$prefix/bin" "$prefix/lib" "$prefix/include"
    cp "$b/sqlite3.dll" "$prefix/bin/"
    cp "$b/libsqlite3.dll.a" "$prefix/lib/"
    cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$prefix/include/"
}
build_icu() {
    # ICU built for Windows needs its own tools built for the build machine first.
    local src=$work/src/icu/source
    mkdir -p "$work/b-icu-host" "$work/b-icu"
    (cd "$work/b-icu-host" && "$src/configure" --disable-tests --disable-samples >/dev/null \
        && make -j"$1" >/dev/null)
    (cd "$work/b-icu" && "$src/configure" --host=x86_64-w64-mingw32 \
        --with-cross-build="$work/b-icu-host" --prefix="$prefix" --disable-tests \
        --disable-samples --disable-extras \
        CC=x86_64-w64-mingw32-gcc-posix CXX=x86_64-w64-mingw32-g++-posix \
        && make -j"$1" && make install)
}
build_qpdf() {
    # qpdf links "Advapi32" by that name; MinGW's library is libadvapi32.a, and Linux's file
    # names differ by case.
    mkdir -p "$work/qpdf-libs"
    ln -sf /usr/x86_64-w64-mingw32/lib/libadvapi32.a "$work/qpdf-libs/libAdvapi32.a"
    cmake_cross "$work/src/qpdf" "$work/b-qpdf" -DREQUIRE_CRYPTO_NATIVE=ON -DUSE_IMPLICIT_CRYPTO=OFF \
        -DBUILD_DOC=OFF -DBUILD_STATIC_LIBS=OFF -DINSTALL_EXAMPLES=OFF \
        -DCMAKE_EXE_LINKER_FLAGS="-L$work/qpdf-libs" -DCMAKE_SHARED_LINKER_FLAGS="-L$work/qpdf-libs"
    # Its build copies the DLLs its programs need, looked up on PATH: MinGW's runtime folders.
    local gcc_dir
    gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
    PATH="$prefix/bin:$gcc_dir:/usr/x86_64-w64-mingw32/lib:$PATH" cmake --build "$work/b-qpdf" -j"$1"
    cmake --install "$work/b-qpdf"
}
small_libs() {
    step zlib build_zlib 2 && step jpeg build_jpeg 2 && step sqlite build_sqlite 2 \
        && step icu build_icu 2 && step qpdf build_qpdf 2
}

export work prefix toolchain here
export -f $(declare -F | awk '{ print $3 }')
t0=$SECONDS
# Qt base and Qt Declarative, the long steps, beside the small libraries on two jobs.
qt_jobs=$(( jobs > 2 ? jobs - 2 : 1 ))
small_libs &
small_pid=$!
qt_ok=0
{ step qtbase build_qtbase "$qt_jobs" && step qtdeclarative build_qtdeclarative "$qt_jobs"; } || qt_ok=1
small_ok=0
wait "$small_pid" || small_ok=1
[ $qt_ok -eq 0 ] && [ $small_ok -eq 0 ] || exit 1
touch "$prefix/.complete"
ln -sfn "$prefix" "$root/current"
echo "Windows libraries built in $(( (SECONDS - t0) / 60 )) min; $(du -sh "$prefix" | cut -f1) kept in $prefix"
rm -rf "$work"
echo "$prefix"
