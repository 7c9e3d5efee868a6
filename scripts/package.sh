#!/usr/bin/env bash
# Sets up, builds the program into build/ and makes the Debian package build/hourwell_<version>_<arch>.deb
# from it (CPack, packaging/CMakeLists.txt).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
HW_TARGET=hourwell "$top/scripts/build.sh"
cd "$top/build"
cpack -G DEB >cpack.log || { cat cpack.log; exit 1; }
sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' cpack.log
