# The mean colour of a baseline JPEG picture, read from its file with nothing but Python: a
# block's mean is its DC coefficient, so the entropy-coded data is walked (Huffman codes and
# their value bits) without any inverse transform, and the means of Y, Cb and Cr turned into
# RGB, which is a linear map of them.
import struct


class JpegError(Exception):
    pass


def _segments(data):
    """(marker, body, offset just past the body) of each marker segment up to the scan's data."""
    if data[:2] != b"\xff\xd8":
        raise JpegError("not a JPEG file")
    at = 2
    while at + 4 <= len(data):
        if data[at] != 0xFF:
            raise JpegError("no marker at byte %d" % at)
        marker = data[at + 1]
        if marker == 0xFF:
            at += 1
            continue
        length = struct.unpack(">H", data[at + 2:at + 4])[0]
        if length < 2 or at + 2 + length > len(data):
            raise JpegError("a segment runs past the file's end")
        yield marker, data[at + 4:at + 2 + length], at + 2 + length
        at += 2 + length
    raise JpegError("no scan")


class _Bits:
    """The scan's entropy-coded bits, stuffed zero bytes taken out, stopping at a marker."""

    def __init__(self, data, at):
        self.data, self.at, self.value, self.count = data, at, 0, 0

    def bit(self):
        if self.count == 0:
            if self.at >= len(self.data):
                raise JpegError("the scan runs past the file's end")
            byte = self.data[self.at]
            if byte == 0xFF:
                following = self.data[self.at + 1] if self.at + 1 < len(self.data) else 0
                if following != 0:
                    raise JpegError("a marker inside an MCU")
                self.at += 1
            self.at += 1
            self.value, self.count = byte, 8
        self.count -= 1
        return (self.value >> self.count) & 1

    def bits(self, n):
        v = 0
        for _ in range(n):
            v = (v << 1) | self.bit()
        return v

    def restart(self):
        """Past the RSTn marker that follows the bits of an interval."""
        self.count = 0
        while self.at + 1 < len(self.data) and not (self.data[self.at] == 0xFF and
                                                     0xD0 <= self.data[self.at + 1] <= 0xD7):
            self.at += 1
        self.at += 2


def _table(body):
    """Huffman tables of a DHT body: {(class, id): {(length, code): value}}."""
    tables, at = {}, 0
    while at < len(body):
        kind, counts = body[at], body[at + 1:at + 17]
        values = body[at + 17:at + 17 + sum(counts)]
        at += 17 + sum(counts)
        codes, code, k = {}, 0, 0
        for length in range(1, 17):
            for _ in range(counts[length - 1]):
                codes[(length, code)] = values[k]
                k += 1
                code += 1
            code <<= 1
        tables[(kind >> 4, kind & 15)] = codes
    return tables


def _decode(bits, codes):
    code = 0
    for length in range(1, 17):
        code = (code << 1) | bits.bit()
        value = codes.get((length, code))
        if value is not None:
            return value
    raise JpegError("a bad Huffman code")


def _extend(v, n):
    return v - (1 << n) + 1 if n and v < (1 << (n - 1)) else v


def mean_rgb(path):
    """The picture's mean (r, g, b), 0-255 each, as floats."""
    with open(path, "rb") as f:
        data = f.read(16 << 20)
    quant, huffman, frame, interval = {}, {}, None, 0
    for marker, body, end in _segments(data):
        if marker == 0xDB:
            at = 0
            while at < len(body):
                wide, tid = body[at] >> 4, body[at] & 15
                quant[tid] = struct.unpack(">H", body[at + 1:at + 3])[0] if wide else body[at + 1]
                at += 1 + (128 if wide else 64)
        elif marker == 0xC4:
            huffman.update(_table(body))
        elif marker == 0xDD:
            interval = struct.unpack(">H", body[:2])[0]
        elif marker in (0xC0, 0xC1):
            height, width, n = struct.unpack(">HHB", body[1:6])
            if not (0 < width <= 1 << 14 and 0 < height <= 1 << 14 and n in (1, 3)):
                raise JpegError("a picture of %d x %d with %d components" % (width, height, n))
            frame = [(body[6 + 3 * i], body[7 + 3 * i] >> 4, body[7 + 3 * i] & 15, body[8 + 3 * i])
                     for i in range(n)]
        elif 0xC2 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            raise JpegError("not a baseline JPEG (marker %02X)" % marker)
        elif marker == 0xDA:
            if frame is None:
                raise JpegError("a scan before the frame")
            n = body[0]
            chosen = {body[1 + 2 * i]: body[2 + 2 * i] for i in range(n)}
            if n != len(frame):
                raise JpegError("a scan of some components only")
            return _scan(data, end, width, height, frame, chosen, quant, huffman, interval)
    raise JpegError("no scan")


def _scan(data, at, width, height, frame, chosen, quant, huffman, interval):
    hmax, vmax = max(c[1] for c in frame), max(c[2] for c in frame)
    across, down = -(-width // (8 * hmax)), -(-height // (8 * vmax))
    bits = _Bits(data, at)
    sums, counts, previous = [0.0] * len(frame), [0] * len(frame), [0] * len(frame)
    # The blocks of each component that lie on the picture (the rest pad the last MCUs).
    inside = [(-(-width * h // hmax // 8), -(-height * v // vmax // 8)) for _, h, v, _ in frame]
    mcus = 0
    for my in range(down):
        for mx in range(across):
            if interval and mcus and mcus % interval == 0:
                bits.restart()
                previous = [0] * len(frame)
            mcus += 1
            for i, (cid, h, v, tq) in enumerate(frame):
                tables = chosen[cid]
                dc, ac = huffman[(0, tables >> 4)], huffman[(1, tables & 15)]
                for by in range(v):
                    for bx in range(h):
                        size = _decode(bits, dc)
                        previous[i] += _extend(bits.bits(size), size)
                        k = 1
                        while k < 64:
                            rs = _decode(bits, ac)
                            run, size = rs >> 4, rs & 15
                            if size == 0:
                                if run != 15:
                                    break
                                k += 16
                                continue
                            bits.bits(size)
                            k += run + 1
                        if mx * h + bx < inside[i][0] and my * v + by < inside[i][1]:
                            sums[i] += previous[i] * quant[tq] / 8 + 128
                            counts[i] += 1
    means = [s / max(1, c) for s, c in zip(sums, counts)]
    if len(means) == 1:
        return (means[0],) * 3
    y, cb, cr = means
    return (y + 1.402 * (cr - 128), y - 0.344136 * (cb - 128) - 0.714136 * (cr - 128), y + 1.772 * (cb - 128))
