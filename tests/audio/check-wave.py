#!/usr/bin/env python3
"""Checks a wave recording of the game against the "#:" lines of the console script that made it.

    check-wave.py WAV SCRIPT

The script marks the stretches to check by silencing the listener (its volume at 0) before,
between and after them: each marker leaves at least MARK_SECONDS of exact zeros, which the
float recording keeps. The stretches between the script's markers are its segments, counted
from 1; the check finds them as the last N sounding stretches of the recording, N being what
"#: segments N" says. The lines it understands:

    #: segments N            the script marks N segments
    #: louder left S         in segment S the loudest moment is louder in the left channel
    #: louder right S        ... in the right channel
    #: start S over B        segment S, which starts something, is at least START_RATIO times
                             as loud at its loudest as segment B, the same cabin before it
    #: no-clip               no sample of the whole recording goes past full scale
    #: ear-lag S MIN MAX     at segment S's loudest moment the right channel lags the left by
                             MIN to MAX milliseconds (cross-correlation's peak within 2 ms; 0
                             when one channel is all but silent, as plain panning hard to one
                             side leaves it). Headphone rendering (HRTF) delays the far ear by
                             up to about 0.7 ms; plain panning delays neither.
"""
import math
import struct
import sys

MARK_SECONDS = 0.35  # the shortest silence taken for a marker
WINDOW_SECONDS = 0.05  # loudness is measured over windows this long
MAX_LAG_SECONDS = 0.002  # how far apart the ears' signals are looked for
FAR_EAR_SILENT = 0.02  # a channel this much softer than the other holds no copy to delay
CHANNEL_RATIO = 1.5  # "louder left": the left channel's RMS at least this times the right's
# "start S over B": a start sound stands 6 dB over anything the cabin made just before it, which
# the hum, the lamps' beeps and a hazard's quiet first moments stay under.
START_RATIO = 2.0


def read_wave(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise SystemExit(f"{path}: not a wave file")
    pos, fmt, samples = 12, None, None
    while pos + 8 <= len(data):
        tag, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size] if tag != b"data" else data[pos + 8:]
        if tag == b"fmt ":
            code, channels, rate = struct.unpack("<HHI", body[:8])
            bits = struct.unpack("<H", body[14:16])[0]
            if code == 0xFFFE:
                code = struct.unpack("<H", body[24:26])[0]
            fmt = (code, channels, rate, bits)
        elif tag == b"data":
            # A recording cut short keeps the size it had when opened: take what is there.
            if 0 < size <= len(body):
                body = body[:size]
            samples = body
            break
        pos += 8 + size + (size & 1)
    if not fmt or samples is None:
        raise SystemExit(f"{path}: no format or no samples")
    code, channels, rate, bits = fmt
    if code != 3 or bits != 32 or channels != 2:
        raise SystemExit(f"{path}: expected 32-bit float stereo, got format {code}, {bits} bits,"
                         f" {channels} channels")
    count = len(samples) // 8
    values = struct.unpack(f"<{count * 2}f", samples[:count * 8])
    return rate, values[0::2], values[1::2]


def stretches(left, right, rate):
    """The sounding stretches of the recording as (start, end) sample indices."""
    mark = int(MARK_SECONDS * rate)
    out, start, quiet = [], None, 0
    for i in range(len(left)):
        if left[i] == 0.0 and right[i] == 0.0:
            quiet += 1
            if quiet == mark and start is not None:
                out.append((start, i - mark + 1))
                start = None
        else:
            if start is None:
                start = i
            quiet = 0
    if start is not None:
        out.append((start, len(left)))
    return out


def rms(values, a, b):
    if b <= a:
        return 0.0
    return math.sqrt(sum(v * v for v in values[a:b]) / (b - a))


