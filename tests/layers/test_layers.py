#!/usr/bin/env python3
"""The include check: the real tree passes, and an upward include fails it."""
import pathlib
import subprocess
import sys
import tempfile

root = pathlib.Path(__file__).resolve().parents[2]
check = root / "scripts" / "check-includes.py"


def run(tree):
    return subprocess.run([sys.executable, str(check), str(tree)], capture_output=True, text=True)


def fake_tree(folder, header, text):
    tree = pathlib.Path(tempfile.mkdtemp(prefix="layers-"))
    (tree / "src").mkdir()
    (tree / "src" / "layers.txt").write_text("core:\nscreen: core\nconsole: screen core\n")
    (tree / "src" / folder).mkdir()
    (tree / "src" / folder / header).write_text(text)
    return tree


failures = []
real = run(root)
if real.returncode != 0:
    failures.append("the source tree breaks its layers:\n" + real.stdout)

cases = [  # folder, file, include, whether the check must refuse it
    ("core", "a.h", '#include "console/console.h"\n', True),
    ("screen", "b.cpp", '#include "console/console.h"\n', True),
    ("console", "c.h", '#include "core/error.h"\n#include "screen/screen.h"\n', False),
    ("console", "d.h", '#include <string>\n#include "d_local.h"\n', False),
    ("program", "e.h", '#include "core/error.h"\n', True),  # a folder with no layer
]
for folder, name, text, refused in cases:
    result = run(fake_tree(folder, name, text))
    if (result.returncode != 0) != refused:
        failures.append(f"{folder}/{name}: exit {result.returncode}, output {result.stdout!r}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
