#!/usr/bin/env python3
"""The game beside its floors, measured in the same turns.

Launch: exec to the first frame shown (the game's is the main menu), from the
moment before the program is started to the moment it writes when its first
frame is swapped (QUARVL_MARK_FIRST_FRAME), against the minimal window
(quarvl_minimal_gl).

Memory: the peak resident size (wait4) of the game playing a level for 600
frames from a fresh data folder, beside three floors that run as long:

  window           quarvl_minimal_gl: the game's window and GL context, one
                   picture, 18 batches of 50 quads a frame
  window+openal    quarvl_minimal_sound: the same, with OpenAL Soft's default
                   device, a context made as the game makes it, one source
                   looping a tone
  window+openal+aac  the same source streaming the level's own music through
                   the game's music player and decoder module (libavcodec)

The game above the last floor is the game's own memory; OpenAL Soft's share
is the second floor above the first, libavcodec's the third above the second.

The programs take turns, in an order that moves round every turn, so that the
machine's load falls on each alike. Every turn's figures are printed. The
machine's load moves the peaks (llvmpipe's threads and their heaps): when a
program's own runs spread wider than --spread MiB, no difference that uses it
is given, and the script says so; neither is a difference where the program
lies below its floor.

    benchmarks/launch-memory.py [--build build] [--runs 9] [--level tutorial.first]
                                [--spread 2] [--also OTHER_GAME_PROGRAM]
                                [--launch-only] [--memory-only]

--also measures a second game program in the same turns (an older build, to
compare before and after).
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

HERE = os.path.dirname(os.path.abspath(__file__))
FLOORS = ["window", "window+openal", "window+openal+aac"]


def run(command, env, want_mark):
    """Runs the program to its end; gives (ms to the first frame or None, peak KiB)."""
    start = time.monotonic_ns()
    process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True)
    mark = None
    tail = []
    for line in process.stderr:
        if want_mark and mark is None and line.startswith("first frame shown at "):
            mark = int(line.split()[4])
        tail = (tail + [line])[-5:]
    _, status, usage = os.wait4(process.pid, 0)
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit(f"{' '.join(command)} ended with {code}:\n{''.join(tail)}")
    if want_mark and mark is None:
        sys.exit(f"{command[0]} did not say when its first frame was shown")
    ms = None if mark is None else (mark - start) / 1e6
    return ms, usage.ru_maxrss


def level_music(content, level):
    """The music file the level plays: its TMX's "music" property, as the game resolves it."""
    stage, _, name = level.partition(".")
    flow = ElementTree.parse(os.path.join(content, "Content", "gameFlow.xml")).getroot()
    for stage_node in flow.iter("stage"):
        if stage_node.get("name") != stage:
            continue
        for level_node in stage_node.iter("level"):
            if level_node.get("name") != name:
                continue
            for folder in ("Content-hires", "Content-lowres", "Content"):
                path = os.path.join(content, folder, level_node.get("filename", ""))
                if not os.path.isfile(path):
                    continue
                with open(path, encoding="utf-8") as tmx:
                    found = re.search(r'<property name="music" value="([^"]+)"', tmx.read())
                if found:
                    return os.path.join(content, "Content", found.group(1) + ".m4a")
    sys.exit(f"no music found for the level {level}: give it with --music")


def spread(values):
    return max(values) - min(values)


def above(label, memory, name, floor_name, allowed):
    """One line: the median of a program's peaks above its floor's, or why there is no figure."""
    head = f"{label} ({name} above {floor_name}):"
    for which in (name, floor_name):
        runs = memory[which]
        if spread(runs) > allowed:
            return (f"{head} no figure: the runs of {which} disagree ({min(runs):.1f} to {max(runs):.1f} MiB, "
                    f"{spread(runs):.1f} apart, more than the {allowed:.1f} allowed); the machine's load moved them")
    value, floor = statistics.median(memory[name]), statistics.median(memory[floor_name])
    if value < floor:
        return f"{head} no figure: {name} ({value:.1f} MiB) lies below its floor ({floor:.1f} MiB)"
    return f"{head} {value - floor:.1f} MiB ({value:.1f} against {floor:.1f})"