def loudest_window(left, right, a, b, rate):
    """The start of the loudest window in [a, b) (both channels together) and its RMS."""
    w = int(WINDOW_SECONDS * rate)
    best, at = -1.0, a
    for s in range(a, max(a + 1, b - w + 1), w // 2):
        level = math.hypot(rms(left, s, s + w), rms(right, s, s + w))
        if level > best:
            best, at = level, s
    return at, best


def ear_lag(left, right, at, w, rate):
    """How many seconds the right channel lags the left over [at, at + w)."""
    reach = int(MAX_LAG_SECONDS * rate)
    near, far = sorted((rms(left, at, at + w), rms(right, at, at + w)), reverse=True)
    if far < FAR_EAR_SILENT * near:
        return 0.0  # nothing in the far ear to be late
    best, lag = 0.0, 0
    for k in range(-reach, reach + 1):
        c = sum(left[i] * right[i + k] for i in range(max(at, -k), min(at + w, len(right) - k)))
        if c > best:
            best, lag = c, k
    return lag / rate


def main():
    wav, script = sys.argv[1], sys.argv[2]
    rate, left, right = read_wave(wav)
    lines = [l[2:].split() for l in open(script) if l.startswith("#:")]
    wanted = next((int(l[1]) for l in lines if l[:1] == ["segments"]), 0)
    found = stretches(left, right, rate)
    print(f"{wav}: {len(left) / rate:.1f} s at {rate} Hz, {len(found)} sounding stretches")
    if len(found) < wanted:
        print(f"FAIL: the script marks {wanted} segments, the recording holds {len(found)}")
        return 1
    segments = found[len(found) - wanted:] if wanted else []
    for n, (a, b) in enumerate(segments, 1):
        at, level = loudest_window(left, right, a, b, rate)
        print(f"segment {n}: {a / rate:.2f} s to {b / rate:.2f} s, loudest {level:.4f} at"
              f" {at / rate:.2f} s")
    failed = 0

    def fail(text):
        nonlocal failed
        failed += 1
        print("FAIL: " + text)

    w = int(WINDOW_SECONDS * rate)
    for l in lines:
        if l[:1] == ["louder"]:
            side, s = l[1], int(l[2])
            a, b = segments[s - 1]
            at, _ = loudest_window(left, right, a, b, rate)
            lv, rv = rms(left, at, at + w), rms(right, at, at + w)
            print(f"segment {s}: left {lv:.4f}, right {rv:.4f} at its loudest")
            louder, softer = (lv, rv) if side == "left" else (rv, lv)
            if not louder >= CHANNEL_RATIO * softer:
                fail(f"segment {s} is not louder on the {side}")
        elif l[:1] == ["start"]:
            s, b = int(l[1]), int(l[3])
            _, started = loudest_window(left, right, *segments[s - 1], rate)
            _, before = loudest_window(left, right, *segments[b - 1], rate)
            ratio = started / before if before > 0 else math.inf
            print(f"segment {s}: {ratio:.2f} times as loud as segment {b} at its loudest")
            if not ratio >= START_RATIO:
                fail(f"segment {s} stands only {ratio:.2f} times over segment {b}"
                     f" (at least {START_RATIO} asked)")
        elif l[:1] == ["ear-lag"]:
            s, low, high = int(l[1]), float(l[2]), float(l[3])
            a, b = segments[s - 1]
            at, _ = loudest_window(left, right, a, b, rate)
            ms = 1000 * ear_lag(left, right, at, w, rate)
            print(f"segment {s}: the right channel lags the left by {ms:.3f} ms")
            if not low <= ms <= high:
                fail(f"segment {s}'s ear lag {ms:.3f} ms is not within {low} to {high} ms")
        elif l[:1] == ["no-clip"]:
            top = max(max(map(abs, left)), max(map(abs, right)))
            at = max(range(len(left)), key=lambda i: max(abs(left[i]), abs(right[i])))
            print(f"peak sample {top:.4f} at {at / rate:.2f} s")
            if top > 1.0:
                fail(f"a sample goes past full scale ({top:.4f} at {at / rate:.2f} s)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
