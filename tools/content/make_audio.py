#!/usr/bin/python3
"""Writes the game's sounds: short WAV effects synthesised here, and the music
pieces, synthesised here and encoded to AAC (.m4a) with the ffmpeg command.

Everything goes under Content/audio/. The effects are 16-bit mono PCM at
22050 Hz; the music is mono AAC at 32 kbit/s. The same run gives the same
samples (the noise has a fixed seed).
"""
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050


def write_wav(path, samples, rate=RATE):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        frames = bytearray()
        for s in samples:
            v = max(-1.0, min(1.0, s))
            frames += struct.pack("<h", int(round(v * 32767)))
        out.writeframes(bytes(frames))


def envelope(i, n, attack=0.01, release=0.3):
    """A simple attack-release envelope over n samples."""
    t = i / RATE
    length = n / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (length - t) / (release * length)) if release > 0 else 1.0
    return max(0.0, min(a, r))


def tone(freq_start, freq_end, seconds, shape="sine", volume=0.6, attack=0.005, release=0.4):
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        f = freq_start + (freq_end - freq_start) * i / max(1, n - 1)
        phase += 2 * math.pi * f / RATE
        if shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
            v *= 0.5
        elif shape == "triangle":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:
            v = math.sin(phase)
        out.append(v * volume * envelope(i, n, attack, release))
    return out


def noise(seconds, volume=0.5, seed=1, lowpass=0.2, attack=0.01, release=0.8):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out = []
    last = 0.0
    for i in range(n):
        last += lowpass * (rng.uniform(-1, 1) - last)
        out.append(last * volume * envelope(i, n, attack, release) * 3)
    return out


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def note_freq(name):
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + (octave - 4) * 12) / 12)


def melody(notes, beat, shape="triangle", volume=0.35):
    """notes: list of (name or None, beats)."""
    out = []
    for name, beats in notes:
        seconds = beats * beat
        if name is None:
            out.extend(silence(seconds))
        else:
            f = note_freq(name)
            out.extend(tone(f, f, seconds, shape, volume, attack=0.01, release=0.3))
    return out


EFFECTS = {
    # The heroes and the level.
    "playerSwitch": lambda: tone(300, 900, 0.25, "triangle", 0.6),
    "treasure": lambda: concat(*[tone(note_freq(n), note_freq(n), 0.12, "sine", 0.5, release=0.6)
                                 for n in ("C5", "E5", "G5", "C6")]),
    "dash": lambda: noise(0.3, 0.5, seed=2, lowpass=0.08, attack=0.05, release=0.7),
    "sword": lambda: mix(noise(0.18, 0.4, seed=3, lowpass=0.5, release=0.9),
                         tone(1400, 600, 0.18, "sine", 0.2)),
    "killed": lambda: tone(500, 120, 0.45, "square", 0.4),
    # Pick-ups, switches, doors and gates.
    "coin": lambda: concat(tone(988, 988, 0.06, "square", 0.3, release=0.2),
                           tone(1319, 1319, 0.12, "square", 0.3)),
    "key": lambda: concat(tone(1568, 1568, 0.08, "sine", 0.5), tone(2093, 2093, 0.2, "sine", 0.5)),
    "oneup": lambda: concat(*[tone(note_freq(n), note_freq(n), 0.08, "square", 0.3)
                              for n in ("E5", "G5", "E6", "C6", "D6", "G6")]),
    "unlock": lambda: concat(mix(noise(0.05, 0.4, seed=8, lowpass=0.6, release=0.9),
                                 tone(700, 700, 0.05, "square", 0.2)),
                             tone(1047, 1047, 0.08, "sine", 0.5), tone(1568, 1568, 0.25, "sine", 0.5)),
    "switch": lambda: tone(200, 200, 0.08, "square", 0.4, release=0.5),
    "tick": lambda: tone(1800, 1800, 0.03, "sine", 0.4, release=0.6),
    "door": lambda: mix(noise(0.6, 0.5, seed=4, lowpass=0.03, attack=0.05), tone(70, 50, 0.6, "sine", 0.3)),
    "gate": lambda: mix(noise(1.0, 0.35, seed=5, lowpass=0.05, attack=0.0, release=0.0),
                        tone(90, 90, 1.0, "triangle", 0.15, attack=0.0, release=0.0)),
    "smash": lambda: noise(0.4, 0.6, seed=6, lowpass=0.3, attack=0.002),
    "jump": lambda: tone(250, 700, 0.15, "square", 0.3),
    "water": lambda: noise(2.0, 0.3, seed=7, lowpass=0.15, attack=0.0, release=0.0),
    # Menus and shops.
    "click": lambda: tone(1200, 1200, 0.03, "square", 0.3, release=0.5),
    "select": lambda: concat(tone(660, 660, 0.05, "square", 0.3), tone(990, 990, 0.08, "square", 0.3)),
    "buy": lambda: concat(tone(1047, 1047, 0.07, "sine", 0.5), tone(1568, 1568, 0.18, "sine", 0.5)),
    "refuse": lambda: tone(180, 140, 0.3, "square", 0.35),
}


