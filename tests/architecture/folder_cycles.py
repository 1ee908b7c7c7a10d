#!/usr/bin/python3
"""Fails when the product folders include each other in a cycle.

Usage: folder_cycles.py ROOT FOLDER...

Reads the `#include "folder/..."` lines of every C++ source under ROOT/FOLDER for each FOLDER
and draws an arrow from a folder to every other listed folder it includes. A group of folders
that reach each other along the arrows is a cycle: each arrow inside it is printed with the files
that make it, and the exit status is 1.
"""

import re
import sys
from collections import defaultdict
from pathlib import Path

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/')


def arrows_of(root, folders):
    """{(from, to): [file, ...]} for every include of another listed folder."""
    arrows = defaultdict(list)
    for folder in folders:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for line in text.splitlines():
                match = INCLUDE.match(line)
                if match and match.group(1) in folders and match.group(1) != folder:
                    arrows[(folder, match.group(1))].append(str(path.relative_to(root)))
    return arrows


def strong_groups(nodes, edges):
    """Tarjan's strongly connected components of the graph, as lists of nodes."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for target in edges[node]:
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            groups.append(sorted(group))

    for node in nodes:
        if node not in index:
            visit(node)
    return groups


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = Path(argv[0])
    folders = argv[1:]
    missing = [folder for folder in folders if not (root / folder).is_dir()]
    if missing:
        print(f"no such folder under {root}: " + ", ".join(missing), file=sys.stderr)
        return 2
    arrows = arrows_of(root, folders)

    failed = False
    edges = defaultdict(list)
    for source, target in arrows:
        edges[source].append(target)
    for group in strong_groups(folders, edges):
        if len(group) < 2:
            continue
        failed = True
        print("folders that include each other: " + ", ".join(group))
        for (source, target), files in sorted(arrows.items()):
            if source in group and target in group:
                print(f"  {source} -> {target}: " + " ".join(sorted(set(files))))
    if not failed:
        print("no cycles between " + ", ".join(folders))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
