#!/usr/bin/env python3
# report-tests.py BUILD_DIR RESULTS.xml [COUNT]: what `make test` prints after ctest, from
# ctest's JUnit results: the slowest tests with their times, the tests over their time budget,
# and every outside run that needed its second run (scripts/tests/run-outside-again.sh). A
# second run that passes hides nothing only when it is named here.
import json
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

RETRY_MARK = "run-outside-again: the run failed"
# xsession.RunTime's line: "outside-run time: T s in all; N program starts S s; ..."
# (the processor times only where the driver can tell them).
RUN_TIME = re.compile(r"outside-run time: ([\d.]+) s in all; (\d+) program starts ([\d.]+) s"
                      r"(?:; processor time: the driver ([\d.]+) s, the programs ([\d.]+) s)?")
# The budgets of one test on a 2-core machine: a built program run from outside on a virtual X
# server (its script starts and drives it) and any other test, a window test that starts the
# program in its own process on a display included.
OUTSIDE_BUDGET, UNIT_BUDGET = 300.0, 20.0


def sessions(build_dir):
    """The names of the tests that run a built program from outside on a virtual X server."""
    listed = subprocess.run(["ctest", "--test-dir", build_dir, "--show-only=json-v1"], capture_output=True,
                            text=True)
    try:
        tests = json.loads(listed.stdout).get("tests", [])
    except ValueError:
        return set()
    outside = set()
    for t in tests:
        command = t.get("command", [])
        labels = [v for p in t.get("properties", []) if p.get("name") == "LABELS" for v in p.get("value", [])]
        if any("xvfb-run" in part for part in command) and (
                "outside" in labels or any(part.endswith((".sh", ".py")) for part in command)):
            outside.add(t["name"])
    return outside


def report_starts(run_times):
    """The share of the outside runs' time spent starting the programs, and their processor time."""
    if not run_times:
        return
    told = {n: v for n, v in run_times.items() if v[1]}
    total = sum(seconds for seconds, _ in run_times.values())
    if not told:
        print("Outside runs: %d, %.0f s in all; none said how long its program starts took" % (len(run_times), total))
        return
    seconds = sum(s for s, _ in told.values())
    starts = sum(v[1][1] for v in told.values())
    starting = sum(v[1][2] for v in told.values())
    driver = sum(v[1][3] for v in told.values())
    programs = sum(v[1][4] for v in told.values())
    print("Outside runs: %d, %.0f s in all; %d program starts took %.0f s, %.1f %% of the %.0f s of the %d runs that "
          "tell; processor time: the programs %.0f s, the drivers %.0f s" %
          (len(run_times), total, starts, starting, 100.0 * starting / seconds if seconds else 0.0, seconds, len(told),
           programs, driver))
    silent = sorted(n for n, v in run_times.items() if not v[1])
    if silent:
        print("  not telling their starts: %s" % ", ".join(silent))


def main():
    if len(sys.argv) < 3:
        print("usage: report-tests.py BUILD_DIR RESULTS.xml [COUNT]")
        return 2
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    on_display = sessions(sys.argv[1])
    try:
        cases = ElementTree.parse(sys.argv[2]).getroot().iter("testcase")
    except (OSError, ElementTree.ParseError) as e:
        print("report-tests: no test results to report (%s)" % e)
        return 1
    tests = []
    # Per outside run: its time, and the sums of its lines (a run that needed its second run
    # prints two).
    run_times = {}
    for case in cases:
        out = case.findtext("system-out") or ""
        name = case.get("name", "?")
        seconds = float(case.get("time", "0") or 0)
        tests.append((seconds, name, name in on_display, RETRY_MARK in out))
        if name in on_display:
            lines = [[float(v or 0) for v in m.groups()] for m in RUN_TIME.finditer(out)]
            run_times[name] = (seconds, [sum(column) for column in zip(*lines)] if lines else None)
    if not tests:
        print("report-tests: the results hold no test")
        return 1
    tests.sort(reverse=True)
    print("The %d slowest of %d tests:" % (min(count, len(tests)), len(tests)))
    for seconds, name, _, _ in tests[:count]:
        print("  %8.1f s  %s" % (seconds, name))
    print("All tests: %.0f s of test time in all" % sum(t[0] for t in tests))
    over = [(s, n) for s, n, outside, _ in tests if s > (OUTSIDE_BUDGET if outside else UNIT_BUDGET)]
    if over:
        print("Over their budget (a program run from outside %.0f s, another test %.0f s, as on 2 cores):" %
              (OUTSIDE_BUDGET, UNIT_BUDGET))
        for seconds, name in over:
            print("  %8.1f s  %s" % (seconds, name))
    report_starts(run_times)
    retried = [n for _, n, _, again in tests if again]
    if retried:
        print("Needed their second run (a fault until shown otherwise): %s" % ", ".join(sorted(retried)))
    else:
        print("No outside run needed its second run.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
