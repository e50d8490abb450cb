#!/usr/bin/env python3
"""Every file of the build tree that the packages install is made by the
target package-contents, which bin/package builds alone: a file left out
(a manual page, an icon) is missing from a fresh clone's build, and cpack
fails there while it passes in a tree where everything was built. Files
written when the tree is configured need no step.

    package_contents_test.py BUILD-DIR
"""

import os
import re
import subprocess
import sys


def ninja_query(build, nodes):
    """Each node's inputs (explicit, implicit and order-only) as ninja knows them."""
    out = subprocess.run(["ninja", "-C", build, "-t", "query", *nodes], check=True, capture_output=True,
                         text=True).stdout
    inputs = {}
    node = None
    section = None
    for line in out.splitlines():
        if not line.startswith(" "):
            node = line.rstrip(":")
            inputs.setdefault(node, [])
            continue
        text = line.strip()
        if text.startswith("input:"):
            section = "input"
        elif text.startswith("outputs:") or text.startswith("validations:"):
            section = None
        elif section == "input":
            inputs[node].append(text.lstrip("|").strip())
    return inputs


def closure(build, target):
    """The nodes that building `target` builds or reads."""
    seen = {target}
    frontier = [target]
    while frontier:
        found = ninja_query(build, frontier)
        frontier = []
        for node_inputs in found.values():
            for item in node_inputs:
                if item and item not in seen:
                    seen.add(item)
                    frontier.append(item)
    return seen


def made_by_a_step(build, path):
    """Whether a build step makes `path`: ninja knows it as an output."""
    query = subprocess.run(["ninja", "-C", build, "-t", "query", path], capture_output=True, text=True)
    return query.returncode == 0 and "input:" in query.stdout


def installed_build_files(build):
    """The build tree's files that the install scripts copy (directories aside)."""
    pattern = re.compile(r'file\(INSTALL [^\n]*?FILES ((?:"[^"]*" ?)+)')
    files = set()
    for root, _, names in os.walk(build):
        if "cmake_install.cmake" not in names or "/_CPack_Packages" in root:
            continue
        with open(os.path.join(root, "cmake_install.cmake"), encoding="utf-8") as script:
            for match in pattern.finditer(script.read()):
                for path in re.findall(r'"([^"]*)"', match.group(1)):
                    if path.startswith(build + "/") and not path.endswith("/"):
                        files.add(os.path.relpath(path, build))
    return files


def main():
    build = os.path.realpath(sys.argv[1])
    if not os.path.exists(os.path.join(build, "build.ninja")):
        print("package_contents_test: not a Ninja build tree, nothing to check")
        return 0
    made = closure(build, "package-contents")
    installed = installed_build_files(build)
    if not installed:
        print(f"FAIL: no installed file of the build tree found below {build}", file=sys.stderr)
        return 1
    # A file no build step makes was written when the tree was configured.
    missing = sorted(f for f in installed if f not in made and made_by_a_step(build, f))
    for f in missing:
        print(f"FAIL: {f} is installed but package-contents does not make it", file=sys.stderr)
    if missing:
        return 1
    print(f"package-contents makes all {len(installed)} installed files of the build tree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
