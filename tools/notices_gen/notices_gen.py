#!/usr/bin/env python3
"""Builds the licence page's data from the project's own notice files.

Reads the manifest (assets/notices/manifest.json): every component the app bundles or links,
with its version, licence and notice files (paths from the repository root). Writes
OUT/notices.json (each component with the full text of its notices) and OUT/notices.qrc that
names it, each only when its text changes. Stops, naming every fault, when a notice file is
missing or empty, when an entry lacks a name, version or licence, or when a package that
CMakeLists.txt finds (find_package, pkg_check_modules; test and benchmark ones and the
pkg-config tool itself excepted) is covered by no entry.
"""

import argparse
import json
import os
import re
import sys

# Packages found for tools, tests or benchmarks: nothing of them ships.
NOT_SHIPPED = {"PkgConfig", "GTest", "benchmark", "Python3"}

FIND = re.compile(r"^\s*(find_package|pkg_check_modules)\s*\(\s*([A-Za-z0-9_]+)", re.IGNORECASE)
IF_OPEN = re.compile(r"^\s*if\s*\(", re.IGNORECASE)
IF_CLOSE = re.compile(r"^\s*endif\s*\(", re.IGNORECASE)


def linked_packages(cmake_text):
    """The package names of the top-level find lines; lines inside if() blocks are the optional
    test and benchmark parts of the build."""
    names = []
    depth = 0
    for line in cmake_text.splitlines():
        code = line.split("#", 1)[0]
        if IF_CLOSE.match(code):
            depth = max(0, depth - 1)
            continue
        if IF_OPEN.match(code):
            depth += 1
            continue
        match = FIND.match(code)
        if match and depth == 0 and match.group(2) not in NOT_SHIPPED:
            names.append(match.group(2))
    return names


def read_text(path):
    with open(path, encoding="utf-8", errors="replace") as handle:
        return handle.read()


def build(root, manifest_path, cmake_path):
    """Returns (data, faults)."""
    faults = []
    try:
        manifest = json.loads(read_text(manifest_path))
        components = manifest["components"]
        if not isinstance(components, list):
            raise TypeError("components is not a list")
    except (OSError, ValueError, KeyError, TypeError) as error:
        return None, [f"{manifest_path}: not a readable manifest ({error})"]

    covered = set()
    out = []
    for index, entry in enumerate(components):
        label = entry.get("name") or f"entry {index + 1}"
        for field in ("name", "version", "licence"):
            if not str(entry.get(field, "")).strip():
                faults.append(f"{label}: no {field}")
        notices = entry.get("notices") or []
        if not notices:
            faults.append(f"{label}: names no notice file")
        texts = []
        for notice in notices:
            path = os.path.join(root, notice)
            if not os.path.isfile(path):
                faults.append(f"{label}: notice {notice} is missing")
                continue
            text = read_text(path)
            if not text.strip():
                faults.append(f"{label}: notice {notice} is empty")
                continue
            texts.append(text.rstrip() + "\n")
        covered.update(entry.get("packages") or [])
        out.append({"name": str(entry.get("name", "")), "version": str(entry.get("version", "")),
                    "licence": str(entry.get("licence", "")), "notice": "\n".join(texts)})

    try:
        linked = linked_packages(read_text(cmake_path))
    except OSError as error:
        return None, faults + [f"{cmake_path}: cannot be read ({error})"]
    for name in linked:
        if name not in covered:
            faults.append(f"linked package {name} has no manifest entry")
    return {"components": out}, faults


def write_if_changed(path, text):
    try:
        if read_text(path) == text:
            return
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as handle:
        handle.write(text)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", required=True, help="the repository root")
    parser.add_argument("--manifest", required=True)
    parser.add_argument("--cmake", required=True, help="the CMakeLists.txt whose packages must be listed")
    parser.add_argument("--out", required=True)
    args = parser.parse_args(argv)

    data, faults = build(args.root, args.manifest, args.cmake)
    if faults:
        for fault in faults:
            print(f"notices_gen: {fault}", file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    write_if_changed(os.path.join(args.out, "notices.json"), json.dumps(data, ensure_ascii=False, indent=1) + "\n")
    write_if_changed(os.path.join(args.out, "notices.qrc"),
                     '<!DOCTYPE RCC>\n<RCC version="1.0">\n  <qresource prefix="/notices">\n'
                     '    <file>notices.json</file>\n  </qresource>\n</RCC>\n')
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
