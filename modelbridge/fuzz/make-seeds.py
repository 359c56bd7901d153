#!/usr/bin/env python3
"""Writes the seeds of FakeModelConvert, deterministically: byte strings that the target turns
into fake SketchUp models (see Build() there for what each byte means).

Usage: modelbridge/fuzz/make-seeds.py
"""
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus", "FakeModelConvert")

SEEDS = {
    # no material, no layer, one list, no definition; one face of four points, two triangles
    "square": bytes([0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0,
                     120, 120, 120, 120, 120, 124, 120, 120, 120,
                     124, 120, 120, 120, 120, 124, 124, 120, 120, 124, 120, 120,
                     124, 124, 120, 120, 120, 124, 124, 124, 120, 124, 124, 120,
                     120, 124, 120, 120, 120, 124, 120, 124, 120, 120, 124, 120,
                     6, 0, 1, 2, 0, 2, 3, 0, 0]),
    "empty": b"",
}


def main():
    os.makedirs(CORPUS, exist_ok=True)
    rng = random.Random(33)
    for i in range(6):
        SEEDS["random-%d" % i] = bytes(rng.randrange(256) for _ in range(96 + 32 * i))
    for name, data in SEEDS.items():
        with open(os.path.join(CORPUS, name + ".bin"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
