#!/bin/sh
# Runs clang-tidy (the checks in .clang-tidy) on the C++ sources of the engine, the game, jni/ and
# the hosts that this change touches: the files that differ from the merge base with main (on
# main itself, or without a main branch, those of the last commit), so a run costs what the
# change costs. SPOTDIFF_TIDY_ALL=1 checks every source instead (about 2 minutes on 8 cores).
#
# Usage: run_clang_tidy.sh SOURCE_ROOT BUILD_DIR [JOBS]   (BUILD_DIR holds compile_commands.json)
set -eu
root=$1
build=$2
jobs=${3:-2}
tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
if [ -z "$tidy" ]; then
    echo "clang-tidy is not installed: run scripts/install-deps (Debian package clang-tidy)"
    exit 1
fi
if [ ! -f "$build/compile_commands.json" ]; then
    echo "no $build/compile_commands.json: configure with CMAKE_EXPORT_COMPILE_COMMANDS=ON (every preset does)"
    exit 1
fi
cd "$root"
sources='^(engine|Classes|jni|host)/.*\.cpp$'
if [ "${SPOTDIFF_TIDY_ALL:-0}" = 1 ]; then
    files=$(git ls-files | grep -E "$sources" || true)
else
    base=$(git merge-base HEAD main 2>/dev/null || true)
    if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then
        base=$(git rev-parse HEAD~1 2>/dev/null || git rev-parse HEAD)
    fi
    # A changed header is checked through the sources beside it.
    changed=$(git diff --name-only --diff-filter=d "$base" -- engine Classes jni host |
              sed -n 's/\.h$/.cpp/p; /\.cpp$/p' | sort -u)
    files=
    for f in $changed; do
        if echo "$f" | grep -qE "$sources" && [ -f "$f" ] && grep -q "\"file\": \"$root/$f\"" "$build/compile_commands.json" 2>/dev/null; then
            files="$files $f"
        fi
    done
fi
count=$(echo $files | wc -w)
if [ "$count" -eq 0 ]; then
    echo "clang-tidy: no engine, game, jni or host source changed"
    exit 0
fi
echo "clang-tidy: $count file(s)"
status=0
out=$(mktemp)
echo $files | tr ' ' '\n' | xargs -P "$jobs" -n 4 "$tidy" -p "$build" --quiet >"$out" 2>&1 || status=$?
grep -E "(warning|error): " "$out" | grep -v "^[0-9]* warnings generated" || true
rm -f "$out"
if [ "$status" -ne 0 ]; then
    echo "clang-tidy found the problems above: mend them (the message names the check), or, where"
    echo "the code is right as it is, add // NOLINTNEXTLINE(check-name) with the reason above it"
    exit 1
fi
echo "clang-tidy: clean"