def table(title, rows, unit):
    print(f"{title}, {unit}, each turn:")
    width = max(len(name) for name in rows)
    for name, values in rows.items():
        print(f"  {name:<{width}}  " + " ".join(f"{v:7.1f}" for v in values) +
              f"   median {statistics.median(values):.1f}, spread {spread(values):.1f}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--level", default="tutorial.first")
    parser.add_argument("--frames", type=int, default=600, help="frames of each memory run")
    parser.add_argument("--content", default=os.path.join(HERE, "..", "content"))
    parser.add_argument("--music", help="the music of the third floor (default: the level's)")
    parser.add_argument("--spread", type=float, default=2.0,
                        help="MiB a program's own peaks may spread before its figures are not given")
    parser.add_argument("--also", help="a second game program measured in the same turns")
    parser.add_argument("--launch-only", action="store_true")
    parser.add_argument("--memory-only", action="store_true")
    options = parser.parse_args()
    if options.runs < 1:
        sys.exit("--runs must be at least 1")
    games = {"game": os.path.join(options.build, "quarvl")}
    if options.also:
        games["other game"] = options.also
    minimal = os.path.join(options.build, "benchmarks", "quarvl_minimal_gl")
    sound = os.path.join(options.build, "benchmarks", "quarvl_minimal_sound")
    music = options.music or level_music(options.content, options.level)
    for program in list(games.values()) + [minimal, sound, music]:
        if not os.path.isfile(program):
            sys.exit(f"not found: {program} (build the benchmarks first)")
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    env.setdefault("ALSOFT_DRIVERS", "null")
    env["QUARVL_MARK_FIRST_FRAME"] = "1"
    frames = ["--frames", str(options.frames)]
    data = tempfile.mkdtemp(prefix="quarvl-measure-")

    def game_run(program, more, mark):
        # A fresh data folder each run, so every launch is a first launch.
        shutil.rmtree(data)
        os.mkdir(data)
        return run([program, "--content", options.content, "--data", data] + more, env, mark)

    launches = {name: (lambda p=program: game_run(p, ["--frames", "2"], True)[0]) for name, program in games.items()}
    launches["window"] = lambda: run([minimal, "--frames", "2"], env, True)[0]
    peaks = {f"{name} in {options.level}": (lambda p=program: game_run(p, ["--level", options.level] + frames,
                                                                         False)[1])
             for name, program in games.items()}
    peaks["window"] = lambda: run([minimal] + frames, env, False)[1]
    peaks["window+openal"] = lambda: run([sound] + frames, env, False)[1]
    peaks["window+openal+aac"] = lambda: run([sound, "--music", music] + frames, env, False)[1]

    launch = {name: [] for name in launches}
    memory = {name: [] for name in peaks}
    try:
        for turn in range(options.runs):
            if not options.memory_only:
                names = list(launches)
                for name in names[turn % len(names):] + names[:turn % len(names)]:
                    launch[name].append(launches[name]())
            if not options.launch_only:
                names = list(peaks)
                for name in names[turn % len(names):] + names[:turn % len(names)]:
                    memory[name].append(peaks[name]() / 1024)
    finally:
        shutil.rmtree(data, ignore_errors=True)

    if not options.memory_only:
        table("exec -> first frame shown", launch, "ms")
        floor = launch["window"]
        for name in games:
            ratios = [g / m for g, m in zip(launch[name], floor)]
            print(f"{name} against the minimal window: {statistics.median(launch[name]) / statistics.median(floor):.2f}"
                  f" x (medians; each turn {min(ratios):.2f} to {max(ratios):.2f} x)")
    if not options.launch_only:
        table("peak resident", memory, "MiB")
        print(f"(the level's music: {os.path.relpath(music)}; spread allowed {options.spread:.1f} MiB)")
        for name in list(peaks)[:len(games)]:
            print(above("above the window", memory, name, "window", options.spread))
            print(above("its own, libraries taken out", memory, name, "window+openal+aac", options.spread))
        print(above("OpenAL Soft", memory, "window+openal", "window", options.spread))
        print(above("the music decoder, libavcodec and what it loads", memory, "window+openal+aac",
                    "window+openal", options.spread))

if __name__ == "__main__":
    main()
