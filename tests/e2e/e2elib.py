"""Helpers for the end-to-end checkers: load dumps, walk the scene tree."""
import json
import os
import sys


def out_dir():
    return sys.argv[1]


def load(name):
    with open(os.path.join(out_dir(), name), encoding="utf-8") as f:
        return json.load(f)


def walk(node):
    """Every node of a dumped tree, depth first, the root included."""
    if node is None:
        return
    yield node
    for key in ("outgoing", "incoming"):
        if node.get(key):
            yield from walk(node[key])
    for child in node.get("children", []):
        yield from walk(child)


def find_class(dump, cls):
    return [n for n in walk(dump["scene"]) if n.get("class") == cls]


def one(dump, cls):
    """The one node of class `cls` in the dump's scene; fails unless there is exactly one."""
    found = find_class(dump, cls)
    check(len(found) == 1, f"one {cls} (found {len(found)})")
    return found[0]


def check(condition, message):
    if not condition:
        print("FAIL:", message)
        sys.exit(1)
