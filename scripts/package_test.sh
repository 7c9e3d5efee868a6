#!/usr/bin/env bash
# The Debian package as a user gets it, made by CPack from a built tree: its control data and
# files, the desktop entry and AppStream data through their validators, `hourwell --version`, the
# installed program started on a virtual X display until its window shows (and every library it
# loads declared), and an install and purge by dpkg in a throwaway root that leaves the user's data
# folder as it was. Run by ctest (packaging/deb); needs the packages of scripts/packages.txt.
# Usage: package_test.sh BUILD_DIR VERSION COMMIT
set -euo pipefail
export PATH="$PATH:/usr/sbin:/sbin"  # dpkg looks for ldconfig there, even for a user

if [ "${1:-}" = "--inside-x" ]; then
    # Second half, on the X display xvfb-run made: start the installed program in a fresh home
    # and wait for its window. Usage: --inside-x ROOT HOME CLASS DEPENDS_FILE
    root=$2
    home=$3
    want_class=$4
    depends=$5
    export HOME=$home XDG_RUNTIME_DIR=$home/run QT_QPA_PLATFORM=xcb
    unset XDG_DATA_HOME XDG_CONFIG_HOME WAYLAND_DISPLAY
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    "$root/usr/bin/hourwell" >"$home/hourwell.log" 2>&1 &
    pid=$!
    stop() {
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    }
    trap stop EXIT
    # The top-level window titled Hourwell with a class (Qt's helper windows have none), mapped.
    line=
    for _ in $(seq 1 120); do
        line=$(xwininfo -root -children 2>/dev/null | grep -F '"Hourwell": ("' | head -n 1 || true)
        id=$(awk '{ print $1 }' <<<"$line")
        if [[ "$id" =~ ^0x[0-9a-f]+$ ]] && timeout 5 xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then
            break
        fi
        line=
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.5
    done
    if [ -z "$line" ]; then
        echo "FAIL: no window titled Hourwell was shown; the program said:"
        cat "$home/hourwell.log"
        exit 1
    fi
    class=$(sed -n 's/.*"Hourwell": ("[^"]*" "\([^"]*\)").*/\1/p' <<<"$line")
    [ "$class" = "$want_class" ] || { echo "FAIL: window class '$class', desktop entry's StartupWMClass '$want_class'"; exit 1; }
    echo "ok: window $id shown, class $class"
    sleep 1  # the views load their images after the first frame

    # Every library the running program has loaded must come with the package's dependencies:
    # a QML module or plug-in that only this machine happens to have would fail elsewhere.
    # libXcursor (with libXrender) is opened by Qt's X11 plug-in when present, and done without
    # otherwise: no dependency of Qt's, nor of ours.
    mapfile -t libs < <(awk '$6 ~ /\.so/ { print $6 }' "/proc/$pid/maps" | sort -u | grep -v "^$root/" |
                        grep -v -e '/libXcursor\.so' -e '/libXrender\.so')
    # dpkg knows some files by their path before /usr was merged (/lib/...).
    dpkg -S "${libs[@]}" "${libs[@]#/usr}" 2>/dev/null | sed 's/:[^ ]*: / /; s/: / /' >"$home/owners" || true
    owners=()
    for lib in "${libs[@]}"; do
        owner=$(awk -v a="$lib" -v b="${lib#/usr}" '$2 == a || $2 == b { print $1; exit }' "$home/owners")
        [ -n "$owner" ] || { echo "FAIL: $lib belongs to no Debian package"; exit 1; }
        owners+=("$owner")
    done
    mapfile -t closure < <(apt-cache depends --recurse --installed --no-recommends --no-suggests \
        --no-conflicts --no-breaks --no-replaces --no-enhances $(cat "$depends") 2>/dev/null |
        sed -n -e 's/^ *|\{0,1\}\(Pre\)\{0,1\}Depends: <\{0,1\}\([^:>]*\).*/\2/p' -e 's/^\([a-z0-9][^ :]*\).*/\1/p' | sort -u)
    missing=$(comm -23 <(printf '%s\n' "${owners[@]}" | sort -u) <(printf '%s\n' "${closure[@]}"))
    if [ -n "$missing" ]; then
        echo "FAIL: the program loads libraries of packages the .deb does not depend on:"
        echo "$missing"
        exit 1
    fi
    echo "ok: the ${#libs[@]} libraries it loaded come from its dependencies"

    exit 0  # stop() ends the program
fi

build=$1
version=$2
commit=$3
top=$(cd "$(dirname "$0")/.." && pwd)
app_id=app.hourwell.Hourwell

fail() {
    echo "FAIL: $*"
    exit 1
}

for tool in cpack:cmake dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev desktop-file-validate:desktop-file-utils \
            appstreamcli:appstream xvfb-run:xvfb xwininfo:x11-utils apt-get:apt; do
    command -v "${tool%%:*}" >/dev/null || fail "${tool%%:*} is missing (Debian package ${tool#*:}; scripts/setup.sh installs it)"
done
[ -x "$build/host/hourwell" ] || fail "$build/host/hourwell is not built"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Build the package from the tree as built.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; fail "cpack"; }
arch=$(dpkg --print-architecture)
deb=$tmp/out/hourwell_${version}_${arch}.deb
[ -f "$deb" ] || { ls "$tmp/out"; fail "no hourwell_${version}_${arch}.deb"; }
echo "ok: built $(basename "$deb") ($(( $(stat -c %s "$deb") / 1024 )) KiB)"

