#!/usr/bin/python3
"""Converts a large UTF-8 text file to pinyin on a Dask cluster, line by line.

The file is read in blocks of whole lines (a dask.bag of lines), every
worker converts its lines with mivora_pinyin.to_pinyin, and the pinyin is
written as one file per block, OUTPUT/part-00000.txt and on, which joined in
order give what the filter `pinyin` writes for the whole file.

Usage:
  examples/dask_pinyin.py INPUT OUTPUT [--workers N] [--blocksize SIZE]
  examples/dask_pinyin.py INPUT OUTPUT --scheduler ADDRESS

Without --scheduler, a cluster of N worker processes (default 2) is started
on this machine for the run. Each worker must be able to import
mivora_pinyin (installed, or on PYTHONPATH).
"""

import argparse
import sys

import dask.bag as db
from distributed import Client, LocalCluster

import mivora_pinyin


def convert(input_path, output_folder, blocksize):
    """Converts input_path into output_folder on the cluster of the current
    Dask client."""
    # Lines are split at LF only, so a CR LF reaches to_pinyin whole, as it
    # reaches the filter; bytes that are no UTF-8 become lone surrogates,
    # which to_pinyin counts as characters without reading, as the filter
    # does (with a UnicodeWarning in the worker's log).
    lines = db.read_text(
        input_path,
        blocksize=blocksize,
        linedelimiter="\n",
        encoding="utf-8",
        errors="surrogateescape",
    )
    # A line keeps its line feed, and so does its pinyin; to_textfiles puts
    # one after every line itself, the last one of a block included.
    pinyin = lines.map(mivora_pinyin.to_pinyin).str.rstrip("\n")
    pinyin.to_textfiles(
        f"{output_folder}/part-*.txt",
        name_function=lambda index: f"{index:05d}",
        encoding="utf-8",
        last_endline=True,
    )


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("input", help="a UTF-8 text file")
    parser.add_argument("output", help="a folder for the pinyin files")
    parser.add_argument("--workers", type=int, default=2,
                        help="worker processes of a local cluster (default 2)")
    parser.add_argument("--scheduler", help="address of a running Dask scheduler")
    parser.add_argument("--blocksize", default="64MiB",
                        help="bytes of input per task (default 64MiB)")
    args = parser.parse_args(argv)
    if args.scheduler:
        with Client(args.scheduler):
            convert(args.input, args.output, args.blocksize)
        return 0
    with LocalCluster(n_workers=args.workers, threads_per_worker=1,
                      processes=True, dashboard_address=None) as cluster, \
            Client(cluster):
        convert(args.input, args.output, args.blocksize)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
