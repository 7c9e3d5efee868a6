#!/usr/bin/env bash
# Renders every screen offscreen to PNG files under shots/ (light and dark, 1280x820 and 420x820),
# for a person to look at: shots/all/ has every destination on a small sample store (hw_shots);
# the other folders, one per feature, have each screen in its states, from the view tests'
# `screenshots` functions. Builds into build/ like scripts/build.sh.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/shots}
views=(test_track_views test_client_views test_invoice_views test_invoice_actions_views test_settings_views
       test_import test_presence_views test_einvoice_views)
export HW_FIXED_DATA_FOLDER=1  # Settings shows the same data folder in every picture
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOURWELL_TESTS=ON >/dev/null
cmake --build "$top/build" --target hw_shots "${views[@]}"
mkdir -p "$out/all"
"$top/build/scripts/shots/hw_shots" "$out/all"
export TZ=Europe/London QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 QT_QUICK_CONTROLS_STYLE=Basic
t="$top/build/tests"
HW_TRACK_SHOTS="$out/track" "$t/test_track_views" screenshots >/dev/null
HW_CLIENT_SHOTS="$out/clients" "$t/test_client_views" screenshots >/dev/null
HW_INVOICE_SHOTS="$out/invoices" "$t/test_invoice_views" screenshots editorScreenshots >/dev/null
HW_INVOICE_ACTION_SHOTS="$out/invoice-actions" "$t/test_invoice_actions_views" screenshots >/dev/null
HW_SETTINGS_SHOTS="$out/settings" "$t/test_settings_views" screenshots >/dev/null
HW_IMPORT_SHOTS="$out/import" "$t/test_import" screen >/dev/null
HW_PRESENCE_SHOTS="$out/presence" "$t/test_presence_views" screenshots >/dev/null
HW_EINVOICE_SHOTS="$out/einvoice" "$t/test_einvoice_views" screenshots >/dev/null
echo "$(find "$out" -name '*.png' | wc -l) pictures in $out"
