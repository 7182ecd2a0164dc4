#!/usr/bin/env python3
"""Checks every #include "folder/..." under src/ against src/layers.txt.

A folder may include its own headers and those of the folders its line in
layers.txt names; src/main.cpp, which wires the program together, may include
any folder. A header-only include upwards is an edge no link step catches:
this check does. Exit status 1 with one line per offending include.
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
src = root / "src"

allowed = {}
for line in (src / "layers.txt").read_text().splitlines():
    match = re.match(r"^([a-z_]+):(.*)$", line)
    if match:
        folder, below = match.group(1), match.group(2).split()
        unknown = [b for b in below if b not in allowed]
        if unknown:
            sys.exit(f"layers.txt: {folder} names {', '.join(unknown)}, which is not a layer below it")
        allowed[folder] = {folder, *below}

include = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"')
faults = []
for path in sorted(src.rglob("*")):
    if path.suffix not in (".h", ".cpp"):
        continue
    relative = path.relative_to(src)
    if len(relative.parts) == 1:
        if relative.name != "main.cpp":
            faults.append(f"src/{relative}: outside every layer")
        continue
    folder = relative.parts[0]
    if folder not in allowed:
        faults.append(f"src/{relative}: folder {folder} is not in src/layers.txt")
        continue
    for number, text in enumerate(path.read_text().splitlines(), 1):
        match = include.match(text)
        if match and match.group(1) not in allowed[folder]:
            faults.append(f"src/{relative}:{number}: {folder} may not include {match.group(1)}/")

for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
