#!/usr/bin/env python3
"""Windows figures of quorby.exe under Wine in Xvfb, each as a ratio against the bare Win32 anchor
(bench/win32/bare_win32.cpp) run interleaved beside it (A B A B ...), with medians:

  tick     CPU per 4 s tick of a round without clicks, of the program's own process, of the wineserver
           and of the X server, against the anchor erasing and drawing seven numbers every 4 s;
  startup  time from the start of the process to its first painted pixel, read from the X server
           (bench/first_pixel of the native build), against the anchor painting one page of text.

  wine.py WINDOWS_BUILD NATIVE_BUILD FIGURE [--screen WxH] [--pairs N] [--ticks N] [--goal G]

Both programs run as a player gets them, without their debugging symbols (stripped copies), in one Wine
prefix of the run's own, with one wineserver kept for the whole run.
Prints one line per figure with its goal and "met" or "MISSED"; ends with status 1 when one is missed.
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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Xvfb, cpu_ns  # noqa: E402

TICK_SECONDS = 4.0


def prefix_processes(prefix, name):
    """Pids of the processes of this Wine prefix whose command line holds the name."""
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                cmdline = f.read()
            with open(f"/proc/{pid}/environ", "rb") as f:
                environ = f.read().split(b"\0")
        except (FileNotFoundError, ProcessLookupError, PermissionError):
            continue
        if name.encode() in cmdline and f"WINEPREFIX={prefix}".encode() in environ:
            found.append(int(pid))
    return found


def wait_for(condition, what, deadline=120.0):
    end = time.monotonic() + deadline
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise SystemExit(f"{what} within {deadline:.0f} s: not seen")


def end_program(proc, prefix, exe):
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(timeout=30)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    for pid in prefix_processes(prefix, exe):  # a process Wine started beside the loader
        os.kill(pid, signal.SIGKILL)
    wait_for(lambda: not prefix_processes(prefix, exe), f"the end of {exe}")


def run_ticks(cmd, exe, title, env, prefix, servers, keys, ticks):
    """CPU per tick of the program, of the wineserver and of the X server, the window placed halfway
    between two ticks so that it holds exactly that many."""
    proc = subprocess.Popen(["wine"] + cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_for(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title], env=env,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout.strip(),
                 f"a window of {exe}")
        pid = wait_for(lambda: prefix_processes(prefix, exe), f"the process of {exe}")[0]
        time.sleep(1.0)  # the start-up's own work is not a tick's
        for key in keys:
            subprocess.run(["xdotool", "key", key], env=env, check=True)
        time.sleep(TICK_SECONDS / 2)
        before = [cpu_ns(pid)] + [cpu_ns(s) for s in servers]
        time.sleep(TICK_SECONDS * ticks)
        after = [cpu_ns(pid)] + [cpu_ns(s) for s in servers]
        return [(a - b) / ticks / 1e6 for a, b in zip(after, before)]
    finally:
        end_program(proc, prefix, exe)


def line(name, value, anchor, unit, goal):
    ratio = value / anchor
    text = f"{name:44s} {value:8.2f} {unit:3s} anchor {anchor:8.2f} {unit:3s} ratio {ratio:5.2f}"
    if goal is None:
        print(f"{text}  (no goal)")
        return True
    met = ratio <= goal
    print(f"{text}  (goal <= {goal}: {'met' if met else 'MISSED'})")
    return met


def tick(args, game, anchor, env, prefix, servers):
    rows = {"quorby": [], "anchor": []}
    for _ in range(args.pairs):
        rows["quorby"].append(run_ticks(game, "quorby.exe", "^Quorby", env, prefix, servers, ["space"],
                                        args.ticks))
        rows["anchor"].append(run_ticks(anchor, "bench_bare_win32.exe", "^Anchor", env, prefix, servers, [],
                                        args.ticks))
    med = {k: [statistics.median(r[i] for r in v) for i in range(3)] for k, v in rows.items()}
    ok = line("CPU per tick, the program's own process", med["quorby"][0], med["anchor"][0], "ms", args.goal)
    line("wineserver CPU per tick", med["quorby"][1], med["anchor"][1], "ms", None)
    line("X server CPU per tick", med["quorby"][2], med["anchor"][2], "ms", None)
    return ok


def startup(args, native, game, anchor, env, prefix):
    w, h = (int(v) for v in args.screen.split("x"))
    probe = [os.path.join(native, "bench", "first_pixel"), str(w - 10), str(h - 10), "wine"]
    times = {"quorby": [], "anchor": []}
    for _ in range(args.pairs):
        for name, cmd, exe in (("quorby", game, "quorby.exe"), ("anchor", anchor, "bench_bare_win32.exe")):
            out = subprocess.run(probe + cmd, env=env, stdout=subprocess.PIPE, text=True, check=True)
            times[name].append(float(out.stdout))
            for pid in prefix_processes(prefix, exe):
                os.kill(pid, signal.SIGKILL)
            wait_for(lambda: not prefix_processes(prefix, exe), f"the end of {exe}")
    med = {k: statistics.median(v) for k, v in times.items()}
    return line("start-up to first pixel", med["quorby"], med["anchor"], "ms", args.goal)


def strip(exe, work):
    copy = os.path.join(work, os.path.basename(exe))
    subprocess.run(["x86_64-w64-mingw32-strip", "-o", copy, exe], check=True)
    return copy


def main():
    p = argparse.ArgumentParser()
    p.add_argument("windows_build")
    p.add_argument("native_build")
    p.add_argument("figure", choices=["tick", "startup"])
    p.add_argument("--screen", default="1280x1024")
    p.add_argument("--pairs", type=int, default=3)
    p.add_argument("--ticks", type=int, default=10)
    p.add_argument("--goal", type=float, default=1.25)
    args = p.parse_args()
    work = tempfile.mkdtemp()
    game = [strip(os.path.join(args.windows_build, "app", "quorby.exe"), work)]
    bare = strip(os.path.join(args.windows_build, "bench", "win32", "bench_bare_win32.exe"), work)
    xvfb = Xvfb(args.screen, work)
    prefix = os.path.join(work, "wine")
    env = dict(os.environ, DISPLAY=xvfb.display, WINEPREFIX=prefix, WINEDEBUG="-all", QUORBY_MUTE="1",
               QUORBY_TEST_TIME="1000000")
    os.makedirs(prefix)
    try:
        subprocess.run(["wineserver", "-p"], env=env, check=True)
        subprocess.run(["wineboot", "-i"], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        servers = [wait_for(lambda: prefix_processes(prefix, "wineserver"), "the wineserver")[0], xvfb.proc.pid]
        if args.figure == "tick":
            ok = tick(args, game, [bare, "--tick"], env, prefix, servers)
        else:
            ok = startup(args, args.native_build, game, [bare, "--page"], env, prefix)
    finally:
        subprocess.run(["wineserver", "-k"], env=env)
        xvfb.stop()
        shutil.rmtree(work, ignore_errors=True)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
