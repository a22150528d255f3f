#!/usr/bin/env python3
"""Desktop figures of the real program under Xvfb, each as a ratio against the least Qt itself costs
for the same visible work, run interleaved beside it (A B A B ...), with medians:

  startup  time from the start of the process to its first painted pixel, read from the X server
           (bench/first_pixel), against a main window with a File and a Help menu that paints a page
           of text once (bench/floor_first_screen.cpp);
  tick     CPU of all the program's threads and of the X server per 4 s tick of a round without
           clicks, against a window that erases seven numbers and draws seven new ones every 4 s,
           repainting only those cells (bench/floor_tick.cpp);
  rss      resident memory after an idle wait, against the first screen's floor.

  desktop.py BUILD FIGURE [--screen WxH] [--pairs N] [--reps N] [--ticks N] [--idle S] [--goal G]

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

TICK_SECONDS = 4.0
TICK_GOAL = 1.15  # both tick figures, as ratios to the floor
RSS_GOAL_MIB = 1.5  # resident memory above the first screen's floor


class Xvfb:
    """An X server on a display number it picks itself (-displayfd). It does not reset when its last
    client goes (-noreset): a program started during a reset could not connect."""

    def __init__(self, screen, work):
        read, write = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{screen}x24", "-br", "-noreset", "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "xvfb.log"), "w"))
        os.close(write)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise SystemExit("Xvfb did not start")
        self.display = ":" + number
        end = time.monotonic() + 60
        while subprocess.run(["xdpyinfo", "-display", self.display], stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL).returncode != 0:
            if time.monotonic() > end:
                raise SystemExit(f"Xvfb on {self.display} does not answer")
            time.sleep(0.05)

    def stop(self):
        self.proc.terminate()
        self.proc.wait()


def cpu_ns(pid):
    """CPU time of all threads of a process so far, in nanoseconds (the scheduler's own count)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total


def rss_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def wait_for_window(pid, env, deadline=60.0, name="the program"):
    """Waits until the process has a visible window (xdotool), generously on a busy machine."""
    end = time.monotonic() + deadline
    while time.monotonic() < end:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "."],
                               env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if found.stdout.strip():
            return found.stdout.split()[0]
        time.sleep(0.05)
    raise SystemExit(f"no window of {name} (process {pid}, status {os.waitpid(pid, os.WNOHANG)}) "
                     f"within {deadline:.0f} s")


def stop(proc):
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(timeout=30)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def line(name, value, anchor, unit, ratio, goal, sense="<="):
    met = ratio <= goal if sense == "<=" else ratio >= goal
    print(f"{name:44s} {value:8.2f} {unit:3s} anchor {anchor:8.2f} {unit:3s} ratio {ratio:5.2f}  "
          f"(goal {sense} {goal}: {'met' if met else 'MISSED'})")
    return met


def startup(args, programs, env, screen):
    w, h = (int(v) for v in screen.split("x"))
    probe = [os.path.join(args.build, "bench", "first_pixel"), str(w - 10), str(h - 10)]
    ratios = []
    for rep in range(args.reps):
        times = {k: [] for k in programs}
        for _ in range(args.pairs):
            for name, cmd in programs.items():
                out = subprocess.run(probe + cmd, env=env, stdout=subprocess.PIPE, text=True, check=True)
                times[name].append(float(out.stdout))
        med = {k: statistics.median(v) for k, v in times.items()}
        print(f"  repetition {rep + 1}: quorby {med['quorby']:.1f} ms, floor {med['floor']:.1f} ms")
        ratios.append(med["quorby"] / med["floor"])
    r = statistics.median(ratios)
    ok = r <= args.goal
    print(f"{'start-up to first pixel, against its floor':44s} ratios "
          f"{', '.join(f'{x:.2f}' for x in ratios)}  median {r:.2f}  "
          f"(goal <= {args.goal}: {'met' if ok else 'MISSED'})")
    return ok


