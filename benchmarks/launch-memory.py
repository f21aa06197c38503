#!/usr/bin/env python3
"""The game beside the minimal SDL2 + GLES 1.1 program, measured in one run.

Launch: exec to the first frame shown (the game's is the main menu), from the
moment before the program is started to the moment it writes when its first
frame is swapped (QUARVL_MARK_FIRST_FRAME). Memory: the peak resident size of
the game playing a level for 600 frames, and of the minimal program drawing
its 18 batches of 50 quads for 600 frames. The programs take turns, so that
the machine's load falls on both alike; medians are given.

    benchmarks/launch-memory.py [--build build] [--runs 9] [--level tutorial.first]
                                [--also OTHER_GAME_PROGRAM] [--launch-only]

--also measures a second game program in the same turns (an older build, to
compare before and after).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def run(command, env, want_mark):
    """Runs the program to its end; gives (ms to the first frame or None, peak KiB)."""
    start = time.monotonic_ns()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                               text=True)
    mark = None
    for line in process.stderr:
        if want_mark and mark is None and line.startswith("first frame shown at "):
            mark = int(line.split()[4])
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"{command[0]} ended with {process.returncode}")
    ms = None if mark is None else (mark - start) / 1e6
    return ms, usage.ru_maxrss


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--level", default="tutorial.first")
    parser.add_argument("--content", default=os.path.join(HERE, "..", "content"))
    parser.add_argument("--also", help="a second game program measured in the same turns")
    parser.add_argument("--launch-only", action="store_true")
    options = parser.parse_args()
    programs = {"game": os.path.join(options.build, "quarvl")}
    if options.also:
        programs["other game"] = options.also
    minimal = os.path.join(options.build, "benchmarks", "quarvl_minimal_gl")
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    env.setdefault("ALSOFT_DRIVERS", "null")
    env["QUARVL_MARK_FIRST_FRAME"] = "1"
    data = tempfile.mkdtemp(prefix="quarvl-measure-")
    try:
        names = list(programs) + ["minimal"]
        launch = {name: [] for name in names}
        memory = {name: [] for name in names}

        def game_run(program, more, mark):
            # A fresh data folder each run, so every launch is a first launch.
            shutil.rmtree(data)
            os.mkdir(data)
            return run([program, "--content", options.content, "--data", data] + more, env, mark)

        for _ in range(options.runs):
            for name, program in programs.items():
                launch[name].append(game_run(program, ["--frames", "2"], True)[0])
            launch["minimal"].append(run([minimal, "--frames", "2"], env, True)[0])
            if options.launch_only:
                continue
            for name, program in programs.items():
                memory[name].append(game_run(program, ["--level", options.level, "--frames", "600"], False)[1])
            memory["minimal"].append(run([minimal, "--frames", "600"], env, False)[1])
    finally:
        shutil.rmtree(data, ignore_errors=True)
    m = statistics.median(launch["minimal"])
    print(f"exec -> first frame, minimal program: {m:.1f} ms")
    for name in programs:
        g = statistics.median(launch[name])
        print(f"exec -> first frame, {name}: {g:.1f} ms, ratio {g / m:.2f}"
              f"  (runs {', '.join(f'{x:.0f}' for x in launch[name])})")
    if options.launch_only:
        return
    m = statistics.median(memory["minimal"]) / 1024
    print(f"peak resident, minimal program: {m:.1f} MiB")
    for name in programs:
        g = statistics.median(memory[name]) / 1024
        print(f"peak resident, {name} in {options.level}: {g:.1f} MiB, above the minimal program {g - m:.1f} MiB")

if __name__ == "__main__":
    main()
