#!/usr/bin/env python3
"""Reads Google Benchmark JSON files and prints every figure beside its floor, with the targets."""
import json
import sys

# figure prefix -> (floor prefix, target ratio or None)
PAIRS = [
    ("Path/Tick/", "Floor/PathFill/", 0.5),
    ("Path/Click/", "Floor/PathFill/", None),
    ("Path/RepaintBoard/", "Floor/PathFill/", None),
    ("Repaint/Board/", "Floor/Fill/", 3.0),
    ("Repaint/Instructions/", "Floor/Fill/", None),
    ("Repaint/Recap20/", "Floor/Fill/", None),
    ("Event/Tick/", "Floor/Fill/", 1.0),
    ("Event/DecidedClick/", "Floor/Fill/", None),
    ("Layout/ComputeLayout", "Floor/LayoutFill", None),
    ("Deal/NewGame", "Floor/DealDraws", None),
    ("Print/Results20/Recording", "Floor/PageFill/Image1200dpi", None),
    ("Print/Results20/Image1200dpi", "Floor/PageFill/Image1200dpi", None),
]
UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def load(paths):
    runs = {}
    for path in paths:
        with open(path) as f:
            for b in json.load(f)["benchmarks"]:
                if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                    continue
                name = b.get("run_name", b["name"])
                runs[name] = b["real_time"] * UNIT_NS[b.get("time_unit", "ns")]
    return runs


def main():
    runs = load(sys.argv[1:])
    failed = False
    print(f"{'figure':44} {'median':>12} {'floor':>12} {'ratio':>7}  target")
    for prefix, floor_prefix, target in PAIRS:
        for name, ns in sorted(runs.items()):
            if not name.startswith(prefix):
                continue
            suffix = name[len(prefix):]
            floor = (runs.get(floor_prefix + suffix) or runs.get(floor_prefix + suffix.split("/")[-1])
                     or runs.get(floor_prefix))
            if floor is None:
                continue
            ratio = ns / floor
            verdict = ""
            if target is not None:
                ok = ratio <= target
                failed |= not ok
                verdict = f"<= {target:g}  {'met' if ok else 'MISSED'}"
            print(f"{name:44} {ns / 1e3:10.1f}us {floor / 1e3:10.1f}us {ratio:7.2f}  {verdict}")
    allocs = [n for n in runs if n.startswith("Layout/ComputeLayout")]
    if allocs:
        print("(allocations per ComputeLayout call are in the allocs_per_call counter above)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
