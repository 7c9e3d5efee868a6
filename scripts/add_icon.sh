#!/usr/bin/env bash
# Copies a Material icon into assets/icons/ from the npm package @material-design-icons/svg and
# lists it in assets/icons/README.md. Usage: scripts/add_icon.sh <filled|outlined|round|sharp> <name>
set -euo pipefail
style=$1
name=$2
version=0.14.15
top=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
(cd "$tmp" && npm pack --silent "@material-design-icons/svg@$version" >/dev/null && tar xzf ./*.tgz)
cp "$tmp/package/$style/$name.svg" "$top/assets/icons/$name.svg"
grep -q "^| $name.svg |" "$top/assets/icons/README.md" || echo "| $name.svg | $style |" >>"$top/assets/icons/README.md"
echo "added assets/icons/$name.svg ($style); re-run cmake so the resource list picks it up"
