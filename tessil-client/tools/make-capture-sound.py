#!/usr/bin/env python3
"""Makes the mapshot capture sound, public/screenshot-soundeffect.mp4: a short shutter click.

Two clicks of decaying filtered noise, synthesised here and encoded as AAC in MP4 by the
system's GStreamer (plug-ins base and good, and gstreamer1.0-libav for the AAC encoder),
driven through ctypes so no binding or command-line tool is needed. Only needed to remake
the committed file:  python3 tools/make-capture-sound.py
"""
import ctypes
import math
import random
import struct
import sys
import tempfile
import wave
from pathlib import Path

RATE = 48000
OUT = Path(__file__).resolve().parent.parent / "public" / "screenshot-soundeffect.mp4"


def shutter() -> bytes:
    rng = random.Random(7)  # the same file every time
    samples = [0.0] * int(RATE * 0.22)
    for start, length, level in ((0.0, 0.05, 0.9), (0.09, 0.09, 0.6)):
        low = 0.0
        for i in range(int(RATE * length)):
            # One-pole low-pass over white noise with a quick exponential decay.
            low += 0.35 * (rng.uniform(-1, 1) - low)
            samples[int(RATE * start) + i] += level * low * math.exp(-i / (RATE * length / 5))
    return b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples)


def encode(wav: Path, out: Path) -> None:
    gst = ctypes.CDLL("libgstreamer-1.0.so.0")
    gst.gst_init(None, None)
    gst.gst_parse_launch.restype = ctypes.c_void_p
    gst.gst_parse_launch.argtypes = [ctypes.c_char_p, ctypes.c_void_p]
    gst.gst_element_get_bus.restype = ctypes.c_void_p
    gst.gst_element_get_bus.argtypes = [ctypes.c_void_p]
    gst.gst_element_set_state.argtypes = [ctypes.c_void_p, ctypes.c_int]
    gst.gst_bus_timed_pop_filtered.restype = ctypes.c_void_p
    gst.gst_bus_timed_pop_filtered.argtypes = [ctypes.c_void_p, ctypes.c_uint64, ctypes.c_int]
    description = f'filesrc location="{wav}" ! wavparse ! audioconvert ! audioresample ! avenc_aac bitrate=96000 ! mp4mux faststart=true ! filesink location="{out}"'
    pipeline = gst.gst_parse_launch(description.encode(), None)
    if not pipeline:
        sys.exit("GStreamer could not build the pipeline (is gstreamer1.0-libav installed?)")
    GST_STATE_NULL, GST_STATE_PLAYING = 1, 4
    GST_MESSAGE_EOS, GST_MESSAGE_ERROR = 1 << 0, 1 << 1
    gst.gst_element_set_state(pipeline, GST_STATE_PLAYING)
    bus = gst.gst_element_get_bus(pipeline)
    message = gst.gst_bus_timed_pop_filtered(bus, 10 * 1_000_000_000, GST_MESSAGE_EOS | GST_MESSAGE_ERROR)
    kind = ctypes.cast(ctypes.c_void_p(message + 64), ctypes.POINTER(ctypes.c_int)).contents.value if message else 0
    gst.gst_element_set_state(pipeline, GST_STATE_NULL)
    if kind != GST_MESSAGE_EOS:
        sys.exit("GStreamer failed to encode the sound")


def main() -> None:
    with tempfile.TemporaryDirectory() as folder:
        wav = Path(folder) / "shutter.wav"
        with wave.open(str(wav), "wb") as file:
            file.setnchannels(1)
            file.setsampwidth(2)
            file.setframerate(RATE)
            file.writeframes(shutter())
        encode(wav, OUT)
    print(f"wrote {OUT} ({OUT.stat().st_size} bytes)")


if __name__ == "__main__":
    main()
