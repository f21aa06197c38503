#!/usr/bin/python3
"""Writes the game's sounds: short WAV effects synthesised here, and the music
pieces, composed and played by music_synth.py and encoded to AAC (.m4a) with
the ffmpeg command.

Everything goes under Content/audio/. The effects are 16-bit mono PCM at
22050 Hz; the music is mono AAC at 40 kbit/s: the menu and level pieces loop
(70 s or more each, without a seam), the story and the ending last as long as
their slide lists (read from Content/story/), the jingles a few seconds. The
same run gives the same samples (the noise has fixed seeds).
"""
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import music_synth as music  # noqa: E402

RATE = 22050
MUSIC_BIT_RATE = "40k"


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


def note_freq(name):
    return music.freq(music.midi(name))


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
    # Gates, guards, walls, smashable objects and springs.
    "clank": lambda: mix(tone(180, 140, 0.25, "square", 0.25, release=0.8),
                         noise(0.25, 0.4, seed=8, lowpass=0.6, attack=0.001, release=0.9)),
    "thanks": lambda: concat(*[tone(note_freq(n), note_freq(n), 0.1, "sine", 0.45, release=0.5)
                               for n in ("G5", "C6", "E6")]),
    "crumble": lambda: mix(noise(0.7, 0.6, seed=9, lowpass=0.05, attack=0.01, release=0.6),
                           noise(0.7, 0.25, seed=10, lowpass=0.5, attack=0.01, release=0.9)),
    "thud": lambda: mix(tone(120, 60, 0.15, "sine", 0.6, attack=0.001), noise(0.1, 0.3, seed=11, lowpass=0.1)),
    "crack": lambda: mix(noise(0.2, 0.6, seed=12, lowpass=0.7, attack=0.001, release=0.9),
                         tone(900, 300, 0.12, "square", 0.2)),
    "spring": lambda: mix(tone(200, 800, 0.3, "sine", 0.5, release=0.5),
                          tone(210, 810, 0.3, "triangle", 0.2, release=0.5)),
    # Menus and shops.
    "click": lambda: tone(1200, 1200, 0.03, "square", 0.3, release=0.5),
    "select": lambda: concat(tone(660, 660, 0.05, "square", 0.3), tone(990, 990, 0.08, "square", 0.3)),
    "buy": lambda: concat(tone(1047, 1047, 0.07, "sine", 0.5), tone(1568, 1568, 0.18, "sine", 0.5)),
    "refuse": lambda: tone(180, 140, 0.3, "square", 0.35),
}


def slides_seconds(root, name, fallback):
    """How long a slide list shows its slides by itself: each slide's time
    (the header's default where a line gives none)."""
    path = os.path.join(root, "Content", name)
    try:
        with open(path) as lines:
            rows = [line.strip() for line in lines if line.strip()]
    except OSError:
        return fallback
    header = rows[0].split(",")
    default = float(header[3]) if len(header) > 3 else 0.0
    total = 0.0
    for row in rows[1:]:
        fields = row.split(",")
        total += float(fields[1]) if len(fields) > 1 and fields[1].strip() else default
    return total or fallback


def looping_piece(piece, plan):
    return music.compose(piece, plan, looping=True)


def slide_piece(key, scale, seconds, progression, seed, style):
    """A piece played once that lasts the slides: about 2.7 s a bar, its last
    bar a held chord."""
    bars = max(4, int(round(seconds / 2.7)))
    piece = music.Piece(key, scale, music.bpm_to_fill(seconds, bars), progression, seed)
    body = bars - 1
    plan = [(min(2, body), dict(style, lead=0.0), "rest")]
    left = body - plan[0][0]
    kinds = ["A", "B", "A"]
    i = 0
    while left > 0:
        n = min(4, left)
        plan.append((n, style, kinds[i % len(kinds)]))
        left -= n
        i += 1
    return music.compose(piece, plan, looping=False, end_chord_bars=1)


def jingle(notes, chord, beat, hold):
    """A short fanfare: the notes one after another (name, beats), then the
    chord held for hold seconds under the last one, with a bass and a drum."""
    rng = np.random.default_rng(7)
    at = 0.0
    track = music.Track(sum(b for _, b in notes) * beat + hold, tail=1.5)
    for name, beats in notes:
        track.add(music.lead(music.midi(name), beats * beat * 0.9), at)
        track.add(music.bell(music.midi(name), beats * beat * 0.5, 0.6), at)
        at += beats * beat
    pitches = [music.midi(n) for n in chord]
    track.add(music.pad(pitches, hold), at - notes[-1][1] * beat)
    track.add(music.bass(pitches[0] - 12, hold, 0.9), at - notes[-1][1] * beat)
    track.add(music.kick(rng), at - notes[-1][1] * beat)
    track.add(music.snare(rng, 0.6), at - notes[-1][1] * beat)
    return music.master(track.once(fade=0.6))


