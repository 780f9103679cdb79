"""Reads X screen dumps and PNG files, writes PNG files, and tells how alike two pictures are."""

import struct
import sys
import zlib


def read_xwd(file):
    """An `xwd` dump of a 24- or 32-bit screen, as (width, height, RGB bytes)."""
    data = open(file, 'rb').read()
    header = struct.unpack('>25I', data[:100])
    size, width, height, order, stride, colours = (header[i] for i in (0, 4, 5, 7, 12, 19))
    pixels = data[size + 12 * colours:]
    rgb = bytearray(width * height * 3)
    for y in range(height):
        line = pixels[y * stride:y * stride + width * 4]
        row = rgb[y * width * 3:(y + 1) * width * 3]
        if order == 0:  # least significant byte first: B G R x
            row[0::3], row[1::3], row[2::3] = line[2::4], line[1::4], line[0::4]
        else:
            row[0::3], row[1::3], row[2::3] = line[1::4], line[2::4], line[3::4]
        rgb[y * width * 3:(y + 1) * width * 3] = row
    return width, height, bytes(rgb)


def read_png(file):
    """An 8-bit RGB or RGBA PNG, as (width, height, RGB bytes)."""
    data = open(file, 'rb').read()
    width, height, depth, kind = struct.unpack('>IIBB', data[16:26])
    if depth != 8 or kind not in (2, 6):
        sys.exit(f'{file}: only 8-bit RGB and RGBA pictures can be compared')
    packed, at = b'', 8
    while at < len(data):
        length, name = struct.unpack('>I4s', data[at:at + 8])
        if name == b'IDAT':
            packed += data[at + 8:at + 8 + length]
        at += 12 + length
    raw, channels = zlib.decompress(packed), 3 if kind == 2 else 4
    stride = width * channels
    previous, rgb = bytearray(stride), bytearray()
    for y in range(height):
        kind_of_filter = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up, corner = previous[x], previous[x - channels] if x >= channels else 0
            if kind_of_filter == 1:
                line[x] = (line[x] + left) & 255
            elif kind_of_filter == 2:
                line[x] = (line[x] + up) & 255
            elif kind_of_filter == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind_of_filter == 4:
                guess = left + up - corner
                nearest = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                              (abs(guess - corner), 2, corner))[2]
                line[x] = (line[x] + nearest) & 255
        previous = line
        rgb += line if channels == 3 else bytes(v for i, v in enumerate(line) if i % 4 != 3)
    return width, height, bytes(rgb)


def write_png(file, picture):
    width, height, rgb = picture
    rows = b''.join(b'\0' + rgb[y * width * 3:(y + 1) * width * 3] for y in range(height))

    def chunk(name, body):
        return struct.pack('>I', len(body)) + name + body + struct.pack('>I', zlib.crc32(name + body))

    header = struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)
    open(file, 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
                           chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))


def block_means(picture, box, blocks):
    """The mean colour of each of blocks x blocks cells of the box (left, top, right, bottom)."""
    width, _, rgb = picture
    left, top, right, bottom = box
    means = []
    for row in range(blocks):
        for column in range(blocks):
            x0, x1 = left + (right - left) * column // blocks, left + (right - left) * (column + 1) // blocks
            y0, y1 = top + (bottom - top) * row // blocks, top + (bottom - top) * (row + 1) // blocks
            sums, count = [0, 0, 0], 0
            for y in range(y0, y1, 2):
                for x in range(x0, x1, 2):
                    at = (y * width + x) * 3
                    for c in range(3):
                        sums[c] += rgb[at + c]
                    count += 1
            means.append([s / count for s in sums])
    return means


def difference(a, b, box, blocks=24):
    """How far apart two pictures are inside a box, from 0 (alike) to 255, cell by cell."""
    cells = zip(block_means(a, box, blocks), block_means(b, box, blocks))
    return sum(sum(abs(p - q) for p, q in zip(m, n)) / 3 for m, n in cells) / blocks**2


if __name__ == '__main__':
    command, *files = sys.argv[1:]
    if command == 'png':  # png DUMP.xwd OUT.png
        write_png(files[1], read_xwd(files[0]))
    elif command == 'differ':  # differ A.png B.png left top right bottom
        box = tuple(int(v) for v in files[2:6])
        print(f'{difference(read_png(files[0]), read_png(files[1]), box):.1f}')
