#!/usr/bin/env bash
# Draws host/win32/hourwell.ico (the executable's, the Start menu's and the installer's icon) from
# the app icon packaging/app.hourwell.Hourwell.svg at the seven sizes Windows picks from. Run it
# after changing the SVG and commit the result: the Windows build only reads the .ico.
# Needs the Debian packages librsvg2-bin and icoutils.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
images=()
for side in 16 24 32 48 64 128 256; do
    rsvg-convert -w "$side" -h "$side" -o "$tmp/$side.png" "$top/packaging/app.hourwell.Hourwell.svg"
    images+=("$tmp/$side.png")
done
# Bitmaps with alpha up to 64 pixels; the two large images stay PNG, which Windows reads.
icotool -c -o "$top/host/win32/hourwell.ico" "${images[@]:0:5}" --raw="$tmp/128.png" --raw="$tmp/256.png"
echo "wrote host/win32/hourwell.ico"
