#!/usr/bin/env bash
# Renders every destination offscreen to PNG files in shots/ (light and dark, 1280x820 and
# 420x820), for a person to look at. Builds into build/ like scripts/build.sh.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" --target hw_shots
mkdir -p "$top/shots"
"$top/build/scripts/shots/hw_shots" "$top/shots"