def make_music(root):
    story = slides_seconds(root, "story/story.dat", 32.0)
    ending = slides_seconds(root, "story/ending.dat", 24.0)
    M = music
    return {
        # The main menu: calm, in D major, 28 bars of 2.5 s.
        "intro": lambda: looping_piece(
            M.Piece("D4", M.MAJOR, 96, [0, 5, 3, 4], seed=11),
            [(4, {"arp": "updown", "drums": None, "bass": "whole"}, "rest"),
             (8, {"arp": "updown", "drums": "light", "bass": "halves"}, "A"),
             (8, {"drums": "light", "bass": "walk"}, "B"),
             (8, {"arp": "up", "drums": "light", "bass": "halves"}, "A^")]),
        # The first level: bright, in G major, 36 bars of 2 s.
        "level1": lambda: looping_piece(
            M.Piece("G3", M.MAJOR, 120, [0, 4, 5, 3], seed=21),
            [(4, {"drums": "light", "bass": "halves", "pad": False}, "rest"),
             (8, {"drums": "full", "bass": "halves"}, "A"),
             (8, {"drums": "full", "bass": "walk", "arp": "up"}, "B"),
             (8, {"drums": "full", "bass": "halves"}, "A"),
             (8, {"drums": "full", "bass": "walk", "arp": "updown"}, "B^")]),
        # The street levels: driving, in E minor, 40 bars of 1.8 s.
        "level2": lambda: looping_piece(
            M.Piece("E3", M.MINOR, 132, [0, 5, 6, 4], seed=31),
            [(4, {"drums": "rock", "bass": "eighths", "pad": False}, "rest"),
             (8, {"drums": "rock", "bass": "eighths"}, "A"),
             (8, {"drums": "rock", "bass": "eighths", "arp": "up"}, "B"),
             (8, {"drums": "rock", "bass": "eighths"}, "A^"),
             (8, {"drums": "full", "bass": "walk", "arp": "updown"}, "B"),
             (4, {"drums": "light", "bass": "eighths"}, "rest")]),
        # The Bell Tower: solemn, in D minor, bells over the beat, 32 bars of 2.2 s.
        "level3": lambda: looping_piece(
            M.Piece("D3", M.MINOR, 108, [0, 3, 5, 4, 0, 5, 6, 4], seed=61),
            [(4, {"arp": "up", "drums": None, "bass": "whole"}, "rest"),
             (8, {"arp": "updown", "drums": "full", "bass": "halves"}, "A"),
             (8, {"drums": "full", "bass": "walk", "arp": "up"}, "B"),
             (8, {"arp": "updown", "drums": "rock", "bass": "eighths"}, "A^"),
             (4, {"arp": "up", "drums": "light", "bass": "whole"}, "rest")]),
        # The story and the ending last as long as their slides.
        "story": lambda: slide_piece("A3", M.DORIAN, story, [0, 5, 3, 4], 41,
                                     {"arp": "updown", "bass": "whole", "drums": None, "lead": 0.9}),
        "end": lambda: slide_piece("C4", M.MAJOR, ending, [0, 3, 4, 0, 5, 3, 4, 4], 51,
                                   {"arp": "up", "bass": "halves", "drums": "light"}),
        "levelcomplete": lambda: jingle([("C5", 0.5), ("E5", 0.5), ("G5", 0.5), ("C6", 1.5)],
                                        ["C4", "E4", "G4", "C5"], 0.2, 1.6),
        "gameover": lambda: jingle([("G4", 1), ("F#4", 1), ("F4", 1), ("E4", 2)],
                                   ["A3", "C4", "E4"], 0.32, 1.8),
    }


def encode_m4a(samples, path):
    with tempfile.TemporaryDirectory() as scratch:
        source = os.path.join(scratch, "music.wav")
        write_wav(source, samples)
        subprocess.run(
            ["ffmpeg", "-loglevel", "error", "-y", "-i", source, "-c:a", "aac", "-b:a", MUSIC_BIT_RATE,
             "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:a", "+bitexact", path],
            check=True)


def main(root):
    audio = os.path.join(root, "Content", "audio")
    os.makedirs(audio, exist_ok=True)
    for name, make in EFFECTS.items():
        write_wav(os.path.join(audio, name + ".wav"), make())
    for name, make in make_music(root).items():
        encode_m4a(make(), os.path.join(audio, name + ".m4a"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
