#!/usr/bin/python3
"""Fails when a library or program includes what it does not link, or links what it does not use.

Usage: library_links.py ROOT TARGETS_FILE

TARGETS_FILE has one target a line, fields separated by tabs: name, source folder, sources,
direct links, links handed on to users (the last three as CMake lists). A header belongs to the
library that compiles the source of the same name beside it; a header without a source belongs
to the one library built from its folder, if there is only one.

A target's sources may include the headers of the libraries it links and of those that these
hand on; its headers only those of the libraries it hands on itself. Every library it links must
own a header it includes, and a library it hands on one its headers include. Each fault is
printed naming the files; the exit status is then 1.
"""

import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
HEADER_SUFFIXES = (".h", ".hpp")
SOURCE_SUFFIXES = (".cpp", ".cc")


class Target:
    def __init__(self, line, root):
        name, folder, sources, links, handed_on = line.rstrip("\n").split("\t")
        self.name = name
        folder = root / folder
        self.sources = [self._relative(folder / source, root) for source in _items(sources)]
        self.sources = [source for source in self.sources if source is not None]
        self.links = _items(links)
        self.handed_on = _items(handed_on)
        self.is_library = False

    @staticmethod
    def _relative(path, root):
        try:
            return path.resolve().relative_to(root).as_posix()
        except ValueError:
            return None  # generated in the build folder

    def headers(self, root):
        """The headers beside this target's sources."""
        found = []
        for source in self.sources:
            for suffix in HEADER_SUFFIXES:
                header = Path(source).with_suffix(suffix)
                if (root / header).is_file():
                    found.append(header.as_posix())
        return found


def _items(cmake_list):
    """The target names of a CMake list, without link-only wrappers or directory markers."""
    names = []
    for item in cmake_list.split(";"):
        if not item or item.startswith("::@"):
            continue
        if item.startswith("$<LINK_ONLY:"):
            continue
        names.append(item)
    return names


def owners_of(targets, root):
    """{header: library} for every header a library owns."""
    owners, by_folder = {}, {}
    for target in targets.values():
        if not target.is_library:
            continue
        for header in target.headers(root):
            owners[header] = target.name
        for source in target.sources:
            by_folder.setdefault(Path(source).parent.as_posix(), set()).add(target.name)
    for folder, libraries in by_folder.items():
        if len(libraries) != 1:
            continue
        for header in sorted((root / folder).iterdir()):
            relative = header.relative_to(root).as_posix()
            if header.suffix in HEADER_SUFFIXES and relative not in owners:
                owners[relative] = next(iter(libraries))
    return owners


def handed_on_closure(name, targets, seen=None):
    """The libraries a user of `name` may include: it, and what it hands on, transitively."""
    seen = set() if seen is None else seen
    if name in seen or name not in targets:
        return seen
    seen.add(name)
    for library in targets[name].handed_on:
        handed_on_closure(library, targets, seen)
    return seen


def includes_of(path, root, owners, seen=None):
    """The headers `path` includes, looking through included headers that no library owns."""
    seen = set() if seen is None else seen
    found = []
    for header in INCLUDE.findall((root / path).read_text(encoding="utf-8", errors="replace")):
        if header in seen:
            continue
        seen.add(header)
        found.append(header)
        if header not in owners and (root / header).is_file():
            found += includes_of(header, root, owners, seen)
    return found


def faults_of(target, targets, owners, root):
    faults = []
    visible_to_headers = handed_on_closure(target.name, targets)
    visible_to_sources = {target.name}
    for library in target.links:
        visible_to_sources |= handed_on_closure(library, targets)
    used, used_in_headers = set(), set()
    if target.is_library:
        own_headers = {header for header, owner in owners.items() if owner == target.name}
    else:
        own_headers = set(target.headers(root))
    for path in sorted(set(target.sources) | own_headers):
        # A program has no users, so its headers are as free as its sources.
        in_header = target.is_library and path in own_headers
        for header in includes_of(path, root, owners):
            owner = owners.get(header)
            if owner is None or owner == target.name:
                continue
            used.add(owner)
            if in_header:
                used_in_headers.add(owner)
            if in_header and owner not in visible_to_headers:
                faults.append(f"{target.name}: {path} includes {header} of {owner}, "
                              f"which {target.name} does not link PUBLIC")
            elif not in_header and owner not in visible_to_sources:
                faults.append(f"{target.name}: {path} includes {header} of {owner}, "
                              f"which {target.name} does not link")
    for library in target.links:
        if library not in targets or not targets[library].is_library:
            continue
        if library not in used:
            faults.append(f"{target.name} links {library} but includes none of its headers")
        elif library in target.handed_on and library not in used_in_headers:
            faults.append(f"{target.name} links {library} PUBLIC, but only its sources use it")
    return faults


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = Path(argv[0]).resolve()
    lines = Path(argv[1]).read_text(encoding="utf-8").splitlines()
    targets = {}
    for line in lines:
        kind, _, rest = line.partition("\t")
        target = Target(rest, root)
        target.is_library = kind == "library"
        targets[target.name] = target
    owners = owners_of(targets, root)

    faults = []
    for target in targets.values():
        faults += faults_of(target, targets, owners, root)
    for fault in faults:
        print(fault)
    if not faults:
        print(f"{len(targets)} targets include only what they link and link only what they use")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
