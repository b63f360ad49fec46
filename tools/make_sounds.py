#!/usr/bin/env python3
"""Generates the game's sound effects and music loop into data/sounds/ from the parameters below.

Every sound is synthesised from a few parameters (oscillator, pitch sweep, noise, envelope), so the files
are reproducible: running this script again gives byte-identical output. Besides the WAV files it writes
data/sounds/sounds.json, the table the audio manager reads (file and base volume of each named sound, and
the music playlists).

Usage: python3 tools/make_sounds.py [output folder]   (default: data/sounds next to this script's parent)
Needs only the Python standard library.
"""

import json
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050

# Each layer is one voice; a sound mixes its layers.
#   wave:   "sine", "square", "saw", "triangle" or "noise"
#   f0, f1: start and end frequency in Hz (exponential sweep); noise ignores them
#   start:  seconds from the sound's start; dur: length in seconds
#   attack, release: envelope ramps in seconds; decay: exponential fall-off per second (0 = none)
#   gain:   level of the layer
#   vibrato: (rate Hz, depth as a fraction of the frequency)
#   lowpass: one-pole low-pass cut-off in Hz for noise (0 = none)
SOUNDS = {
    "UIClickSimple": {"volume": 0.6, "layers": [
        {"wave": "square", "f0": 1800, "f1": 1200, "dur": 0.035, "attack": 0.001, "release": 0.02, "gain": 0.35},
    ]},
    "UIClickError": {"volume": 0.6, "layers": [
        {"wave": "square", "f0": 220, "f1": 180, "dur": 0.09, "attack": 0.002, "release": 0.03, "gain": 0.35},
        {"wave": "square", "f0": 180, "f1": 150, "start": 0.11, "dur": 0.12, "attack": 0.002, "release": 0.05,
         "gain": 0.35},
    ]},
    "UIOpen": {"volume": 0.5, "layers": [
        {"wave": "sine", "f0": 400, "f1": 900, "dur": 0.16, "attack": 0.01, "release": 0.06, "gain": 0.5},
        {"wave": "triangle", "f0": 800, "f1": 1800, "dur": 0.16, "attack": 0.01, "release": 0.06, "gain": 0.2},
    ]},
    "UITwoClicks": {"volume": 0.6, "layers": [
        {"wave": "square", "f0": 1600, "f1": 1100, "dur": 0.03, "attack": 0.001, "release": 0.02, "gain": 0.35},
        {"wave": "square", "f0": 2000, "f1": 1400, "start": 0.08, "dur": 0.03, "attack": 0.001,
         "release": 0.02, "gain": 0.35},
    ]},
    "UITriggerOn": {"volume": 0.6, "layers": [
        {"wave": "sine", "f0": 600, "f1": 1200, "dur": 0.08, "attack": 0.003, "release": 0.04, "gain": 0.5},
    ]},
    "UITriggerOff": {"volume": 0.6, "layers": [
        {"wave": "sine", "f0": 1200, "f1": 600, "dur": 0.08, "attack": 0.003, "release": 0.04, "gain": 0.5},
    ]},
    "ToggleSwitch": {"volume": 0.6, "layers": [
        {"wave": "square", "f0": 300, "f1": 1500, "dur": 0.18, "attack": 0.005, "release": 0.05, "gain": 0.25},
        {"wave": "noise", "dur": 0.05, "attack": 0.001, "release": 0.04, "gain": 0.2, "lowpass": 4000},
    ]},
    "Switch": {"volume": 0.6, "layers": [
        {"wave": "saw", "f0": 200, "f1": 700, "dur": 0.35, "attack": 0.02, "release": 0.1, "gain": 0.25,
         "vibrato": [18, 0.03]},
    ]},
    "CoinCollect": {"volume": 0.5, "layers": [
        {"wave": "square", "f0": 988, "f1": 988, "dur": 0.06, "attack": 0.002, "release": 0.01, "gain": 0.25},
        {"wave": "square", "f0": 1319, "f1": 1319, "start": 0.06, "dur": 0.16, "attack": 0.002,
         "release": 0.1, "gain": 0.25},
    ]},
    "EnergyCollect": {"volume": 0.5, "layers": [
        {"wave": "sine", "f0": 700, "f1": 1600, "dur": 0.14, "attack": 0.005, "release": 0.07, "gain": 0.45,
         "vibrato": [30, 0.05]},
    ]},
    "MetalCollect": {"volume": 0.6, "layers": [
        {"wave": "triangle", "f0": 2400, "f1": 2300, "dur": 0.3, "attack": 0.001, "decay": 14, "gain": 0.4},
        {"wave": "triangle", "f0": 3700, "f1": 3650, "dur": 0.25, "attack": 0.001, "decay": 18, "gain": 0.25},
        {"wave": "noise", "dur": 0.03, "attack": 0.001, "release": 0.02, "gain": 0.2},
    ]},
    "Equip": {"volume": 0.6, "layers": [
        {"wave": "noise", "dur": 0.06, "attack": 0.001, "release": 0.05, "gain": 0.35, "lowpass": 2500},
        {"wave": "square", "f0": 500, "f1": 750, "start": 0.04, "dur": 0.12, "attack": 0.004,
         "release": 0.06, "gain": 0.22},
    ]},
    "Craft": {"volume": 0.6, "layers": [
        {"wave": "noise", "dur": 0.05, "attack": 0.001, "release": 0.04, "gain": 0.3, "lowpass": 3000},
        {"wave": "triangle", "f0": 523, "f1": 523, "start": 0.05, "dur": 0.12, "attack": 0.004,
         "release": 0.05, "gain": 0.35},
        {"wave": "triangle", "f0": 659, "f1": 659, "start": 0.13, "dur": 0.12, "attack": 0.004,
         "release": 0.05, "gain": 0.35},
        {"wave": "triangle", "f0": 784, "f1": 784, "start": 0.21, "dur": 0.25, "attack": 0.004,
         "release": 0.15, "gain": 0.35},
    ]},
    "LevelUpNotification": {"volume": 0.6, "layers": [
        {"wave": "square", "f0": 523, "f1": 523, "dur": 0.1, "attack": 0.004, "release": 0.03, "gain": 0.2},
        {"wave": "square", "f0": 659, "f1": 659, "start": 0.1, "dur": 0.1, "attack": 0.004, "release": 0.03,
         "gain": 0.2},
        {"wave": "square", "f0": 784, "f1": 784, "start": 0.2, "dur": 0.1, "attack": 0.004, "release": 0.03,
         "gain": 0.2},
        {"wave": "square", "f0": 1047, "f1": 1047, "start": 0.3, "dur": 0.35, "attack": 0.004,
         "release": 0.25, "gain": 0.22, "vibrato": [6, 0.01]},
    ]},
    "Crate_Open": {"volume": 0.6, "layers": [
        {"wave": "noise", "dur": 0.25, "attack": 0.01, "release": 0.15, "gain": 0.3, "lowpass": 1200},
        {"wave": "saw", "f0": 120, "f1": 260, "dur": 0.25, "attack": 0.02, "release": 0.1, "gain": 0.15},
    ]},
    "ExplosionSmall": {"volume": 0.5, "layers": [
        {"wave": "noise", "dur": 0.45, "attack": 0.002, "decay": 9, "gain": 0.7, "lowpass": 2200},
        {"wave": "sine", "f0": 160, "f1": 50, "dur": 0.3, "attack": 0.002, "decay": 10, "gain": 0.5},
    ]},
    "ExplosionBig": {"volume": 0.6, "layers": [
        {"wave": "noise", "dur": 1.2, "attack": 0.003, "decay": 3.5, "gain": 0.75, "lowpass": 1200},
        {"wave": "sine", "f0": 110, "f1": 32, "dur": 0.9, "attack": 0.003, "decay": 4, "gain": 0.6},
        {"wave": "noise", "start": 0.05, "dur": 0.6, "attack": 0.01, "decay": 6, "gain": 0.3, "lowpass": 5000},
    ]},
    "WarpJump": {"volume": 0.6, "layers": [
        {"wave": "saw", "f0": 80, "f1": 1400, "dur": 1.3, "attack": 0.3, "release": 0.3, "gain": 0.25,
         "vibrato": [9, 0.04]},
        {"wave": "noise", "dur": 1.3, "attack": 0.6, "release": 0.2, "gain": 0.2, "lowpass": 3000},
    ]},
    "EnergyShield": {"volume": 0.5, "layers": [
        {"wave": "sine", "f0": 180, "f1": 200, "dur": 1.6, "attack": 0.15, "release": 0.4, "gain": 0.45,
         "vibrato": [5, 0.06]},
        {"wave": "triangle", "f0": 360, "f1": 400, "dur": 1.6, "attack": 0.2, "release": 0.4, "gain": 0.2,
         "vibrato": [7, 0.04]},
    ]},
    "SlowTime": {"volume": 0.6, "layers": [
        {"wave": "sine", "f0": 900, "f1": 120, "dur": 0.8, "attack": 0.02, "release": 0.3, "gain": 0.45},
        {"wave": "triangle", "f0": 450, "f1": 60, "dur": 0.8, "attack": 0.02, "release": 0.3, "gain": 0.2},
    ]},
}

