#!/usr/bin/env python3
"""Compares two PNG pictures pixel by pixel, within a tolerance, and draws
where they differ. Standard library only, so the picture tests need nothing
beyond python3.

    png_compare.py EXPECTED ACTUAL DIFF.png [--channel N] [--pixels N]

Exit status 0 when every channel of every pixel is within --channel of the
expected one, or at most --pixels pixels are not; 1 otherwise, after writing
DIFF.png (red: beyond the tolerance, yellow: within it but not equal, grey:
equal). 2 when a file cannot be read.
"""
import argparse
import struct
import sys
import zlib

# Antialiased edges and blended colours may round a step or two apart after
# a patch release of Qt or FreeType; a changed colour or a moved edge
# differs by far more.
DEFAULT_CHANNEL = 8
# Pixels beyond the channel tolerance still accepted: fewer than one changed
# character (a digit of 16 px bold text changes some 70 pixels), so no
# visible change passes, while a stray edge pixel or two does. A share such
# as 0.5 % (3,900 pixels) would let a missing answer mark (some 800) through.
DEFAULT_PIXELS = 16

_CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


class PngError(Exception):
    pass


def _lanes(n, byte):
    return int.from_bytes(bytes([byte]) * n, "big")


def _add(a, b, high, low):
    """Byte-wise addition modulo 256 of two rows held as big integers."""
    return ((a & low) + (b & low)) ^ ((a ^ b) & high)


def _unfilter(raw, width, height, bpp):
    stride = width * bpp
    rows = []
    prev = bytes(stride)
    high, low = _lanes(stride, 0x80), _lanes(stride, 0x7F)
    pos = 0
    for _ in range(height):
        kind = raw[pos]
        line = raw[pos + 1:pos + 1 + stride]
        pos += 1 + stride
        if len(line) != stride:
            raise PngError("picture data ends early")
        if kind == 0:
            out = line
        elif kind == 2:  # up: whole row at once
            out = _add(int.from_bytes(line, "big"), int.from_bytes(prev, "big"), high, low).to_bytes(stride, "big")
        elif kind == 1:  # sub: a running sum per channel, by doubling strides
            x = int.from_bytes(line, "big")
            shift = bpp
            while shift < stride:
                x = _add(x, x >> (8 * shift), high, low)
                shift *= 2
            out = x.to_bytes(stride, "big")
        elif kind == 3:  # average
            buf = bytearray(line)
            for i in range(stride):
                left = buf[i - bpp] if i >= bpp else 0
                buf[i] = (buf[i] + ((left + prev[i]) >> 1)) & 0xFF
            out = bytes(buf)
        elif kind == 4:  # paeth
            buf = bytearray(line)
            for i in range(stride):
                if i >= bpp:
                    a, c = buf[i - bpp], prev[i - bpp]
                else:
                    a = c = 0
                b = prev[i]
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                buf[i] = (buf[i] + pred) & 0xFF
            out = bytes(buf)
        else:
            raise PngError(f"unknown row filter {kind}")
        rows.append(out)
        prev = out
    return rows


def read_png(path):
    """Answers (width, height, rows): one bytes object of RGBA per row."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise PngError(f"{path}: not a PNG file")
    pos, idat, palette, header = 8, [], b"", None
    while pos + 8 <= len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise PngError(f"{path}: no header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or interlace != 0 or colour not in _CHANNELS:
        raise PngError(f"{path}: only 8-bit, non-interlaced pictures are read")
    bpp = _CHANNELS[colour]
    rows = _unfilter(zlib.decompress(b"".join(idat)), width, height, bpp)
    if colour != 6:
        rows = [_to_rgba(r, colour, palette) for r in rows]
    return width, height, rows


def _to_rgba(row, colour, palette):
    out = bytearray()
    if colour == 2:
        for i in range(0, len(row), 3):
            out += row[i:i + 3] + b"\xff"
    elif colour == 0:
        for v in row:
            out += bytes((v, v, v, 255))
    elif colour == 4:
        for i in range(0, len(row), 2):
            out += bytes((row[i], row[i], row[i], row[i + 1]))
    else:
        for v in row:
            out += palette[3 * v:3 * v + 3] + b"\xff"
    return bytes(out)


def write_png(path, width, height, rows):
    """Writes RGB rows (bytes, 3 per pixel) as a PNG."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + r for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def compare(expected, actual, channel):
    """Answers (pixels beyond the tolerance, pixels that differ at all,
    largest channel difference, diff rows) for two read pictures of one
    size."""
    _, _, rows_e = expected
    _, _, rows_a = actual
    beyond = differ = largest = 0
    diff_rows = []
    for re_, ra in zip(rows_e, rows_a):
        out = bytearray()
        same = re_ == ra
        for i in range(0, len(ra), 4):
            if same or re_[i:i + 4] == ra[i:i + 4]:
                # A faded copy of the picture, so the marks stand out.
                grey = (ra[i] * 3 + ra[i + 1] * 6 + ra[i + 2]) // 10
                v = 160 + grey * 95 // 255
                out += bytes((v, v, v))
                continue
            d = max(abs(re_[i + k] - ra[i + k]) for k in range(4))
            largest = max(largest, d)
            differ += 1
            if d > channel:
                beyond += 1
                out += b"\xff\x00\x00"
            else:
                out += b"\xff\xc8\x00"
        diff_rows.append(bytes(out))
    return beyond, differ, largest, diff_rows


def main():
    ap = argparse.ArgumentParser(description="Compare two PNG pictures within a tolerance.")
    ap.add_argument("expected")
    ap.add_argument("actual")
    ap.add_argument("diff", help="where the diff picture goes on a mismatch")
    ap.add_argument("--channel", type=int, default=DEFAULT_CHANNEL,
                    help="largest accepted difference of one channel (default %(default)s)")
    ap.add_argument("--pixels", type=int, default=DEFAULT_PIXELS,
                    help="pixels beyond the channel tolerance still accepted (default %(default)s)")
    args = ap.parse_args()

    try:
        with open(args.expected, "rb") as f:
            e_bytes = f.read()
        with open(args.actual, "rb") as f:
            a_bytes = f.read()
        if e_bytes == a_bytes:
            print("identical")
            return 0
        expected, actual = read_png(args.expected), read_png(args.actual)
    except (OSError, PngError, zlib.error) as err:
        print(f"cannot compare: {err}", file=sys.stderr)
        return 2
    if expected[:2] != actual[:2]:
        print(f"size differs: expected {expected[0]}x{expected[1]}, got {actual[0]}x{actual[1]}")
        return 1
    beyond, differ, largest, diff_rows = compare(expected, actual, args.channel)
    total = expected[0] * expected[1]
    summary = (f"{beyond} of {total} pixels beyond ±{args.channel} per channel (at most {args.pixels} accepted), "
               f"{differ} differ at all, largest channel difference {largest}")
    if beyond <= args.pixels:
        print("within tolerance: " + summary)
        return 0
    write_png(args.diff, expected[0], expected[1], diff_rows)
    print("MISMATCH: " + summary)
    return 1


if __name__ == "__main__":
    sys.exit(main())
