#!/usr/bin/env bash
# Installs the Debian packages of the Windows check (scripts/windows/packages.txt). Does nothing when
# all are already installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/setup.sh" "$here/windows/packages.txt"