# A short music loop: an arpeggio over four chords, two beats each.
MUSIC = {
    "Music_Main": {"volume": 0.5, "bpm": 120, "chords": [
        [220.0, 261.6, 329.6], [174.6, 220.0, 261.6], [196.0, 246.9, 293.7], [164.8, 207.7, 246.9],
    ]},
}

PLAYLISTS = {"Main": ["Music_Main"]}


def oscillator(kind, phase):
    if kind == "sine":
        return math.sin(2.0 * math.pi * phase)
    frac = phase - math.floor(phase)
    if kind == "square":
        return 1.0 if frac < 0.5 else -1.0
    if kind == "saw":
        return 2.0 * frac - 1.0
    if kind == "triangle":
        return 4.0 * abs(frac - 0.5) - 1.0
    raise ValueError("unknown wave " + kind)


def render_layer(layer, out, rng):
    start = int(layer.get("start", 0.0) * RATE)
    count = int(layer["dur"] * RATE)
    attack = max(layer.get("attack", 0.005), 1e-4)
    release = layer.get("release", 0.0)
    decay = layer.get("decay", 0.0)
    gain = layer.get("gain", 0.5)
    f0 = layer.get("f0", 440.0)
    f1 = layer.get("f1", f0)
    vib_rate, vib_depth = layer.get("vibrato", [0.0, 0.0])
    cutoff = layer.get("lowpass", 0.0)
    alpha = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE) if cutoff > 0 else 1.0
    phase = 0.0
    filtered = 0.0
    duration = layer["dur"]
    for i in range(count):
        t = i / RATE
        env = min(1.0, t / attack)
        if release > 0 and t > duration - release:
            env *= max(0.0, (duration - t) / release)
        if decay > 0:
            env *= math.exp(-decay * t)
        if layer["wave"] == "noise":
            raw = rng.uniform(-1.0, 1.0)
            filtered += alpha * (raw - filtered)
            sample = filtered
        else:
            freq = f0 * (f1 / f0) ** (t / duration)
            freq *= 1.0 + vib_depth * math.sin(2.0 * math.pi * vib_rate * t)
            phase += freq / RATE
            sample = oscillator(layer["wave"], phase)
        index = start + i
        if index < len(out):
            out[index] += sample * env * gain