# Control data: name, version, dependencies; and no maintainer scripts, so installing, upgrading
# or removing runs nothing of ours (nothing that could touch a user's data).
[ "$(dpkg-deb -f "$deb" Package)" = hourwell ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version), want $version"
depends=$(dpkg-deb -f "$deb" Depends)
for want in libqt6quick6 libsqlite3-0 qml6-module-qtquick-controls; do
    grep -qE "(^|, )$want( |,|$)" <<<"$depends" || fail "Depends lacks $want: $depends"
done
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')
[ "$control" = "control md5sums " ] || fail "the control archive holds more than control and md5sums: $control"
echo "ok: control data; no maintainer scripts"

# apt would install it here with nothing else: every dependency is a real package, already
# satisfied by what the set-up script installed.
apt-get -s install "$deb" >"$tmp/apt.log" 2>&1 || { cat "$tmp/apt.log"; fail "apt-get cannot install the package"; }
others=$(grep '^Inst ' "$tmp/apt.log" | grep -v '^Inst hourwell ' || true)
[ -z "$others" ] || fail "apt would also install: $others"
echo "ok: apt resolves its dependencies"

# The files, unpacked as dpkg would put them.
root=$tmp/root
dpkg -x "$deb" "$root"
outside=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v -e '^\./$' -e '^\./usr/' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
[ -x "$root/usr/bin/hourwell" ] || fail "no /usr/bin/hourwell"
desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
for f in "$desktop" "$metainfo" "$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
         "$root/usr/share/doc/hourwell/copyright"; do
    [ -f "$f" ] || fail "missing ${f#"$root"}"
done
for side in 16 24 32 48 64 128 256; do
    png=$root/usr/share/icons/hicolor/${side}x${side}/apps/$app_id.png
    [ -f "$png" ] || fail "missing ${png#"$root"}"
    # PNG width and height: big-endian at bytes 16 and 20.
    read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
    [ "$w $h" = "$side $side" ] || fail "${png#"$root"} is ${w}x${h}"
done
echo "ok: files"

desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
grep -q "^Exec=hourwell$" "$desktop" || fail "the desktop entry does not start hourwell"
grep -q "^Icon=$app_id$" "$desktop" || fail "the desktop entry's icon is not $app_id"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream release is not $version"
echo "ok: validators"

# --version needs no display.
got=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/hourwell" --version)
[ "$got" = "Hourwell $version (commit $commit)" ] || fail "--version said '$got'"
if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$top" cat-file -e "$commit^{commit}" 2>/dev/null || fail "--version names commit $commit, which is not in this repository"
fi
echo "ok: $got"

# The command line comes with it, answers without a display and works on a data folder of its own.
[ -x "$root/usr/bin/hourwell-cli" ] || fail "the package has no hourwell-cli"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/hourwell-cli" --help | grep -q "invoice show" ||
    fail "hourwell-cli --help does not list its verbs"
got=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/hourwell-cli" --data-dir "$tmp/cli-data" status)
case "$got" in "Not running."*) ;; *) fail "hourwell-cli status said '$got'" ;; esac
echo "ok: hourwell-cli"

# The installed program starts and shows its window.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
dpkg-deb -f "$deb" Depends | sed 's/([^)]*)//g; s/|/,/g' | tr ',' '\n' | awk 'NF { print $1 }' >"$tmp/depends"
home=$tmp/home
mkdir -p "$home"
xvfb-run -a -s "-screen 0 1600x1000x24" "$0" --inside-x "$root" "$home" "$wm_class" "$tmp/depends" ||
    fail "the installed program, on the virtual display (above)"
data=$home/.local/share/Hourwell
[ -f "$data/hourwell.db" ] || fail "no data file in $data after the run"

# Installed and purged by dpkg (in a throwaway root of its own), the package leaves the user's
# data folder exactly as it was.
droot=$tmp/dpkg-root
mkdir -p "$droot/var/lib/dpkg/info" "$droot/var/lib/dpkg/updates" "$droot/var/lib/dpkg/triggers" "$droot/home/user/.local/share"
touch "$droot/var/lib/dpkg/status"
cp -a "$data" "$droot/home/user/.local/share/Hourwell"
echo "a file of the user's" >"$droot/home/user/.local/share/Hourwell/notes.txt"
before=$(cd "$droot/home" && find . -type f -exec sha256sum {} + | sort)
dpkg_in_root=(dpkg --root="$droot" --log=/dev/null --force-not-root --force-depends)
"${dpkg_in_root[@]}" -i "$deb" >"$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log"; fail "dpkg -i"; }
[ -x "$droot/usr/bin/hourwell" ] || fail "dpkg -i installed no /usr/bin/hourwell"
"${dpkg_in_root[@]}" --purge hourwell >>"$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log"; fail "dpkg --purge"; }
[ ! -e "$droot/usr/bin/hourwell" ] || fail "dpkg --purge left /usr/bin/hourwell"
after=$(cd "$droot/home" && find . -type f -exec sha256sum {} + | sort)
[ "$before" = "$after" ] || fail "removing the package changed the data folder"
echo "ok: install and purge leave the data folder alone"
echo "package test passed"
