"""The game's music, composed and played here with numpy: a small sequencer
with a lead voice, chord pads, a bass, a plucked arpeggio and a drum kit.

A piece is a key, a tempo, a chord progression (one chord a bar) and a plan of
sections. The melody is made phrase by phrase from the chords (chord tones on
the strong beats, steps of the scale between them) with a fixed seed, so a run
always gives the same samples. Looping pieces are rendered one loop long and
the sound that rings past the end is folded back onto the start, so the end
runs into the beginning without a seam. Pieces played once end on a held
chord that fades out.
"""
import math

import numpy as np

RATE = 22050

NOTE_OFFSETS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]
DORIAN = [0, 2, 3, 5, 7, 9, 10]


def midi(name):
    """MIDI number of a note name such as C4, F#3 or Bb2."""
    semis = NOTE_OFFSETS[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + semis


def freq(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def times(n):
    return np.arange(n) / RATE


def adsr(n, hold, attack, decay, sustain, release):
    """An envelope n samples long: attack, decay to sustain, held until hold
    samples, then released."""
    t = times(n)
    hold_t = hold / RATE
    env = np.where(t < attack, t / max(attack, 1e-6),
                   sustain + (1.0 - sustain) * np.exp(-(t - attack) / max(decay, 1e-6)))
    level_at_hold = env[min(hold, n - 1)] if n else 0.0
    after = t >= hold_t
    env[after] = level_at_hold * np.exp(-(t[after] - hold_t) / max(release, 1e-6))
    return env


def additive(f, n, harmonics, detune=0.0, vibrato=0.0):
    """A sum of harmonics (k, amplitude) of f, kept below the Nyquist limit."""
    t = times(n)
    wobble = 1.0 + vibrato * np.sin(2 * math.pi * 5.2 * t) * np.minimum(t / 0.4, 1.0)
    phase = 2 * math.pi * f * (1.0 + detune) * np.cumsum(wobble) / RATE
    out = np.zeros(n)
    for k, amp in harmonics:
        if f * k < RATE * 0.45:
            out += amp * np.sin(k * phase)
    return out


def lead(note, seconds, velocity=1.0):
    hold = int(seconds * RATE)
    n = hold + int(0.35 * RATE)
    wave = additive(freq(note), n, [(1, 1.0), (2, 0.25), (3, 0.33), (5, 0.16), (7, 0.08)],
                    vibrato=0.004)
    return 0.30 * velocity * wave * adsr(n, hold, 0.012, 0.18, 0.65, 0.09)


def bell(note, seconds, velocity=1.0):
    hold = int(seconds * RATE)
    n = hold + int(0.5 * RATE)
    wave = additive(freq(note), n, [(1, 1.0), (2, 0.5), (3, 0.12), (4.2, 0.1)])
    t = times(n)
    return 0.22 * velocity * wave * np.exp(-t / 0.35) * np.minimum(t / 0.004, 1.0)


def pad(notes, seconds, velocity=1.0):
    hold = int(seconds * RATE)
    n = hold + int(0.7 * RATE)
    out = np.zeros(n)
    saw = [(k, 1.0 / k) for k in range(1, 7)]
    for note in notes:
        for detune in (-0.003, 0.003):
            out += additive(freq(note), n, saw, detune=detune)
    env = adsr(n, hold, 0.25, 0.6, 0.8, 0.35)
    return 0.045 * velocity * out * env


def bass(note, seconds, velocity=1.0):
    hold = int(seconds * RATE)
    n = hold + int(0.12 * RATE)
    wave = additive(freq(note), n, [(1, 1.0), (2, 0.35), (3, 0.15), (4, 0.06)])
    return 0.32 * velocity * wave * adsr(n, hold, 0.006, 0.25, 0.55, 0.05)


def kick(rng, velocity=1.0):
    n = int(0.35 * RATE)
    t = times(n)
    f = 48.0 + 100.0 * np.exp(-t / 0.03)
    phase = 2 * math.pi * np.cumsum(f) / RATE
    return 0.55 * velocity * np.sin(phase) * np.exp(-t / 0.12)


def snare(rng, velocity=1.0):
    n = int(0.25 * RATE)
    t = times(n)
    hiss = rng.uniform(-1.0, 1.0, n)
    hiss = np.diff(hiss, prepend=0.0) * 0.5
    body = np.sin(2 * math.pi * 185.0 * t) * np.exp(-t / 0.05)
    return 0.22 * velocity * (hiss * np.exp(-t / 0.07) + 0.6 * body)


def hat(rng, velocity=1.0):
    n = int(0.08 * RATE)
    t = times(n)
    hiss = np.diff(rng.uniform(-1.0, 1.0, n), prepend=0.0)
    return 0.07 * velocity * hiss * np.exp(-t / 0.018)


class Track:
    """A buffer one piece long (plus room for what rings past its end)."""

    def __init__(self, seconds, tail=2.0):
        self.length = int(round(seconds * RATE))
        self.data = np.zeros(self.length + int(tail * RATE))

    def add(self, sound, at):
        start = int(round(at * RATE))
        if start >= len(self.data):
            return
        end = min(len(self.data), start + len(sound))
        self.data[start:end] += sound[:end - start]

    def looped(self):
        """One loop whose ringing end is folded onto its start."""
        out = self.data[:self.length].copy()
        rest = self.data[self.length:]
        while len(rest):
            take = min(len(rest), self.length)
            out[:take] += rest[:take]
            rest = rest[take:]
        return out

    def once(self, fade):
        """The whole piece with its ringing end, faded over its last fade seconds."""
        out = self.data.copy()
        nz = np.nonzero(np.abs(out) > 1e-4)[0]
        end = nz[-1] + 1 if len(nz) else len(out)
        out = out[:end]
        n = min(len(out), int(fade * RATE))
        out[len(out) - n:] *= np.linspace(1.0, 0.0, n)
        return out


def master(samples, peak=0.85):
    top = np.max(np.abs(samples)) or 1.0
    return np.tanh(samples / top * 1.1) / math.tanh(1.1) * peak


# Rhythms of a melody bar, in eighths (8 to a bar).
RHYTHMS = [[2, 2, 2, 2], [3, 1, 2, 2], [2, 1, 1, 4], [4, 2, 2], [1, 1, 2, 2, 2],
           [2, 2, 4], [3, 3, 2], [2, 4, 2], [1, 1, 1, 1, 4]]
CADENCE_RHYTHMS = [[2, 2, 4], [4, 4], [2, 6], [8]]


class Piece:
    def __init__(self, key, scale, bpm, progression, seed, low=None, high=None):
        self.tonic = midi(key)
        self.scale = scale
        self.beat = 60.0 / bpm
        self.bar = 4 * self.beat
        self.progression = progression
        self.rng = np.random.default_rng(seed)
        self.low = self.tonic + 7 if low is None else low
        self.high = self.tonic + 24 if high is None else high

    def degree(self, d, octave=0):
        """The MIDI note of scale degree d (0 the tonic), octaves counted from the key."""
        o, i = divmod(d, len(self.scale))
        return self.tonic + 12 * (o + octave) + self.scale[i]

    def chord(self, bar):
        root = self.progression[bar % len(self.progression)]
        return [self.degree(root), self.degree(root + 2), self.degree(root + 4)]

    def chord_tones(self, bar):
        pitch_classes = {n % 12 for n in self.chord(bar)}
        return [n for n in range(self.low, self.high + 1) if n % 12 in pitch_classes]

    def scale_tones(self):
        pcs = {(self.tonic + s) % 12 for s in self.scale}
        return [n for n in range(self.low, self.high + 1) if n % 12 in pcs]

    def phrase(self, first_bar, bars, start_note, final):
        """A melody of bars bars from first_bar: a list of (bar offset in
        eighths, length in eighths, note)."""
        notes = []
        steps = self.scale_tones()
        current = start_note
        for b in range(bars):
            last = b == bars - 1
            pool = CADENCE_RHYTHMS if last else RHYTHMS
            rhythm = pool[self.rng.integers(len(pool))]
            pos = 0
            for i, length in enumerate(rhythm):
                strong = pos % 4 == 0
                chord = self.chord_tones(first_bar + b)
                if last and i == len(rhythm) - 1:
                    # The phrase ends on the chord's root, the tonic at the end of a piece.
                    target = self.tonic if final else self.chord(first_bar + b)[0]
                    choices = [n for n in chord if n % 12 == target % 12] or chord
                    current = min(choices, key=lambda n: abs(n - current))
                elif strong:
                    near = sorted(chord, key=lambda n: abs(n - current))[:3]
                    current = near[self.rng.integers(len(near))]
                else:
                    at = min(range(len(steps)), key=lambda k: abs(steps[k] - current))
                    move = [-2, -1, -1, 1, 1, 2][self.rng.integers(6)]
                    current = steps[max(0, min(len(steps) - 1, at + move))]
                notes.append((b * 8 + pos, length, current))
                pos += length
        return notes

    def play_melody(self, track, at, notes, voice=lead, velocity=1.0, transpose=0):
        eighth = self.beat / 2
        for offset, length, note in notes:
            track.add(voice(note + transpose, length * eighth * 0.92, velocity), at + offset * eighth)


def accompany(piece, track, at, bar, style):
    """One bar of harmony and rhythm under the melody."""
    chord = piece.chord(bar)
    beat = piece.beat
    rng = piece.rng
    if style.get("pad", True):
        track.add(pad([n - 12 for n in chord] + [chord[0]], piece.bar * 0.98, style.get("padLevel", 1.0)), at)
    root = chord[0] - 24
    pattern = style.get("bass", "halves")
    if pattern == "halves":
        track.add(bass(root, beat * 1.8), at)
        track.add(bass(root + 7 if bar % 2 else root, beat * 1.8), at + 2 * beat)
    elif pattern == "eighths":
        for i in range(8):
            note = root + (12 if i % 4 == 3 else 0)
            track.add(bass(note, beat * 0.42, 0.9 if i % 2 else 1.0), at + i * beat / 2)
    elif pattern == "walk":
        for i, step in enumerate([0, 7, 12, 7]):
            track.add(bass(root + step, beat * 0.9), at + i * beat)
    elif pattern == "whole":
        track.add(bass(root, piece.bar * 0.95, 0.8), at)
    if style.get("arp"):
        order = [0, 1, 2, 1] if style["arp"] == "updown" else [0, 1, 2, 0]
        for i in range(8):
            note = chord[order[i % 4]] + (12 if i >= 4 else 0)
            track.add(bell(note, beat * 0.4, 0.7), at + i * beat / 2)
    drums = style.get("drums")
    if drums:
        for i in range(8):
            t = at + i * beat / 2
            if drums in ("full", "rock") and i in (0, 4):
                track.add(kick(rng), t)
            if drums == "rock" and i == 5:
                track.add(kick(rng, 0.7), t)
            if drums in ("full", "rock") and i in (2, 6):
                track.add(snare(rng), t)
            if drums == "light" and i == 0:
                track.add(kick(rng, 0.7), t)
            if drums == "light" and i == 4:
                track.add(snare(rng, 0.5), t)
            track.add(hat(rng, 1.0 if i % 2 == 0 else 0.6), t)


def compose(piece, plan, looping, end_chord_bars=0):
    """plan: a list of sections (bars, accompaniment style, melody kind); the
    melody kinds are "A" and "B" (each made once, then repeated with a new
    last bar), "rest" (no melody) and "A^"/"B^" (an octave higher)."""
    total_bars = sum(s[0] for s in plan) + end_chord_bars
    track = Track(total_bars * piece.bar, tail=3.0)
    themes = {}
    bar = 0
    for bars, style, kind in plan:
        for phrase_start in range(0, bars, 4):
            length = min(4, bars - phrase_start)
            at = (bar + phrase_start) * piece.bar
            base = kind.rstrip("^")
            final = not looping and bar + phrase_start + length >= total_bars - end_chord_bars
            if base in ("A", "B"):
                if base not in themes:
                    start = piece.degree(4 if base == "B" else 2, 1)
                    themes[base] = piece.phrase(bar + phrase_start, length, start, final)
                    notes = themes[base]
                else:
                    # The theme again, its last bar answered anew.
                    notes = [n for n in themes[base] if n[0] < (length - 1) * 8]
                    tail = piece.phrase(bar + phrase_start + length - 1, 1,
                                        notes[-1][2] if notes else piece.tonic + 12, final)
                    notes += [(o + (length - 1) * 8, l, n) for o, l, n in tail]
                piece.play_melody(track, at, notes, transpose=12 if kind.endswith("^") else 0,
                                  velocity=style.get("lead", 1.0))
        for b in range(bars):
            accompany(piece, track, (bar + b) * piece.bar, bar + b, style)
        bar += bars
    if end_chord_bars:
        chord = [piece.degree(0), piece.degree(2), piece.degree(4)]
        at = bar * piece.bar
        track.add(pad([n - 12 for n in chord] + [chord[0]], end_chord_bars * piece.bar, 1.2), at)
        track.add(bass(piece.tonic - 24, end_chord_bars * piece.bar, 0.8), at)
        track.add(lead(piece.tonic + 12, end_chord_bars * piece.bar * 0.8, 0.7), at)
    if looping:
        return master(track.looped())
    return master(track.once(fade=min(2.0, piece.bar)))


def bpm_to_fill(seconds, bars, beats_per_bar=4):
    """The tempo at which bars bars last seconds."""
    return 60.0 * bars * beats_per_bar / seconds