def render_sound(name, spec):
    rng = random.Random(name)  # noise seeded by the name: the same file every run
    length = max(l.get("start", 0.0) + l["dur"] for l in spec["layers"])
    out = [0.0] * (int(length * RATE) + 1)
    for layer in spec["layers"]:
        render_layer(layer, out, rng)
    return out


def render_music(spec):
    beat = 60.0 / spec["bpm"]
    step = beat / 4.0  # sixteenth notes
    out = [0.0] * int(len(spec["chords"]) * 2 * beat * RATE)
    rng = random.Random("music")
    pattern = [0, 1, 2, 1]
    for c, chord in enumerate(spec["chords"]):
        base = c * 2 * beat
        for n in range(8):
            f = chord[pattern[n % 4]] * (2.0 if n >= 4 else 1.0)
            render_layer({"wave": "triangle", "f0": f, "f1": f, "start": base + n * step, "dur": step * 0.95,
                          "attack": 0.005, "release": step * 0.5, "gain": 0.3}, out, rng)
        render_layer({"wave": "sine", "f0": chord[0] / 2, "f1": chord[0] / 2, "start": base, "dur": 2 * beat,
                      "attack": 0.02, "release": 0.1, "gain": 0.35}, out, rng)
    return out


def write_wav(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.9 / peak if peak > 0.9 else 1.0
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    out_dir = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "data" / "sounds"
    out_dir.mkdir(parents=True, exist_ok=True)
    table = {"sounds": {}, "playlists": PLAYLISTS}
    for name, spec in SOUNDS.items():
        write_wav(out_dir / (name + ".wav"), render_sound(name, spec))
        table["sounds"][name] = {"file": name + ".wav", "volume": spec["volume"]}
    for name, spec in MUSIC.items():
        write_wav(out_dir / (name + ".wav"), render_music(spec))
        table["sounds"][name] = {"file": name + ".wav", "volume": spec["volume"]}
    with open(out_dir / "sounds.json", "w", encoding="utf-8") as f:
        json.dump(table, f, indent=2, sort_keys=True)
        f.write("\n")
    print("wrote", len(table["sounds"]), "sounds to", out_dir)


if __name__ == "__main__":
    main()
