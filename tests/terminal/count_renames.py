#!/usr/bin/env python3
"""Counts how often a file is renamed into place in a directory (inotify
IN_MOVED_TO), until a stop file appears; prints the count.
Usage: count_renames.py DIR NAME STOPFILE"""
import ctypes
import os
import select
import struct
import sys

IN_MOVED_TO = 0x00000080
directory, name, stop = sys.argv[1], sys.argv[2].encode(), sys.argv[3]
libc = ctypes.CDLL(None, use_errno=True)
fd = libc.inotify_init()
if fd < 0 or libc.inotify_add_watch(fd, directory.encode(), IN_MOVED_TO) < 0:
    sys.exit("inotify is not available")
open(os.path.join(directory, ".watching"), "w").close()
count = 0
while not os.path.exists(stop):
    if not select.select([fd], [], [], 0.05)[0]:
        continue
    data = os.read(fd, 65536)
    offset = 0
    while offset < len(data):
        _, _, _, length = struct.unpack_from("iIII", data, offset)
        event_name = data[offset + 16:offset + 16 + length].rstrip(b"\0")
        count += event_name == name
        offset += 16 + length
print(count)
