#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes res/sound/finished.wav, the sound played when a scan has ended.

Two soft bell tones, a fifth apart, rising: about 1.3 seconds of 8-bit mono
PCM at 11,000 samples per second, 14,599 sample bytes. The output is
committed; run this again only to change the sound.
"""

import math
import pathlib
import struct

RATE = 11000
SAMPLES = 14599
PEAK = 0.72  # of full scale, so the tones never clip when they overlap

# (start in seconds, frequency in Hz, decay time constant in seconds)
TONES = [
    (0.00, 783.99, 0.22),   # G5
    (0.16, 1174.66, 0.36),  # D6
]
# Overtones of a small bell: (frequency ratio, relative level)
PARTIALS = [(1.0, 1.0), (2.0, 0.35), (3.01, 0.12)]
ATTACK = 0.006  # seconds; a click-free start


def tone_sample(t, start, freq, decay):
    if t < start:
        return 0.0
    age = t - start
    envelope = min(1.0, age / ATTACK) * math.exp(-age / decay)
    return envelope * sum(level * math.sin(2 * math.pi * freq * ratio * age)
                          for ratio, level in PARTIALS)


def samples():
    raw = []
    for n in range(SAMPLES):
        t = n / RATE
        raw.append(sum(tone_sample(t, *tone) for tone in TONES))
    scale = PEAK / max(abs(v) for v in raw)
    # The last 30 ms fade to silence so the sound does not end in a click.
    fade = int(0.03 * RATE)
    out = bytearray()
    for n, v in enumerate(raw):
        if n >= SAMPLES - fade:
            v *= (SAMPLES - n) / fade
        out.append(max(0, min(255, round(128 + 127 * v * scale))))  # 8-bit PCM is unsigned
    return bytes(out)


def wav(data):
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE, 1, 8)  # PCM, mono, 1 byte per sample
    pad = b"\0" if len(data) % 2 else b""  # RIFF chunks are word-aligned
    body = (b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt +
            b"data" + struct.pack("<I", len(data)) + data + pad)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main():
    target = pathlib.Path(__file__).resolve().parent.parent / "sound" / "finished.wav"
    target.write_bytes(wav(samples()))
    print(f"wrote {target} ({SAMPLES} samples, {SAMPLES / RATE:.3f} s)")


if __name__ == "__main__":
    main()
