#!/usr/bin/env bash
# Tries the Linux presence sources of the built program in a throwaway X server and session bus.
# A timer runs; the screensaver reports a lock for 65 s (with mouse moves, so only the lock
# counts), then no input comes for 70 s (the X11 idle counter). Each stretch must end in the away
# notification, which dbus-monitor records. Needs build/host/hourwell; takes about three minutes.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
exe=$top/build/host/hourwell
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME=$tmp XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config TZ=${TZ:-Europe/London}

inner=$tmp/inner.sh
cat >"$inner" <<'INNER'
set -euo pipefail
exe=$1
db=$XDG_DATA_HOME/Hourwell/hourwell.db
dbus-monitor --session "interface='org.freedesktop.Notifications',member='Notify'" >"$HOME/monitor.log" 2>&1 &
monitor=$!
# A first run creates the store; then a client, a project and a timer started five minutes ago.
"$exe" >/dev/null 2>&1 &
first=$!
for _ in $(seq 60); do [ -f "$db" ] && break; sleep 1; done
sleep 2
kill "$first"
wait "$first" 2>/dev/null || true
now=$(($(date +%s) * 1000))
sqlite3 "$db" "INSERT INTO clients (name, currency) VALUES ('Acme', 'GBP');
  INSERT INTO projects (client_id, name) VALUES (1, 'Web');
  INSERT INTO entries (project_id, task, start_ms) VALUES (1, 'Layout', $((now - 300000)));
  INSERT OR REPLACE INTO settings (key, value) VALUES ('onboarded', '1'), ('away_minutes', '1');"
move() {  # one mouse move through XTest, which resets the X11 idle counter
    python3 -c "
import ctypes
x = ctypes.CDLL('libX11.so.6'); t = ctypes.CDLL('libXtst.so.6')
x.XOpenDisplay.restype = ctypes.c_void_p
d = ctypes.c_void_p(x.XOpenDisplay(None))
t.XTestFakeMotionEvent(d, -1, $1, $1, 0); x.XFlush(d); x.XCloseDisplay(d)"
}
lock() {
    dbus-send --session --type=signal /org/freedesktop/ScreenSaver org.freedesktop.ScreenSaver.ActiveChanged "boolean:$1"
}
# One run per source: a second stretch would wait behind the first, unanswered question.
"$exe" >"$HOME/lock.log" 2>&1 &
program=$!
sleep 5
lock true
for i in 1 2 3 4; do sleep 16; move $((i * 10)); done
lock false
sleep 3
kill "$program"
wait "$program" 2>/dev/null || true
echo "lock: done" >&2

move 100
"$exe" >"$HOME/idle.log" 2>&1 &
program=$!
sleep 75
move 200
sleep 8
kill "$program" "$monitor" 2>/dev/null || true
wait 2>/dev/null || true
echo "idle: done" >&2
INNER
dbus-run-session -- xvfb-run -a -s "-screen 0 1280x900x24" bash "$inner" "$exe"
echo "--- notifications sent:"
grep -o 'string "You were away[^"]*"' "$tmp/monitor.log" || echo "(none)"
