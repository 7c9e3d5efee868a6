#!/usr/bin/env bash
# Installs every Debian package Hourwell needs to build, test and run (or those of another list,
# given as the argument: the Windows check's). Does nothing when all are already installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# The first word of each line; a second ("run") only marks what the Debian package depends on.
mapfile -t wanted < <(awk '!/^#/ && NF { print $1 }' "${1:-$here/packages.txt}")
missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
