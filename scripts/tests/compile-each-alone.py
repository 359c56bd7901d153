#!/usr/bin/env python3
# compile-each-alone.py BUILD_DIR [JOBS]: every source file of the tree compiled on its own, as
# the dev and fuzz builds compile it, without generating code. The test build compiles in unity
# batches, where a file can lean on an include that an earlier file of its batch brought in: it
# then builds there and fails in `make run` and `make build`. BUILD_DIR is a configured build
# without unity batches (the lean preset): its compile_commands.json names each file with its
# own flags. The precompiled headers are built first, as the dev build uses them; then each file
# is parsed and checked (-fsyntax-only), JOBS at a time. Exits 1, naming every file that fails
# with its first errors.
import json
import os
import shlex
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

# Flags that only name what a compile writes: a parse writes nothing.
OUTPUT_FLAGS_WITH_VALUE = {"-o", "-MT", "-MF", "-MQ"}
OUTPUT_FLAGS = {"-c", "-MD", "-MMD"}


def parse_only(command):
    words = shlex.split(command)
    kept, skip = [], False
    for word in words:
        if skip:
            skip = False
            continue
        if word in OUTPUT_FLAGS_WITH_VALUE:
            skip = True
            continue
        if word in OUTPUT_FLAGS:
            continue
        kept.append(word)
    return kept[:1] + ["-fsyntax-only"] + kept[1:]


def run(words, directory):
    done = subprocess.run(words, cwd=directory, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return done.returncode, done.stdout


def main():
    if len(sys.argv) < 2:
        print("usage: compile-each-alone.py BUILD_DIR [JOBS]")
        return 2
    build = os.path.abspath(sys.argv[1])
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else (os.cpu_count() or 1)
    try:
        with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
            entries = json.load(f)
    except (OSError, ValueError) as e:
        print("compile-each-alone: no compile commands in %s (%s); configure it first" % (build, e))
        return 2
    headers = [e for e in entries if e["file"].endswith("cmake_pch.hxx.cxx")]
    if any("/Unity/unity_" in e["file"] for e in entries):
        print("compile-each-alone: %s compiles in unity batches; give it a build without them" % build)
        return 2
    sources, seen = [], set()
    for e in entries:
        if e in headers:
            continue
        key = (e["file"], e["command"].split(" -o ")[0])
        if key not in seen:
            seen.add(key)
            sources.append(e)
    start = time.monotonic()
    failed = []
    # The precompiled headers are what every file's compile starts from: build them as they are.
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for e, (code, text) in zip(headers, pool.map(lambda e: run(shlex.split(e["command"]), e["directory"]), headers)):
            if code != 0:
                failed.append((e["file"], text))
    if failed:
        for name, text in failed:
            print("compile-each-alone: the precompiled header %s does not build:\n%s" % (name, text))
        return 1
    parsed = 0
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        results = pool.map(lambda e: run(parse_only(e["command"]), e["directory"]), sources)
        for e, (code, text) in zip(sources, results):
            parsed += 1
            if code != 0:
                failed.append((e["file"], text))
    for name, text in failed:
        lines = text.splitlines()
        print("compile-each-alone: %s does not compile on its own:" % os.path.relpath(name))
        print("\n".join("    " + line for line in lines[:20]))
        if len(lines) > 20:
            print("    ... %d more lines" % (len(lines) - 20))
    print("compile-each-alone: %d files parsed on their own with %d jobs in %.0f s; %d failed" %
          (parsed, jobs, time.monotonic() - start, len(failed)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
