#!/usr/bin/env bash
# Compiles the Windows host sources and resources with MinGW-w64: every host/win32/*.cpp as an
# object file (warnings are errors) and hourwell.rc with windres. Exits 77 without the compiler.
# Given Qt's header folder, the source tree and the services' moc folder, it also checks the
# Windows branches of the Qt-using sources (host/main.cpp, the desktop platform, the single-instance
# guard, the graphics adapter probe) for errors against those headers: no Windows Qt is installed
# here to link them, and the headers' export attributes differ from a Windows build's, hence
# -fsyntax-only and -Wno-attributes.
# Given the folder of the generated version header and the expected version block ("1,1,0,4"
# and "1.1.0+4"), the compiled resources are read back and must carry that version.
set -euo pipefail
src=$1
out=$2
qt=${3:-}
top=${4:-}
moc=${5:-}
generated=${6:-}
numbers=${7:-}
text=${8:-}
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
"$windres" -I "$src" ${generated:+-I "$generated"} "$src/hourwell.rc" -O coff -o "$out/hourwell_rc.o"
if [ -n "$numbers" ]; then
    # windres writes "1, 1, 0, 4": compare without the blanks after commas.
    "$windres" -i "$out/hourwell_rc.o" -O rc | sed 's/, */,/g' >"$out/hourwell_back.rc"
    for want in "FILEVERSION $numbers" "PRODUCTVERSION $numbers" "\"FileVersion\",\"$text\"" \
                "\"ProductVersion\",\"$text\""; do
        if ! grep -qF "$want" "$out/hourwell_back.rc"; then
            echo "the compiled resources lack: $want"
            exit 1
        fi
    done
fi
if [ -n "$qt" ] && [ -d "$qt/QtCore" ]; then
    includes=(-I "$top/host" -I "$top/app" -I "$moc" ${generated:+-I "$generated"})
    for m in "" QtCore QtGui QtQuick QtQml QtWidgets QtPrintSupport QtPdf QtNetwork; do
        includes+=(-I "$qt/$m")
    done
    # Private headers (the graphics adapter probe reads Qt's rendering hardware interface).
    for m in QtCore QtGui; do
        for v in "$qt/$m"/[0-9]*.[0-9]*.[0-9]*; do
            [ -d "$v" ] && includes+=(-I "$v" -I "$v/$m")
        done
    done
    for f in host/main.cpp app/services/desktop_platform.cpp app/single_instance.cpp app/store/wal_sync.cpp app/store/durable.cpp \
             app/store/file_identity.cpp app/services/graphics_adapter.cpp; do
        echo "checking $f"
        "$cxx" -std=c++20 -fsyntax-only -Wall -Wextra -Werror -Wno-attributes -DUNICODE -D_UNICODE \
            "${includes[@]}" "$top/$f"
    done
fi
echo "MinGW-w64 compile ok"
