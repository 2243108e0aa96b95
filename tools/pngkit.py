"""The drawing kit of the asset generators under tools/: an RGBA PNG writer and the shape tests it draws with.

A picture is a function pixel(x, y) -> (r, g, b, a) in 0..1, with x to the right and y from the top, in pixels;
shapes are tests test(x, y) -> bool, put together with layers(). No third-party modules.
"""

import struct
import zlib


def png(width, height, pixel, samples=4):
    """pixel(x, y) -> (r, g, b, a) in 0..1, y from the top; samples x samples points a pixel."""
    raw = bytearray()
    n = samples * samples
    for y in range(height):
        raw.append(0)
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    r, g, b, a = pixel(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            a = acc[3] / n
            rgb = [acc[i] / acc[3] if acc[3] > 0 else 0 for i in range(3)]
            raw += bytes(max(0, min(255, round(v * 255))) for v in rgb + [a])

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


CLEAR = (0, 0, 0, 0)
WHITE = (1, 1, 1, 1)
DARK = (0.1, 0.1, 0.12, 1)


def layers(*shapes):
    """The last shape that covers a point gives its colour."""
    def pixel(x, y):
        out = CLEAR
        for test, c in shapes:
            if test(x, y):
                out = c
        return out
    return pixel


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def seg(ax, ay, bx, by, w):
    def test(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= (w / 2) ** 2
    return test


def poly(*points):
    """A convex polygon, corners in either order."""
    def test(x, y):
        sign = 0
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            s = (bx - ax) * (y - ay) - (by - ay) * (x - ax)
            if s != 0:
                if sign == 0:
                    sign = 1 if s > 0 else -1
                elif (s > 0) != (sign > 0):
                    return False
        return True
    return test


def union(*tests):
    return lambda x, y: any(t(x, y) for t in tests)


def rgba(c, a=1.0):
    return (c[0], c[1], c[2], a)
