#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh" -DHOURWELL_TESTS=ON
cd "$top/build"
ctest --output-on-failure -j"$(nproc)"
