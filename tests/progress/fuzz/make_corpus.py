#!/usr/bin/env python3
"""Writes the seed corpus of the progress-file reader into corpus/progress/.

valid-* files must load, broken-* files must be refused; the replay test checks both.
Run it again after changing it:  python3 tests/progress/fuzz/make_corpus.py
"""
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "progress")
LIBRARY = "CrustCourier, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"
MEMBERS = [("Stars", 7, 8), ("highScore", 0, 8), ("Levels", 7, 1), ("IsGameStartedFirstTime", 0, 1)]


def i32(v): return struct.pack("<i", v)


def lps(s):
    data = s.encode()
    n, out = len(data), b""
    while True:
        if n < 0x80:
            return out + bytes([n]) + data
        out += bytes([(n & 0x7F) | 0x80])
        n >>= 7


def header(root=1): return b"\x00" + i32(root) + i32(-1) + i32(1) + i32(0)
def library(lid=2, name=LIBRARY): return b"\x0c" + i32(lid) + lps(name)


def typed_class(oid=1, name="LevelData", members=MEMBERS, lib=2):
    out = b"\x05" + i32(oid) + lps(name) + i32(len(members))
    out += b"".join(lps(m[0]) for m in members) + bytes(m[1] for m in members)
    out += bytes(m[2] for m in members if m[1] in (0, 7))
    return out + i32(lib)


def untyped_class(oid=1, name="LevelData", names=tuple(m[0] for m in MEMBERS), lib=2):
    return b"\x03" + i32(oid) + lps(name) + i32(len(names)) + b"".join(lps(n) for n in names) + i32(lib)


def ref(oid): return b"\x09" + i32(oid)
def ints(oid, vs): return b"\x0f" + i32(oid) + i32(len(vs)) + b"\x08" + b"".join(i32(v) for v in vs)
def bools(oid, vs): return b"\x0f" + i32(oid) + i32(len(vs)) + b"\x01" + bytes(1 if v else 0 for v in vs)
END = b"\x0b"


def standard(stars, levels, score=0, first=False, lib=LIBRARY):
    return (header() + library(name=lib) + typed_class() + ref(3) + i32(score) + ref(4) + bytes([first])
            + ints(3, stars) + bools(4, levels) + END)


golden = standard([3, 1, 0], [True, True, True])
files = {
    "valid-three-levels": golden,
    "valid-fresh-fifteen-levels": standard([0] * 15, [True] + [False] * 14),
    "valid-after-reset": standard([0] * 5, [True] + [False] * 4, first=True),
    "valid-other-library-name": standard([2, 2], [True, True], lib="Assembly-CSharp, Version=0.0.0.0"),
    "valid-arrays-first": header(7) + library(40, "") + ints(9, [2, 0]) + bools(8, [True, False])
        + typed_class(7, lib=40) + ref(9) + i32(5) + ref(8) + b"\x01" + END,
    "valid-untyped-class": header() + library() + untyped_class() + ref(3) + b"\x08\x08" + i32(5) + ref(4)
        + b"\x08\x01\x01" + ints(3, [2, 0]) + bools(4, [True, False]) + END,
    "valid-binary-arrays": header() + library() + typed_class() + ref(3) + i32(0) + ref(4) + b"\x00"
        + b"\x07" + i32(3) + b"\x00" + i32(1) + i32(2) + b"\x00\x08" + i32(1) + i32(3)
        + b"\x07" + i32(4) + b"\x00" + i32(1) + i32(2) + b"\x00\x01\x01\x01" + END,
    "valid-extra-string-members": header() + library()
        + typed_class(members=[("name", 1, 0)] + MEMBERS + [("tags", 6, 0)])
        + b"\x06" + i32(5) + lps("rider") + ref(3) + i32(0) + ref(4) + b"\x00" + ref(6)
        + ints(3, [1]) + bools(4, [True])
        + b"\x11" + i32(6) + i32(40) + b"\x0a" + b"\x0d\x20" + b"\x0e" + i32(6) + b"\x06" + i32(7) + lps("x") + END,
    "broken-empty": b"",
    "broken-text": b"Stars=3,1,0\n",
    "broken-truncated": golden[:-7],
    "broken-other-class": header() + library() + typed_class(name="Garage") + ref(3) + i32(0) + ref(4) + b"\x00"
        + ints(3, [1]) + bools(4, [True]) + END,
    "broken-missing-member": header() + library() + typed_class(members=MEMBERS[:3]) + ref(3) + i32(0) + ref(4)
        + ints(3, [1]) + bools(4, [True]) + END,
    "broken-wrong-member-type": header() + library()
        + typed_class(members=[MEMBERS[0], ("highScore", 0, 9), MEMBERS[2], MEMBERS[3]])
        + ref(3) + i32(0) + i32(0) + ref(4) + b"\x00" + ints(3, [1]) + bools(4, [True]) + END,
    "broken-huge-array": header() + library() + typed_class() + ref(3) + i32(0) + ref(4) + b"\x00"
        + b"\x0f" + i32(3) + i32(0x7FFFFFFF) + b"\x08" + i32(1),
    "broken-huge-string": header() + b"\x0c" + i32(2) + b"\xff\xff\xff\xff\x07abc",
    "broken-duplicate-id": header() + library() + typed_class() + ref(3) + i32(0) + ref(4) + b"\x00"
        + ints(3, [1]) + bools(3, [True]) + END,
    "broken-missing-reference": header() + library() + typed_class() + ref(3) + i32(0) + ref(4) + b"\x00"
        + ints(3, [1]) + END,
    "broken-cyclic-reference": header() + library() + typed_class() + ref(1) + i32(0) + ref(4) + b"\x00"
        + bools(4, [True]) + END,
    "broken-root-is-array": header(3) + library() + typed_class() + ref(3) + i32(0) + ref(4) + b"\x00"
        + ints(3, [1]) + bools(4, [True]) + END,
    "broken-trailing-bytes": golden + b"\x00",
    "broken-null-run-overflow": header() + b"\x10" + i32(6) + i32(2) + b"\x0e" + i32(0x7FFFFFFF) + END,
}

os.makedirs(HERE, exist_ok=True)
for name in os.listdir(HERE):
    if name.startswith(("valid-", "broken-")):
        os.remove(os.path.join(HERE, name))
for name, data in sorted(files.items()):
    with open(os.path.join(HERE, name + ".dat"), "wb") as f:
        f.write(data)
print(f"{len(files)} files in {HERE}")
