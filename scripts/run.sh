#!/usr/bin/env bash
# Sets up, builds and starts Hourwell. Without a display it runs on a virtual X display (Xvfb).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
HW_TARGET=hourwell "$top/scripts/build.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: running Hourwell on a virtual X display (Xvfb)."
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$top/build/host/hourwell"
fi
exec "$top/build/host/hourwell"
