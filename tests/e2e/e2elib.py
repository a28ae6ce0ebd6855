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


def check(condition, message):
    if not condition:
        print("FAIL:", message)
        sys.exit(1)
