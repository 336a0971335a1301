#!/usr/bin/env python3
"""Writes one face of the sky cube as a binary PPM on standard output.

Usage: make_sky.py FACE SIZE   (FACE: right left top bottom front back)

Every pixel's colour is a function of the direction it looks along, so the six
faces meet without seams. The horizon changes hue with the heading (warm
towards +X, cool towards -X, green towards +Z, purple towards -Z) and fades to
a deep blue zenith above and a dark ground below, which makes each face's
centre colour its own.
"""
import math
import sys

ZENITH = (20, 30, 90)
GROUND = (40, 30, 25)


def horizon(x, z):
    heading = math.atan2(z, x)
    c, s = math.cos(heading), math.sin(heading)
    return (160 + 80 * c, 150 + 60 * s, 170 - 60 * c)


def mix(a, b, t):
    return tuple(p + (q - p) * t for p, q in zip(a, b))


def colour(x, y, z):
    length = math.sqrt(x * x + y * y + z * z)
    x, y, z = x / length, y / length, z / length
    elevation = math.asin(max(-1.0, min(1.0, y)))
    side = horizon(x, z) if abs(x) + abs(z) > 1e-9 else ZENITH
    if elevation >= 0:
        rgb = mix(side, ZENITH, (elevation / (math.pi / 2)) ** 0.6)
    else:
        rgb = mix(side, GROUND, min(1.0, (-elevation / (math.pi / 2)) ** 0.35))
    return bytes(max(0, min(255, round(v))) for v in rgb)


# Direction of cube-map texel (s, t) in -1..1 per face, the picture's top row
# being t = -1 (the order in which the game uploads the rows).
FACES = {
    "right": lambda s, t: (1.0, -t, -s),
    "left": lambda s, t: (-1.0, -t, s),
    "top": lambda s, t: (s, 1.0, t),
    "bottom": lambda s, t: (s, -1.0, -t),
    "front": lambda s, t: (s, -t, 1.0),
    "back": lambda s, t: (-s, -t, -1.0),
}


def main():
    face, size = FACES[sys.argv[1]], int(sys.argv[2])
    out = bytearray(b"P6\n%d %d\n255\n" % (size, size))
    for row in range(size):
        t = (row + 0.5) / size * 2 - 1
        for col in range(size):
            s = (col + 0.5) / size * 2 - 1
            out += colour(*face(s, t))
    sys.stdout.buffer.write(out)


if __name__ == "__main__":
    main()
