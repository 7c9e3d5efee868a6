#!/usr/bin/env bash
# Compiles the Windows host sources and resources with MinGW-w64: every host/win32/*.cpp as an
# object file (warnings are errors) and hourwell.rc with windres. Exits 77 without the compiler.
set -euo pipefail
src=$1
out=$2
cxx=$(command -v x86_64-w64-mingw32-g++-posix || command -v x86_64-w64-mingw32-g++ || true)
windres=$(command -v x86_64-w64-mingw32-windres || true)
if [ -z "$cxx" ] || [ -z "$windres" ]; then
    echo "MinGW-w64 (g++-mingw-w64-x86-64) is not installed: skipped"
    exit 77
fi
mkdir -p "$out"
for f in "$src"/*.cpp; do
    echo "compiling $(basename "$f")"
    "$cxx" -std=c++20 -Wall -Wextra -Werror -DUNICODE -D_UNICODE -c "$f" -o "$out/$(basename "$f" .cpp).o"
done
echo "compiling hourwell.rc"
"$windres" -I "$src" "$src/hourwell.rc" -O coff -o "$out/hourwell_rc.o"
echo "MinGW-w64 compile ok"