def run_ticks(cmd, env, xserver, keys):
    """CPU of the program and of the X server per tick over args.ticks ticks, the window placed halfway
    between two ticks so that it holds exactly that many."""
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = wait_for_window(proc.pid, env, name=cmd[0])
        time.sleep(1.0)  # the start-up's own work is not a tick's
        for key in keys:
            subprocess.run(["xdotool", "key", "--window", window, key], env=env, check=True)
        time.sleep(TICK_SECONDS / 2)
        c0, x0 = cpu_ns(proc.pid), cpu_ns(xserver)
        time.sleep(TICK_SECONDS * TICKS)
        c1, x1 = cpu_ns(proc.pid), cpu_ns(xserver)
        return (c1 - c0) / TICKS / 1e6, (x1 - x0) / TICKS / 1e6
    finally:
        stop(proc)


def tick(args, game, anchor, env, xserver):
    rows = {"quorby": [], "anchor": []}
    for _ in range(args.pairs):
        rows["quorby"].append(run_ticks(game, env, xserver, ["space"]))
        rows["anchor"].append(run_ticks(anchor, env, xserver, []))
    g_cpu = statistics.median(r[0] for r in rows["quorby"])
    a_cpu = statistics.median(r[0] for r in rows["anchor"])
    g_x = statistics.median(r[1] for r in rows["quorby"])
    a_x = statistics.median(r[1] for r in rows["anchor"])
    ok = line("CPU per tick, all threads, against its floor", g_cpu, a_cpu, "ms", g_cpu / a_cpu, TICK_GOAL)
    ok &= line("X server CPU per tick, against its floor", g_x, a_x, "ms", g_x / a_x, TICK_GOAL)
    return ok


def rss(args, programs, env):
    vals = {k: [] for k in programs}
    for _ in range(args.pairs):
        for name, cmd in programs.items():
            proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                wait_for_window(proc.pid, env)
                time.sleep(args.idle)
                vals[name].append(rss_mib(proc.pid))
            finally:
                stop(proc)
    med = {k: statistics.median(v) for k, v in vals.items()}
    print(f"  resident after {args.idle:.0f} s idle: quorby {med['quorby']:.1f} MiB, floor {med['floor']:.1f} MiB")
    diff = med["quorby"] - med["floor"]
    met = diff <= RSS_GOAL_MIB
    print(f"{'RSS after idle, above its floor':44s} {diff:8.2f} MiB  (goal <= {RSS_GOAL_MIB} MiB: "
          f"{'met' if met else 'MISSED'})")
    return met


def main():
    global TICKS
    p = argparse.ArgumentParser()
    p.add_argument("build")
    p.add_argument("figure", choices=["startup", "tick", "rss"])
    p.add_argument("--screen", default="1280x1024")
    p.add_argument("--pairs", type=int, default=30)
    p.add_argument("--reps", type=int, default=3)
    p.add_argument("--ticks", type=int, default=10)
    p.add_argument("--idle", type=float, default=10.0)
    p.add_argument("--goal", type=float, default=1.10)
    p.add_argument("--game", help="the game's program (default: BUILD/app/quorby)")
    args = p.parse_args()
    TICKS = args.ticks
    game = [args.game or os.path.join(args.build, "app", "quorby")]
    tick_floor = [os.path.join(args.build, "bench", "bench_floor_tick")]
    screen_floor = [os.path.join(args.build, "bench", "bench_floor_first_screen")]
    work = tempfile.mkdtemp()
    xvfb = Xvfb(args.screen, work)
    env = dict(os.environ)
    for var in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QUORBY_EXIT_AFTER_FIRST_PAINT"):
        env.pop(var, None)
    env.update(DISPLAY=xvfb.display, XDG_CONFIG_HOME=os.path.join(work, "config"),
               HOME=os.path.join(work, "home"), XDG_RUNTIME_DIR=os.path.join(work, "run"), QUORBY_MUTE="1",
               DBUS_SESSION_BUS_ADDRESS="disabled:")  # no desktop's bus and no autolaunched one
    for d in ("config", "home", "run"):
        os.makedirs(os.path.join(work, d), mode=0o700)
    try:
        if args.figure == "startup":
            ok = startup(args, {"quorby": game, "floor": screen_floor}, env, args.screen)
        elif args.figure == "tick":
            ok = tick(args, game, tick_floor, env, xvfb.proc.pid)
        else:
            ok = rss(args, {"quorby": game, "floor": screen_floor}, env)
    finally:
        xvfb.stop()
        shutil.rmtree(work, ignore_errors=True)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
