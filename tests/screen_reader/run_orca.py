#!/usr/bin/python3
"""Runs Debian's Orca with its debug log written line by line.

Orca writes the log through Python's block buffer, so whatever it said last would be lost when
it is stopped. Usage: run_orca.py <orca's own arguments, including --debug-file FILE>
"""

import builtins
import runpy
import sys

log = sys.argv[sys.argv.index("--debug-file") + 1]
real_open = builtins.open


def open_line_buffered(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode and not args and "buffering" not in kwargs:
        return real_open(file, mode, 1, **kwargs)
    return real_open(file, mode, *args, **kwargs)


builtins.open = open_line_buffered
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
