#!/usr/bin/python3
"""Throughput of mivora_pinyin.to_pinyin on a corpus against the filter
`pinyin` on the same corpus in the same run, the cost of one call on a
ten-character string against an empty Python call, and lazy_pinyin (words
choosing readings, as it does by default) against to_pinyin(phrases=True)
on the same corpus.

Usage: bench_module.py FILTER CORPUS [RUNS]
The module is imported from PYTHONPATH. Every figure is the best of RUNS runs
(default 5), wall time with CPU time (user+sys) beside it.
"""

import resource
import subprocess
import sys
import time
import timeit

import mivora_pinyin

TEN_CHARACTERS = "汉字转拼音中华人民共"


def child_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def best_of(runs, measure):
    """The run of least wall time: (wall, cpu)."""
    return min((measure() for _ in range(runs)), key=lambda pair: pair[0])


def filter_seconds(filter_path, corpus):
    with open(corpus, "rb") as source, open("/dev/null", "wb") as sink:
        cpu, start = child_cpu(), time.perf_counter()
        subprocess.run([filter_path], stdin=source, stdout=sink, check=False)
        return time.perf_counter() - start, child_cpu() - cpu


def module_seconds(text):
    cpu, start = time.process_time(), time.perf_counter()
    mivora_pinyin.to_pinyin(text)
    return time.perf_counter() - start, time.process_time() - cpu


def call_seconds(call, text):
    """(wall, cpu) of one call on text, and the CPU seconds of freeing its
    result, which the clocks of the call leave out: a list of millions of
    items takes a while to free, a str none."""
    cpu, start = time.process_time(), time.perf_counter()
    result = call(text)
    wall, used = time.perf_counter() - start, time.process_time() - cpu
    cpu = time.process_time()
    del result
    return wall, used, time.process_time() - cpu


def per_call_ns(statement, names, number=200_000, repeat=7):
    """(wall, cpu) nanoseconds of one call, best of repeat batches."""
    def batch():
        cpu = time.process_time()
        wall = timeit.timeit(statement, number=number, globals=names)
        return wall, time.process_time() - cpu
    wall, cpu = best_of(repeat, batch)
    return wall / number * 1e9, cpu / number * 1e9


def empty(text):
    """A Python function that does nothing: the cost of a call itself."""


def main(filter_path, corpus, runs=5):
    with open(corpus, encoding="utf-8") as source:
        text = source.read()
    megabytes = len(text.encode()) / 1e6
    module_seconds(text[:100_000])  # converters opened, code paged in
    filter_wall, filter_cpu = best_of(runs, lambda: filter_seconds(filter_path, corpus))
    module_wall, module_cpu = best_of(runs, lambda: module_seconds(text))

    names = {"to_pinyin": mivora_pinyin.to_pinyin, "empty": empty, "s": TEN_CHARACTERS}
    empty_wall, empty_cpu = per_call_ns("empty(s)", names)
    call_wall, call_cpu = per_call_ns("to_pinyin(s)", names)

    print(f"corpus: {corpus}, {megabytes:.1f} MB of UTF-8; best of {runs} runs")
    print(f"{'':34} {'wall s':>8} {'cpu s':>8} {'MB/s':>8}")
    print(f"{'filter pinyin (file -> /dev/null)':34} {filter_wall:8.3f} {filter_cpu:8.3f} "
          f"{megabytes / filter_wall:8.1f}")
    print(f"{'to_pinyin (str -> str)':34} {module_wall:8.3f} {module_cpu:8.3f} "
          f"{megabytes / module_wall:8.1f}")
    print(f"module / filter, MB/s by wall time: {filter_wall / module_wall:.2f}"
          f", by CPU time: {filter_cpu / module_cpu:.2f}   (target >= 0.80)")
    print()
    print(f"one call on {TEN_CHARACTERS!r}:  wall ns   cpu ns")
    print(f"  empty Python function     {empty_wall:8.0f} {empty_cpu:8.0f}")
    print(f"  to_pinyin                 {call_wall:8.0f} {call_cpu:8.0f}")
    print(f"  to_pinyin beyond the empty call: {call_wall - empty_wall:.0f} ns wall, "
          f"{call_cpu - empty_cpu:.0f} ns CPU   (target <= 1000 ns)")
    print()
    compare_lazy_pinyin(text, megabytes, runs)


def compare_lazy_pinyin(text, megabytes, runs):
    """lazy_pinyin against to_pinyin(phrases=True): the same engine and the
    same choice of readings, a list of str against one str."""
    # The two take turns, so that a load that comes and goes on a shared
    # machine falls on both alike.
    phrases, lazy = [], []
    for _ in range(runs):
        phrases.append(call_seconds(lambda t: mivora_pinyin.to_pinyin(t, phrases=True), text))
        lazy.append(call_seconds(mivora_pinyin.lazy_pinyin, text))
    phrases_wall, phrases_cpu, _ = min(phrases, key=lambda t: t[1])
    lazy_wall, lazy_cpu, lazy_free = min(lazy, key=lambda t: t[1])
    items = len(mivora_pinyin.lazy_pinyin(text))
    print(f"{'':34} {'wall s':>8} {'cpu s':>8} {'MB/s':>8}   (by CPU time)")
    print(f"{'to_pinyin(phrases=True) (str)':34} {phrases_wall:8.3f} {phrases_cpu:8.3f} "
          f"{megabytes / phrases_cpu:8.1f}")
    print(f"{'lazy_pinyin (list of str)':34} {lazy_wall:8.3f} {lazy_cpu:8.3f} "
          f"{megabytes / lazy_cpu:8.1f}")
    print(f"lazy_pinyin / to_pinyin(phrases=True), MB/s by CPU time: "
          f"{phrases_cpu / lazy_cpu:.2f}   (target >= 0.50)")
    print(f"  freeing the list of {items} items takes {lazy_free:.3f} s of CPU more; "
          f"counted in: {phrases_cpu / (lazy_cpu + lazy_free):.2f}")


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], *(int(arg) for arg in sys.argv[3:]))
