#!/usr/bin/env python3
"""tools/fuzz-report, which bin/fuzz prints its line per harness with: the
reader's own sources are found in the coverage summary whatever path the
compiler recorded them by (a compiler cache compiles "build/../core/x.cpp"
from the build directory), every other file of the replay program is left
out, and the run's figures come from libFuzzer's log.

    fuzz_report_test.py TOOLS/FUZZ-REPORT
"""

import json
import os
import subprocess
import sys
import tempfile

LOG = """\
#102\tINITED cov: 563 ft: 1583 corp: 64/38Kb exec/s: 0 rss: 52Mb
#374512\tDONE   cov: 620 ft: 2606 corp: 485/82Kb lim: 2117 exec/s: 623 rss: 476Mb
Done 374512 runs in 601 second(s)
stat::number_of_executed_units: 374512
stat::average_exec_per_sec:     623
"""


def summary(root):
    def entry(name, covered, count):
        return {"filename": name, "summary": {"lines": {"covered": covered, "count": count}}}

    return {"data": [{"files": [
        entry(f"{root}/build-fuzz-coverage/../core/reader.cpp", 30, 40),
        entry(f"{root}/build-fuzz-coverage/../core/unrelated.cpp", 0, 500),
        entry(f"{root}/core/number.cpp", 10, 10),
    ]}]}


def report(tool, work, sources, summary_text):
    with open(os.path.join(work, "log"), "w") as f:
        f.write(LOG)
    with open(os.path.join(work, "summary.json"), "w") as f:
        f.write(summary_text)
    return subprocess.run([sys.executable, tool, os.path.join(work, "log"), os.path.join(work, "summary.json"),
                           work + "/", *sources], check=True, capture_output=True, text=True).stdout.strip()


def main():
    tool = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        root = os.path.normpath(work)
        cases = [
            # sources, summary, what the line must read
            (["core/reader.cpp", "core/number.cpp"], json.dumps(summary(root)),
             "601 s, executions 374512 (623/s), libFuzzer cov 620 ft 2606, corpus 485; lines 40/50 (80%): "
             "core/reader.cpp 30/40 (75%), core/number.cpp 10/10 (100%)"),
            (["core/reader.cpp", "core/gone.cpp"], json.dumps(summary(root)),
             "601 s, executions 374512 (623/s), libFuzzer cov 620 ft 2606, corpus 485; lines 30/40 (75%): "
             "core/reader.cpp 30/40 (75%), core/gone.cpp not in the replay program"),
            (["core/reader.cpp"], "{}",
             "601 s, executions 374512 (623/s), libFuzzer cov 620 ft 2606, corpus 485; no line coverage"),
        ]
        for sources, summary_text, expected in cases:
            got = report(tool, work, sources, summary_text)
            if got != expected:
                failures.append(f"sources {sources}:\n  expected {expected}\n  got      {got}")
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
