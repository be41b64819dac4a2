#!/usr/bin/env python3
"""Prints the medians of the rounds of bench/run_core.sh, base and head side by
side: MB/s of CPU time and of wall time, and head / base by CPU time; then
the benchmarks timed per call (the load of a word list, the cut at 255
bytes), in CPU time per call. Usage: core_table.py RESULTS_DIR BASE_NAME"""

import json
import pathlib
import statistics
import sys


def call_times(folder, side):
    """{benchmark: ([cpu time per call], unit)} over the rounds of one side,
    for the benchmarks that count no bytes."""
    found = {}
    for path in sorted(pathlib.Path(folder).glob(f"{side}-*.json")):
        for run in json.loads(path.read_text())["benchmarks"]:
            if "bytes_per_second" in run:
                continue
            found.setdefault(run["name"], ([], run["time_unit"]))[0].append(run["cpu_time"])
    return found


def rates(folder, side):
    """{benchmark: ([cpu MB/s], [wall MB/s])} over the rounds of one side."""
    found = {}
    for path in sorted(pathlib.Path(folder).glob(f"{side}-*.json")):
        for run in json.loads(path.read_text())["benchmarks"]:
            if "bytes_per_second" not in run:
                continue
            cpu = run["bytes_per_second"] / 1e6
            # bytes_per_second counts CPU time; the wall rate is derived.
            wall = cpu * run["cpu_time"] / run["real_time"]
            entry = found.setdefault(run["name"], ([], []))
            entry[0].append(cpu)
            entry[1].append(wall)
    return found


def main(folder, base_name):
    base, head = rates(folder, "base"), rates(folder, "head")
    print(f"medians of {len(next(iter(head.values()))[0])} rounds; MB/s; "
          f"base {base_name}, head the working tree")
    print(f"{'benchmark':30} {'base cpu':>9} {'head cpu':>9} {'head/base':>9}"
          f" {'base wall':>10} {'head wall':>10}")
    for name, (cpu, wall) in head.items():
        if name not in base:
            print(f"{name:30} {'-':>9} {statistics.median(cpu):9.0f}")
            continue
        base_cpu = statistics.median(base[name][0])
        head_cpu = statistics.median(cpu)
        print(f"{name:30} {base_cpu:9.0f} {head_cpu:9.0f} {head_cpu / base_cpu:9.2f}"
              f" {statistics.median(base[name][1]):10.0f} {statistics.median(wall):10.0f}")
    base_calls, head_calls = call_times(folder, "base"), call_times(folder, "head")
    if head_calls:
        print(f"{'per call, cpu':30} {'base':>9} {'head':>9} {'head/base':>9}")
    for name, (times, unit) in head_calls.items():
        head_time = statistics.median(times)
        if name not in base_calls:
            print(f"{name:30} {'-':>9} {head_time:9.2f} {'':>9} {unit}")
            continue
        base_time = statistics.median(base_calls[name][0])
        print(f"{name:30} {base_time:9.2f} {head_time:9.2f} {head_time / base_time:9.2f} {unit}")


if __name__ == "__main__":
    main(*sys.argv[1:3])
