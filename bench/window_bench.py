#!/usr/bin/env python3
"""The cost of having Hourwell open, against a bare Qt Quick window, in one run.

Both programs run on their own Xvfb display with the same environment and a session bus as on a
desktop, on a data folder holding the ten-year store with a timer running. The reference draws
with Qt's default, OpenGL, which on Xvfb is Mesa's software rasteriser; Hourwell sees that
rasteriser and draws with Qt Quick's software renderer instead. --backend software puts both on
the software renderer, --backend opengl both on OpenGL (a renderer named in Qt's variables
overrides Hourwell's choice).

  cpu:     CPU time of each process (all its threads) over --seconds with the timer running,
           after a warm-up that covers the start-up backup; both run at the same time, so load
           from elsewhere on the machine falls on both;
  rss:     resident memory after the warm-up;
  start:   start to the first frame on screen, median of --starts runs of each, interleaved.

Usage: bench/window_bench.py [--build build] [--seconds 60] [--starts 11] [--backend software|opengl]
Needs the window_bench and window_reference targets built with -DHOURWELL_BENCH=ON.
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK  # utime + stime, every thread


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def start_xvfb():
    read, write = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                            pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read)
    return proc, ":" + number.decode().strip()


def launch(exe, mode, env, display, quit_at_first_frame=False):
    if isinstance(exe, dict):
        exe = exe[mode]
    env = dict(env, DISPLAY=display, HW_LAUNCH_NS=str(time.time_ns()))
    if quit_at_first_frame:
        env["HW_QUIT_AT_FIRST_FRAME"] = "1"
    args = [exe] if mode == "reference" else [exe, mode]
    return subprocess.Popen(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)


def first_frame_ms(proc):
    out, _ = proc.communicate(timeout=60)
    for line in out.splitlines():
        if line.startswith("first-frame-ms "):
            return float(line.split()[1])
    raise RuntimeError(f"no first frame reported (exit code {proc.returncode})")


def stop(proc):
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=20)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def main():
    # A desktop session has a session bus; without one, Qt's D-Bus would start dbus-launch
    # (a fork of the whole process) in the middle of Hourwell's start, which no user pays.
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS") and shutil.which("dbus-run-session"):
        os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable] + sys.argv)
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--build", default=os.path.join(top, "build"))
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--warmup", type=float, default=10)
    parser.add_argument("--starts", type=int, default=11)
    parser.add_argument("--backend", default="", choices=["", "software", "opengl"],
                        help="the renderer of both (default: each program's own choice)")
    parser.add_argument("--exe", help="the window_bench program (default: in --build)")
    parser.add_argument("--prepare-exe", help="the window_bench program that makes the store (default: --exe)")
    parser.add_argument("--hourwell-exe", help="the window_bench program whose Hourwell is measured (default: --exe)")
    args = parser.parse_args()
    exe = args.exe or os.path.join(args.build, "bench", "window_bench")

    with tempfile.TemporaryDirectory(prefix="hw-window-bench-") as tmp:
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "QSG_", "DISPLAY", "WAYLAND"))}
        env.update(HOME=tmp, XDG_DATA_HOME=os.path.join(tmp, "data"), XDG_CONFIG_HOME=os.path.join(tmp, "config"),
                   XDG_CACHE_HOME=os.path.join(tmp, "cache"), XDG_RUNTIME_DIR=tmp, QT_QPA_PLATFORM="xcb",
                   LC_ALL="C.UTF-8")
        if args.backend == "software":
            env["QT_QUICK_BACKEND"] = "software"
        elif args.backend == "opengl":
            env["QSG_RHI_BACKEND"] = "opengl"
        subprocess.run([args.prepare_exe or exe, "prepare"], env=env, check=True, stdout=subprocess.DEVNULL)
        exe = {"hourwell": args.hourwell_exe or exe,
               "reference": os.path.join(os.path.dirname(os.path.abspath(exe)), "window_reference")}

        servers = [start_xvfb(), start_xvfb()]
        try:
            # CPU and memory: both at once, each on its own display.
            procs = {"hourwell": launch(exe, "hourwell", env, servers[0][1]),
                     "reference": launch(exe, "reference", env, servers[1][1])}
            time.sleep(args.warmup)
            for name, p in procs.items():
                if p.poll() is not None:
                    raise RuntimeError(f"{name} ended early (exit code {p.returncode})")
            rss = {name: rss_mb(p.pid) for name, p in procs.items()}
            before = {name: cpu_seconds(p.pid) for name, p in procs.items()}
            x_before = [cpu_seconds(s.pid) for s, _ in servers]
            time.sleep(args.seconds)
            cpu = {name: cpu_seconds(p.pid) - before[name] for name, p in procs.items()}
            x_cpu = [cpu_seconds(s.pid) - b for (s, _), b in zip(servers, x_before)]
            for p in procs.values():
                stop(p)

            # Start to first frame, the two interleaved.
            starts = {"hourwell": [], "reference": []}
            for _ in range(args.starts):
                for name in starts:
                    starts[name].append(first_frame_ms(launch(exe, name, env, servers[0][1], True)))
        finally:
            for s, _ in servers:
                s.terminate()
                s.wait()

    med = {name: statistics.median(v) for name, v in starts.items()}
    print(f"{'figure':<38}{'Hourwell':>12}{'reference':>12}{'ratio':>8}")
    print(f"{'CPU over %g s, timer running (s)' % args.seconds:<38}{cpu['hourwell']:>12.2f}{cpu['reference']:>12.2f}"
          f"{cpu['hourwell'] / max(cpu['reference'], 1e-9):>8.2f}")
    print(f"{'  its X server (s)':<38}{x_cpu[0]:>12.2f}{x_cpu[1]:>12.2f}")
    print(f"{'resident memory after start (MB)':<38}{rss['hourwell']:>12.0f}{rss['reference']:>12.0f}"
          f"{rss['hourwell'] / rss['reference']:>8.2f}")
    print(f"{'start to first frame, median (ms)':<38}{med['hourwell']:>12.1f}{med['reference']:>12.1f}"
          f"{med['hourwell'] / med['reference']:>8.2f}")
    print("  starts (ms): Hourwell " + " ".join(f"{v:.0f}" for v in starts["hourwell"]))
    print("               reference " + " ".join(f"{v:.0f}" for v in starts["reference"]))


if __name__ == "__main__":
    sys.exit(main())