def bass_line(roots, beat, beats_each=2):
    out = []
    for r in roots:
        f = note_freq(r)
        out.extend(tone(f, f, beat * beats_each, "sine", 0.3, attack=0.01, release=0.2))
    return out


MUSIC = {
    "intro": lambda: mix(
        melody([("E4", 1), ("G4", 1), ("A4", 1), ("C5", 1), ("B4", 1), ("G4", 1), ("A4", 2),
                ("E4", 1), ("G4", 1), ("A4", 1), ("D5", 1), ("C5", 2), (None, 2)] * 1, 0.25),
        bass_line(["A2", "A2", "F2", "F2", "C3", "C3", "E2", "E2"], 0.25)),
    "story": lambda: mix(
        melody([("A4", 2), ("C5", 2), ("E5", 4), ("D5", 2), ("C5", 2), ("B4", 4)], 0.25, "sine"),
        bass_line(["A2", "F2", "D2", "E2"], 0.25, 4)),
    "end": lambda: mix(
        melody([("C5", 2), ("E5", 2), ("G5", 2), ("C6", 4), ("G5", 2), ("E5", 2), ("C5", 6)], 0.25, "sine"),
        bass_line(["C3", "G2", "A2", "F2", "C3"], 0.25, 4)),
    "levelcomplete": lambda: melody(
        [("C5", 1), ("E5", 1), ("G5", 1), ("C6", 3), ("G5", 1), ("C6", 4)], 0.15, "square", 0.3),
    "gameover": lambda: melody(
        [("G4", 2), ("F#4", 2), ("F4", 2), ("E4", 6)], 0.2, "triangle", 0.4),
    "level1": lambda: mix(
        melody([("D5", 1), ("F5", 1), ("A5", 1), ("F5", 1), ("G5", 1), ("E5", 1), ("C5", 2),
                ("D5", 1), ("A4", 1), ("D5", 1), ("F5", 1), ("E5", 2), ("D5", 2)], 0.25),
        bass_line(["D2", "D2", "C2", "C2", "Bb1", "Bb1", "A1", "A1"], 0.25)),
    "level2": lambda: mix(
        melody([("E4", 2), (None, 1), ("E4", 1), ("G4", 2), ("B4", 2),
                ("A4", 2), (None, 1), ("F#4", 1), ("E4", 4)], 0.22, "sine", 0.3),
        bass_line(["E2", "E2", "C2", "C2", "D2", "D2", "B1", "B1"], 0.22)),
}


def encode_m4a(samples, path):
    with tempfile.TemporaryDirectory() as scratch:
        source = os.path.join(scratch, "music.wav")
        write_wav(source, samples)
        subprocess.run(
            ["ffmpeg", "-loglevel", "error", "-y", "-i", source, "-c:a", "aac", "-b:a", "32k",
             "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:a", "+bitexact", path],
            check=True)


def main(root):
    audio = os.path.join(root, "Content", "audio")
    os.makedirs(audio, exist_ok=True)
    for name, make in EFFECTS.items():
        write_wav(os.path.join(audio, name + ".wav"), make())
    for name, make in MUSIC.items():
        encode_m4a(make(), os.path.join(audio, name + ".m4a"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
