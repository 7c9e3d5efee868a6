#!/usr/bin/env bash
# Builds the layers without the window (core, store, documents, services, the view-models) and
# their tests with MinGW-w64 against the libraries of scripts/windows_deps.sh, and runs each Qt
# Test executable under Wine (scripts/windows/wine_run.sh), one ctest line per executable.
# Leaves out what scripts/windows/tests_left_out.txt names. Exits 77 (skipped) when Wine, MinGW or
# the libraries are not on this machine. Extra arguments go to ctest (-R test_backup, -V, ...).
#   HW_MINGW_CACHE    the libraries' cache (default ~/.cache/hourwell-mingw)
#   HW_WINDOWS_BUILD  the build folder (default build-windows/ in the tree)
#   HW_JOBS           parallel compile jobs and tests (default: the cores, at most 6)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
root=${HW_MINGW_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/hourwell-mingw}
build=${HW_WINDOWS_BUILD:-$top/build-windows}
jobs=${HW_JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}

for tool in wine x86_64-w64-mingw32-g++-posix cmake ninja; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (scripts/setup_windows.sh)"
        exit 77
    fi
done
prefix=$(readlink -f "$root/current" 2>/dev/null || true)
if [ -z "$prefix" ] || [ ! -f "$prefix/.complete" ]; then
    echo "skipped: no Windows libraries in $root (scripts/windows_deps.sh builds them)"
    exit 77
fi
export HW_MINGW_PREFIX=$prefix
# pkg-config answers for Windows' libraries only (not with the build machine's X11, say).
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
t0=$SECONDS

cmake -G Ninja -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$here/windows/mingw-toolchain.cmake" \
    -DCMAKE_PREFIX_PATH="$prefix" -DHOURWELL_WINDOW=OFF -DHOURWELL_TESTS=ON \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$here/windows/wine_run.sh" >/dev/null
cmake --build "$build" -j"$jobs"
echo "built in $(( SECONDS - t0 )) s"

# The private Wine prefix, made once per build folder.
export HW_WINEPREFIX=$build/wine
export HW_WINE_USER=${HW_WINE_USER:-Jürgen 日本}
if [ ! -f "$HW_WINEPREFIX/system.reg" ]; then
    WINEPREFIX=$HW_WINEPREFIX WINEDEBUG=-all USER=$HW_WINE_USER TZ=Europe/London \
        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" wineboot -i >/dev/null 2>&1
fi
# Wine finds the DLLs on its PATH: the libraries' and the MinGW runtime's (libstdc++, winpthread).
gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
winepath=""
for d in "$prefix/bin" "$gcc_dir" /usr/x86_64-w64-mingw32/lib; do
    winepath+="${winepath:+;}Z:${d//\//\\}"
done
export WINEPATH=$winepath
export QT_PLUGIN_PATH="Z:${prefix//\//\\}\\plugins" QML_IMPORT_PATH="Z:${prefix//\//\\}\\qml"
# Qt Quick draws with its software renderer: Wine has no Direct3D without a display.
export QT_QUICK_BACKEND=software

left_out=$(awk '!/^#/ && NF' "$here/windows/tests_left_out.txt" | paste -sd'|')
t1=$SECONDS
status=0
(cd "$build" && ctest -j"$jobs" --output-on-failure --timeout 600 -E "$left_out" "$@") || status=$?
echo "tests under Wine in $(( SECONDS - t1 )) s; $(( SECONDS - t0 )) s in all"
# Wine's server for the prefix stays a few seconds after the last program; end it with the run.
WINEPREFIX=$HW_WINEPREFIX wineserver -k 2>/dev/null || true
exit $status
