#!/usr/bin/env bash
# Runs one Windows program (a test) under Wine as the Windows runner would: in the private prefix
# $HW_WINEPREFIX, whose user has a name with non-ASCII letters and a space; Windows' zone is
# London's, and the Windows process sees no TZ (Windows' C runtime reads no zone names from it).
# CMake's cross-compiling emulator: ctest calls it with the program and its arguments.
set -euo pipefail
: "${HW_WINEPREFIX:?}"
export WINEPREFIX=$HW_WINEPREFIX WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="winemenubuilder.exe=d"
export USER=${HW_WINE_USER:-Jürgen 日本} TZ=Europe/London
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
program=$(windows_path "$(readlink -f "$1")")
shift
# cmd removes TZ from the Windows environment; Wine has taken London's zone from it already. Each
# word is its own argument: Wine quotes those with spaces, as cmd expects.
exec wine cmd /d /c set "TZ=&&" "$program" "$@"
