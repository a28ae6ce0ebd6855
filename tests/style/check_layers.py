#!/usr/bin/env python3
"""Fails when an include crosses a layer the wrong way, naming the file and line.

The layers, top to bottom: host/ (the programs), jni/ (the native entry point), Classes/ (the
game), engine/ (which alone wraps the system libraries). So:
  - Classes/ and jni/ include no system library's header (SDL, pixman, FreeType, JNI, ...) and no
    host's; Classes/ includes nothing of jni/ either,
  - engine/ includes nothing of Classes/, jni/ or a host,
  - inside engine/, a module includes only what sits below it: base/ nothing but itself; io/
    only base/; the media modules (render/, text/, audio/, particles/, with their backends)
    never the runtime that uses them (core/, scene/, action/, input/), the host calls (jni/)
    or the embedding (embed/).
The target links make most of these fail to compile already; this check also catches a header
that happens to sit on a standard include path (png.h, zlib.h) and says which rule it broke.

Usage: check_layers.py SOURCE_ROOT
"""
import os
import re
import sys

# Headers of the system libraries the engine wraps (and those a host or benchmark may use),
# by how the include name begins.
SYSTEM_LIBRARIES = [
    (r"SDL2?/|SDL[_.]", "SDL"),
    (r"pixman", "pixman"),
    (r"ft2build\.h$|freetype/|FT_[A-Z0-9_]+_H$", "FreeType"),
    (r"hb\.h$|hb-|harfbuzz/", "HarfBuzz"),
    (r"fribidi", "FriBidi"),
    (r"jni\.h$|jni_md\.h$", "JNI"),
    (r"libxml/", "libxml2"),
    (r"png\.h$|pngconf\.h$", "libpng"),
    (r"zlib\.h$|zconf\.h$", "zlib"),
    (r"mpg123\.h$", "libmpg123"),
    (r"EGL/|GLES[0-9]*/|KHR/|GL/", "EGL/GL ES"),
    (r"sqlite3\.h$", "SQLite"),
    (r"cairo", "cairo"),
    (r"X11/", "X11"),
]
SYSTEM_PATTERNS = [(re.compile(pattern), name) for pattern, name in SYSTEM_LIBRARIES]

# What each layer may not include from the project itself, by folder prefix.
FORBIDDEN_FOLDERS = {
    "Classes": ["host/", "jni/", "tests/", "bench/"],
    "jni": ["host/", "tests/", "bench/"],
    "engine": ["Classes/", "jni/", "host/", "tests/", "bench/"],
}
# Inside engine/: the modules a module may include from, by its folder (its backends in
# subfolders follow it). A module missing here may include any engine module.
RUNTIME = ["engine/core/", "engine/scene/", "engine/action/", "engine/input/"]
ABOVE_MEDIA = RUNTIME + ["engine/jni/", "engine/embed/"]
ENGINE_ALLOWED = {
    "engine/base/": ["engine/base/"],
    "engine/io/": ["engine/base/", "engine/io/"],
}
ENGINE_FORBIDDEN = {
    "engine/render/": ABOVE_MEDIA,
    "engine/text/": ABOVE_MEDIA,
    "engine/audio/": ABOVE_MEDIA,
    "engine/particles/": ABOVE_MEDIA,
}


def engine_module_problem(relative, name):
    """Why an include inside engine/ reaches above its module, or None."""
    if not name.startswith("engine/"):
        return None
    module = "/".join(relative.split("/")[:2]) + "/"
    allowed = ENGINE_ALLOWED.get(module)
    if allowed is not None and not any(name.startswith(a) for a in allowed):
        below = " and ".join(a for a in allowed if a != module)
        may = f"may include {below} only" if below else "may include no other engine module"
        return (f"{module} sits below the rest of the engine and {may}; "
                f"move what it needs down into {module}, or move the code up into the module "
                f"that needs it")
    for folder in ENGINE_FORBIDDEN.get(module, []):
        if name.startswith(folder):
            return (f"{module} is media the runtime uses and may not include {folder}; "
                    f"pass what it needs in (a callback, a value) from the caller instead")
    return None


# The layers that reach system libraries only through the engine.
NO_SYSTEM_LIBRARIES = {"Classes", "jni"}

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:[<"]([^>"]+)[>"]|([A-Za-z_][A-Za-z0-9_]*))')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inl")


def system_library(name):
    for pattern, library in SYSTEM_PATTERNS:
        if pattern.match(name):
            return library
    return None


def problems_in(layer, path, relative):
    found = []
    with open(path, encoding="utf-8", errors="replace") as f:
        in_comment = False
        for number, line in enumerate(f, 1):
            if in_comment:
                if "*/" not in line:
                    continue
                line = line.split("*/", 1)[1]
                in_comment = False
            if line.lstrip().startswith("/*") and "*/" not in line:
                in_comment = True
                continue
            match = INCLUDE.match(line)
            if not match:
                continue
            name = match.group(1) or match.group(2)
            for folder in FORBIDDEN_FOLDERS[layer]:
                if name.startswith(folder):
                    found.append(f"{relative}:{number}: includes {name}: "
                                 f"{layer}/ may not include {folder}")
            if layer == "engine":
                why = engine_module_problem(relative.replace(os.sep, "/"), name)
                if why:
                    found.append(f"{relative}:{number}: includes {name}: {why}")
            library = system_library(name)
            if library and layer in NO_SYSTEM_LIBRARIES:
                found.append(f"{relative}:{number}: includes {name} ({library}): "
                             f"{layer}/ reaches system libraries only through the engine")
    return found


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = sys.argv[1]
    problems, files = [], 0
    for layer in FORBIDDEN_FOLDERS:
        for folder, _, names in os.walk(os.path.join(root, layer)):
            for name in sorted(names):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(folder, name)
                files += 1
                problems += problems_in(layer, path, os.path.relpath(path, root))
    for problem in sorted(problems):
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) across a layer")
        return 1
    print(f"{files} files keep to their layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
