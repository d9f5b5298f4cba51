#!/usr/bin/env python3
"""Writes archives whose files are damaged inside, each as a bad disk, a cut-off download or a
crafted mod would leave it, for a sample game written beside them.

    tools/sample/damaged_archives.py SAMPLE_GAME OUT_FOLDER [CASE...]
    tools/sample/damaged_archives.py --fixtures OUT_FOLDER

Each case is a folder under OUT_FOLDER holding the archives to add to the sample game's Data folder
(with its own "readme": which file of the game it damages, and how). The fixtures are small
archives for the tests, each with a damaged file and a sound one. Every archive is written here
byte by byte, so that each field can be given what no writer would put there.
"""

import bz2
import hashlib
import os
import struct
import sys
import zlib

# Flags of a block entry.
IMPLODE = 0x00000100
COMPRESS = 0x00000200
ENCRYPTED = 0x00010000
FIX_KEY = 0x00020000
PATCH_FILE = 0x00100000
SINGLE_UNIT = 0x01000000
SECTOR_CRC = 0x04000000
EXISTS = 0x80000000

ZLIB, BZIP2, SPARSE, LZMA, HUFFMAN = 0x02, 0x10, 0x20, 0x12, 0x01


def _crypt_table():
    table = [0] * 0x500
    seed = 0x00100001
    for first in range(0x100):
        index = first
        for _ in range(5):
            seed = (seed * 125 + 3) % 0x2AAAAB
            high = (seed & 0xFFFF) << 16
            seed = (seed * 125 + 3) % 0x2AAAAB
            table[index] = high | (seed & 0xFFFF)
            index += 0x100
    return table


CRYPT = _crypt_table()
M32 = 0xFFFFFFFF


def hash_string(text, kind):
    seed1, seed2 = 0x7FED7FED, 0xEEEEEEEE
    for char in text.upper().replace("/", "\\").encode("latin-1"):
        seed1 = (CRYPT[kind * 0x100 + char] ^ (seed1 + seed2)) & M32
        seed2 = (char + seed1 + seed2 + (seed2 << 5) + 3) & M32
    return seed1


def encipher(data, key):
    words = struct.unpack(f"<{len(data) // 4}I", data[: len(data) // 4 * 4])
    seed = 0xEEEEEEEE
    out = []
    for plain in words:
        seed = (seed + CRYPT[0x400 + (key & 0xFF)]) & M32
        out.append(plain ^ ((key + seed) & M32))
        key = ((((~key) << 0x15) + 0x11111111) & M32) | (key >> 0x0B)
        seed = (plain + seed + (seed << 5) + 3) & M32
    return struct.pack(f"<{len(out)}I", *out) + data[len(data) // 4 * 4 :]


def decipher(data, key):
    words = struct.unpack(f"<{len(data) // 4}I", data[: len(data) // 4 * 4])
    seed = 0xEEEEEEEE
    out = []
    for cipher in words:
        seed = (seed + CRYPT[0x400 + (key & 0xFF)]) & M32
        plain = cipher ^ ((key + seed) & M32)
        out.append(plain)
        key = ((((~key) << 0x15) + 0x11111111) & M32) | (key >> 0x0B)
        seed = (plain + seed + (seed << 5) + 3) & M32
    return struct.pack(f"<{len(out)}I", *out) + data[len(data) // 4 * 4 :]


def file_key(name, position=0, size=0, flags=0):
    key = hash_string(name.split("\\")[-1], 3)
    if flags & FIX_KEY:
        key = ((key + position) ^ size) & M32
    return key


def sectored(content, sector_size=4096, mask=ZLIB, checksums=False):
    """The stored form of a sectored, compressed file: its offset table, then its sectors (and,
    with `checksums`, the Adler-32 of each)."""
    sectors = []
    for start in range(0, max(len(content), 1), sector_size):
        plain = content[start : start + sector_size]
        packed = pack(plain, mask)
        sectors.append(packed if len(packed) < len(plain) else plain)
    if checksums:
        sums = struct.pack(f"<{len(sectors)}I", *[zlib.adler32(s) for s in sectors])
        sectors.append(sums)
    offsets = [4 * (len(sectors) + 1)]
    for sector in sectors:
        offsets.append(offsets[-1] + len(sector))
    return struct.pack(f"<{len(offsets)}I", *offsets), sectors


def pack(plain, mask):
    if mask == ZLIB:
        return bytes([ZLIB]) + zlib.compress(plain, 9)
    if mask == BZIP2:
        return bytes([BZIP2]) + bz2.compress(plain, 9)
    raise ValueError(mask)


def join(table, sectors):
    return table + b"".join(sectors)


class File:
    """One entry: its stored bytes and the fields of its block entry, each of which a case may
    set as it likes."""

    def __init__(self, name, stored, size, flags, stored_size=None, locale=0):
        self.name, self.stored, self.size, self.flags = name, stored, size, flags
        self.stored_size = len(stored) if stored_size is None else stored_size
        self.locale = locale


def compressed_file(name, content, mask=ZLIB, sector_size=4096):
    return File(name, join(*sectored(content, sector_size, mask)), len(content), EXISTS | COMPRESS)


def plain_file(name, content):
    return File(name, content, len(content), EXISTS)


def list_file(names):
    text = "".join(n + "\r\n" for n in names).encode("latin-1")
    return compressed_file("(listfile)", text)


def write_archive(path, files, sector_shift=3, listed=None, enciphered_keys=None):
    """A version 1 archive: header, the files' stored bytes, the hash table, the block table.
    `enciphered_keys` maps a name to the key that its stored bytes are enciphered with here, which
    then depends on where it lands."""
    names = [f.name for f in files]
    if listed is not False:
        files = files + [list_file(listed if listed is not None else names)]
    hash_count = 16
    while hash_count < 2 * len(files):
        hash_count *= 2
    body = bytearray()
    blocks = []
    position = 32
    for entry in files:
        stored = entry.stored
        if enciphered_keys and entry.name in enciphered_keys:
            stored = enciphered_keys[entry.name](position, entry)
        blocks.append((position, entry.stored_size, entry.size, entry.flags))
        body += stored
        position += len(stored)
    hashes = [(M32, M32, 0xFFFF, 0xFFFF, M32)] * hash_count
    hashes = list(hashes)
    for index, entry in enumerate(files):
        slot = hash_string(entry.name, 0) % hash_count
        while hashes[slot][4] != M32:
            slot = (slot + 1) % hash_count
        hashes[slot] = (hash_string(entry.name, 1), hash_string(entry.name, 2), entry.locale, 0,
                        index)
    hash_table = b"".join(struct.pack("<IIHHI", *h) for h in hashes)
    block_table = b"".join(struct.pack("<IIII", *b) for b in blocks)
    hash_pos = 32 + len(body)
    block_pos = hash_pos + len(hash_table)
    size = block_pos + len(block_table)
    header = struct.pack("<4sIIHHIIII", b"MPQ\x1a", 32, size, 0, sector_shift, hash_pos,
                         block_pos, hash_count, len(blocks))
    with open(path, "wb") as out:
        out.write(header + body + encipher(hash_table, hash_string("(hash table)", 3)) +
                  encipher(block_table, hash_string("(block table)", 3)))


# --- Reading the sample game, whose files the cases damage ------------------------------------

def read_archive(path):
    """The files of an archive that the sample's writer made, by name (its list file's)."""
    data = open(path, "rb").read()
    (_, header_size, _, _, shift, hash_pos, block_pos, hash_count,
     block_count) = struct.unpack_from("<4sIIHHIIII", data)
    sector = 512 << shift
    hashes = decipher(data[hash_pos : hash_pos + 16 * hash_count],
                      hash_string("(hash table)", 3))
    blocks = decipher(data[block_pos : block_pos + 16 * block_count],
                      hash_string("(block table)", 3))

    def find(name):
        a, b = hash_string(name, 1), hash_string(name, 2)
        for i in range(hash_count):
            ha, hb, _, _, index = struct.unpack_from("<IIHHI", hashes, 16 * i)
            if (ha, hb) == (a, b):
                return struct.unpack_from("<IIII", blocks, 16 * index)
        return None

    def content(block, name):
        position, stored, size, flags = block
        key = file_key(name, position, size, flags)
        if not flags & COMPRESS:
            return data[position : position + size]
        if flags & SINGLE_UNIT:
            unit = data[position : position + stored]
            return unit if stored == size else zlib.decompress(unit[1:])
        count = (size + sector - 1) // sector
        entries = count + (2 if flags & SECTOR_CRC else 1)
        table = data[position : position + 4 * entries]
        if flags & ENCRYPTED:
            table = decipher(table, (key - 1) & M32)
        offsets = struct.unpack(f"<{entries}I", table)
        out = b""
        for i in range(count):
            unit = data[position + offsets[i] : position + offsets[i + 1]]
            if flags & ENCRYPTED:
                unit = decipher(unit, (key + i) & M32)
            want = min(sector, size - i * sector)
            out += unit if len(unit) == want else zlib.decompress(unit[1:])
        return out

    names = content(find("(listfile)"), "(listfile)").decode("latin-1").split("\r\n")
    return {name: content(find(name), name) for name in names if name}


def sample_files(game):
    files = {}
    for root, _, names in os.walk(os.path.join(game, "Data")):
        for name in sorted(names):
            if name.lower().endswith(".mpq"):
                for file, content in read_archive(os.path.join(root, name)).items():
                    files.setdefault(file, content)
    return files


# --- The cases -------------------------------------------------------------------------------

TOC = "Interface\\FrameXML\\FrameXML.TOC"
MODEL = "Creature\\Pipwyrm\\Pipwyrm.m2"


def textures_of(files):
    return sorted(n for n in files if n.startswith("Creature\\Pipwyrm\\") and
                  n.lower().endswith(".blp"))


def single_unit(name, content, stored_size=None, extra=b""):
    unit = bytes([ZLIB]) + zlib.compress(content, 9)
    return File(name, unit + extra, len(content), EXISTS | COMPRESS | SINGLE_UNIT,
                stored_size=None if stored_size is None else stored_size)


def with_sector(name, content, index, unit, sector_size=4096, flags=EXISTS | COMPRESS,
                checksums=False):
    """A sectored file whose sector `index` is stored as `unit`, the others soundly."""
    table, sectors = sectored(content, sector_size, checksums=checksums)
    sectors[index] = unit
    offsets = [4 * (len(sectors) + 1)]
    for sector in sectors:
        offsets.append(offsets[-1] + len(sector))
    table = struct.pack(f"<{len(offsets)}I", *offsets)
    return File(name, table + b"".join(sectors), len(content), flags)


def spoil_sectors(name, content, spoil, sector_size=4096):
    """A sectored file each of whose sectors is stored as `spoil` makes it of its content."""
    units = [spoil(content[i : i + sector_size]) for i in range(0, len(content), sector_size)]
    offsets = [4 * (len(units) + 1)]
    for unit in units:
        offsets.append(offsets[-1] + len(unit))
    stored = struct.pack(f"<{len(offsets)}I", *offsets) + b"".join(units)
    return File(name, stored, len(content), EXISTS | COMPRESS)


def zlib_stopping_short(plain):
    """A zlib unit with one byte changed, which inflates to fewer bytes than the sector with an
    error, rather than to wrong bytes."""
    packed = zlib.compress(plain, 9)
    for at in range(len(packed) // 2, len(packed) - 4):
        changed = bytearray(packed)
        changed[at] ^= 0x55
        inflater = zlib.decompressobj()
        try:
            out = inflater.decompress(bytes(changed))
            out += inflater.flush()
            if inflater.eof and out == plain:
                continue
        except zlib.error:
            pass
        return bytes([ZLIB]) + bytes(changed)
    raise RuntimeError("no byte spoils the stream")


def patch_info(data_size, length=28, md5=b"\0" * 16):
    return struct.pack("<III", length, 0x80000000, data_size) + md5


def ptch(before, after, kind=b"COPY", body=b"", size=None, size_after=None):
    header_size = 16 + 8 + 32 + 12
    total = header_size + len(body) if size is None else size
    return (b"PTCH" + struct.pack("<III", total, len(before),
                                  len(after) if size_after is None else size_after) +
            b"MD5_" + struct.pack("<I", 40) + hashlib.md5(before).digest() +
            hashlib.md5(after).digest() + b"XFRM" + struct.pack("<I", 12 + len(body)) + kind +
            body)


def patch_entry(name, data, size_after, info=None, flags=EXISTS | PATCH_FILE | COMPRESS):
    """A patch as an update keeps it: its info, then its data in zlib sectors."""
    table, sectors = sectored(data)
    stored = (info if info is not None else patch_info(len(data), md5=hashlib.md5(data).digest()))
    return File(name, stored + join(table, sectors), size_after, flags)


def bsdiff(new_size, controls, diff, extra):
    ctrl = b"".join(struct.pack("<III", *c) for c in controls)
    return (b"BSDIFF40" + struct.pack("<QQQ", len(ctrl), len(diff), new_size) + ctrl + diff +
            extra)


def update(entries):
    return [("korvessa-update-13165.MPQ", entries, {})]


def cases(files):
    toc, model = files[TOC], files[MODEL]
    textures = textures_of(files)
    texture = files[textures[0]]
    out = {}

    def case(key, readme, archives, opens=MODEL):
        out[key] = (readme, archives, opens)

    def patch2(entries, **kw):
        return [("patch-2.MPQ", entries, kw)]

    case("single-unit-overlong-toc",
         "The content TOC stored in one unit whose entry gives a stored size 4 KiB larger than "
         "its size.",
         patch2([single_unit(TOC, toc, extra=b"A" * 4096)]))
    case("single-unit-overlong-model",
         "The model stored in one unit whose entry gives a stored size 4 KiB larger than its size.",
         patch2([single_unit(MODEL, model, extra=b"A" * 4096)]))
    case("single-unit-16-bytes-over",
         "The content TOC in one unit, its stored size 16 bytes over its size.",
         patch2([single_unit(TOC, toc, extra=b"A" * 16)]))
    case("lzma-in-version-1",
         "The model's first sector compressed with mask 0x12 (LZMA) in a version 1 archive.",
         patch2([with_sector(MODEL, model, 0, bytes([LZMA]) + b"\x5d\0\0\x10\0" + b"\0" * 200)]))
    table, sectors = sectored(model, checksums=True)
    overlong = bytearray(join(table, sectors))
    count = len(sectors)
    offsets = list(struct.unpack_from(f"<{count + 1}I", overlong))
    offsets[-1] = offsets[-2] + 4096 + 64
    struct.pack_into(f"<{count + 1}I", overlong, 0, *offsets)
    overlong += b"C" * (offsets[-1] - len(overlong))
    case("sector-checksums-overlong",
         "The model with sector checksums whose entry runs 4 KiB past the table's room.",
         patch2([File(MODEL, bytes(overlong), len(model), EXISTS | COMPRESS | SECTOR_CRC)]))

    def odd_enciphered(position, entry):
        table, sectors = sectored(model)
        count = len(sectors) + 1
        offsets = list(struct.unpack(f"<{count}I", table))
        offsets = [o + 6 for o in offsets]
        offsets[0] = 4 * count + 6
        key = file_key(MODEL)
        plain_table = struct.pack(f"<{count}I", *offsets) + b"\0" * 6
        stored = encipher(plain_table[: 4 * count], (key - 1) & M32) + b"\0" * 6
        return stored + b"".join(encipher(s, (key + i) & M32) for i, s in enumerate(sectors))
    entry = File(MODEL, b"", len(model), EXISTS | COMPRESS | ENCRYPTED)
    entry.stored = odd_enciphered(0, entry)
    entry.stored_size = len(entry.stored)
    case("enciphered-odd-first-offset",
         "The model enciphered, its sector table's deciphered first offset 6 bytes past the "
         "table, no multiple of 4.",
         patch2([entry]))
    case("signature-without-exists",
         "An archive whose (signature) entry lacks the exists flag.",
         patch2([File("(signature)", b"S" * 72, 72, 0), plain_file(MODEL, model)]))

    def cut_bzip2(plain):
        unit = bytes([BZIP2]) + bz2.compress(plain, 9)
        return unit[:-8]
    case("bzip2-cut-short-model",
         "The model's first sector compressed with bzip2 and cut short by 8 bytes.",
         patch2([with_sector(MODEL, model, 0, cut_bzip2(model[:4096]))]))
    names = [MODEL]
    listing = "".join(n + "\r\n" for n in names).encode()
    case("bzip2-cut-short-update-list-file",
         "A plain update whose list file's only sector is bzip2, cut short by 8 bytes.",
         [("korvessa-update-13165.MPQ",
           [plain_file("base\\Interface\\Edition.txt", b"damaged update"),
            with_sector("(listfile)", listing * 200, 0, cut_bzip2((listing * 200)[:4096]))],
           {"listed": False})])
    case("zlib-one-byte-texture",
         "The skins' sectors each with one byte of its zlib stream changed.",
         patch2([spoil_sectors(name, files[name], zlib_stopping_short) for name in textures]))
    first = texture[:4096]
    sparse = (struct.pack(">I", len(first)) + bytes([0x7F]) * ((len(first) - 128) // 130) +
              bytes([0x80 | (len(first) - 128 - (len(first) - 128) // 130 * 130 - 1)]) +
              b"x" * (len(first) - 128 - (len(first) - 128) // 130 * 130) + bytes([0xFF]) +
              b"x" * 28)
    case("sparse-ending-in-a-copy",
         "The skins' sector 8 sparse, ending in a copy chunk of 128 bytes that holds 28.",
         patch2([with_sector(name, files[name], 8, bytes([SPARSE]) + sparse)
                 for name in textures]))

    # Patches in an update, each for the content TOC.
    copy = ptch(toc, toc)
    case("patch-info-longer-than-its-room",
         "A patch of the content TOC whose info claims 4 KiB.",
         update([patch_entry("base\\" + TOC, copy, len(toc),
                                  info=patch_info(len(copy), length=4096))]), opens=MODEL)
    plain_patch = patch_info(len(copy), md5=hashlib.md5(copy).digest()) + copy
    case("patch-stored-plain-single-unit",
         "A patch of the content TOC stored plain in one unit.",
         update([File("base\\" + TOC, plain_patch, len(toc),
                           EXISTS | PATCH_FILE | SINGLE_UNIT)]))
    small = ptch(toc, toc, size=8)
    case("ptch-size-smaller-than-header",
         "A patch of the content TOC whose PTCH size is 8.",
         update([patch_entry("base\\" + TOC, small, len(toc))]))
    huge_after = ptch(toc, toc, size_after=M32)
    case("patched-size-of-4-gib",
         "A patch of the content TOC whose patched size is 0xFFFFFFFF.",
         update([patch_entry("base\\" + TOC, huge_after, M32)]))
    body = bsdiff(len(toc) + 4096, [(len(toc) + 4096, 0, 0)], b"\0" * (len(toc) + 4096), b"")
    bsd = ptch(toc, toc, kind=b"BSD0", body=body)
    case("bsdiff-new-size-beyond-buffer",
         "A BSD0 patch of the content TOC whose control block adds 4 KiB more than the patched "
         "size.",
         update([patch_entry("base\\" + TOC, bsd, len(toc))]))
    case("imploded-patch-shorter-than-info",
         "An imploded patch of the content TOC whose entry holds 12 bytes.",
         update([File("base\\" + TOC, patch_info(len(copy))[:12], len(toc),
                           EXISTS | PATCH_FILE | IMPLODE)]))
    twice = patch_entry("base\\" + TOC, copy, len(toc))
    again = patch_entry("base\\" + TOC, copy, len(toc))
    again.locale = 0
    case("two-hash-entries-for-one-patched-name",
         "An update with two hash entries for the patch of the content TOC.",
         update([twice, again]))
    case("patch-size-of-4-gib",
         "A patch of the content TOC whose info gives a data size of 0xFFFFFFFF.",
         update([patch_entry("base\\" + TOC, copy, len(toc),
                                  info=patch_info(M32, md5=hashlib.md5(copy).digest()))]))

    # Sizes.
    sector = 16 << 20
    zero_unit = bytes([ZLIB]) + zlib.compress(b"\0" * sector, 9)
    count = (2 << 30) // sector
    zero_offsets = [4 * (count + 1) + i * len(zero_unit) for i in range(count + 1)]
    zeros = File("Creature\\Zeros\\Zeros.m2",
                 struct.pack(f"<{count + 1}I", *zero_offsets) + zero_unit * count, 2 << 30,
                 EXISTS | COMPRESS)
    case("two-gib-model-of-zeros",
         "A 2 GiB model of zeros in 16 MiB zlib sectors.",
         [("patch-2.MPQ", [zeros], {"shift": 15})], opens="Creature\\Zeros\\Zeros.m2")
    claims = []
    for name in sorted(n for n in files if n.startswith("Creature\\Pipwyrm\\"))[:4]:
        unit = single_unit(name, files[name])
        unit.size = (2 << 30) - 1
        claims.append(unit)
    case("four-files-claiming-2-gib",
         "Four of the model's files in one unit each, whose entries claim 2 GiB.",
         patch2(claims))
    return out


def write_case(folder, archives):
    os.makedirs(folder, exist_ok=True)
    for name, entries, options in archives:
        write_archive(os.path.join(folder, name), entries,
                      sector_shift=options.get("shift", 3),
                      listed=options.get("listed"),
                      enciphered_keys=options.get("keys"))


def huge_list_file(folder, count=715_000_000):
    """A list file of `count` names of one letter, as the list of the one file it names."""
    os.makedirs(folder, exist_ok=True)
    line = b"a\r\n"
    sector = 4096
    total = len(line) * count
    plain = (line * (sector // len(line) + 1))
    sectors = total // sector
    # Every sector starts at another place of the line; three units serve them all.
    units = [bytes([ZLIB]) + zlib.compress(plain[i : i + sector], 9) for i in range(3)]
    rest = total - sectors * sector
    path = os.path.join(folder, "patch-2.MPQ")
    offsets = [4 * (sectors + 2)]
    for i in range(sectors):
        offsets.append(offsets[-1] + len(units[(i * sector) % 3]))
    tail = plain[(sectors * sector) % 3 :][:rest]
    offsets.append(offsets[-1] + len(tail))
    table = struct.pack(f"<{len(offsets)}I", *offsets)
    with open(path + ".body", "wb") as out:
        out.write(table)
        for i in range(sectors):
            out.write(units[(i * sector) % 3])
        out.write(tail)
    stored_size = os.path.getsize(path + ".body")
    entry = File("(listfile)", b"", total, EXISTS | COMPRESS, stored_size=stored_size)
    a = File("a", b"a", 1, EXISTS)
    # The list file's bytes are streamed in after the header, the tables follow.
    hash_count = 16
    hashes = [(M32, M32, 0xFFFF, 0xFFFF, M32)] * hash_count
    blocks = [(32, stored_size, total, entry.flags), (32 + stored_size, 1, 1, EXISTS)]
    for index, name in enumerate(["(listfile)", "a"]):
        slot = hash_string(name, 0) % hash_count
        while hashes[slot][4] != M32:
            slot = (slot + 1) % hash_count
        hashes[slot] = (hash_string(name, 1), hash_string(name, 2), 0, 0, index)
    hash_table = b"".join(struct.pack("<IIHHI", *h) for h in hashes)
    block_table = b"".join(struct.pack("<IIII", *b) for b in blocks)
    hash_pos = 32 + stored_size + 1
    block_pos = hash_pos + len(hash_table)
    with open(path, "wb") as out:
        out.write(struct.pack("<4sIIHHIIII", b"MPQ\x1a", 32, block_pos + len(block_table), 0, 3,
                              hash_pos, block_pos, hash_count, len(blocks)))
        with open(path + ".body", "rb") as body:
            while chunk := body.read(1 << 24):
                out.write(chunk)
        out.write(b"a")
        out.write(encipher(hash_table, hash_string("(hash table)", 3)))
        out.write(encipher(block_table, hash_string("(block table)", 3)))
    os.remove(path + ".body")


# --- Small fixtures --------------------------------------------------------------------------

# Each fixture holds a damaged file and a sound one; as an update, each patches the file of that
# name of a base archive, which the tests write with the same text.
DAMAGED, SOUND = "damaged.txt", "sound.txt"
SOUND_TEXT = b"sound"


def fixture_text():
    """The damaged file's content when it was sound: three sectors of 4 KiB."""
    return b"".join(b"line %05d of the damaged file\r\n" % n for n in range(400))[:10000]


def fixtures():
    text = fixture_text()
    sound = plain_file(SOUND, SOUND_TEXT)

    def cut_bzip2(plain):
        return (bytes([BZIP2]) + bz2.compress(plain, 9))[:-8]

    def odd_enciphered():
        table, sectors = sectored(text)
        count = len(sectors) + 1
        offsets = [o + 6 for o in struct.unpack(f"<{count}I", table)]
        key = file_key(DAMAGED)
        stored = encipher(struct.pack(f"<{count}I", *offsets), (key - 1) & M32) + b"\0" * 6
        stored += b"".join(encipher(s, (key + i) & M32) for i, s in enumerate(sectors))
        return File(DAMAGED, stored, len(text), EXISTS | COMPRESS | ENCRYPTED)

    copy = ptch(text, text)
    body = bsdiff(len(text) + 4096, [(len(text) + 4096, 0, 0)], b"\0" * (len(text) + 4096), b"")
    first = text[4096:8192]
    sparse = (struct.pack(">I", len(first)) + bytes([0x7F]) * 30 + bytes([0x80 | 67]) +
              b"x" * 68 + bytes([0xFF]) + b"x" * 28)
    games = {
        "lzma-sector-in-version-1":
            [with_sector(DAMAGED, text, 0, bytes([LZMA]) + b"\x5d\0\0\x10\0" + b"\0" * 200)],
        "bzip2-sector-cut-short": [with_sector(DAMAGED, text, 1, cut_bzip2(text[4096:8192]))],
        "single-unit-stored-past-its-size":
            [single_unit(DAMAGED, text, extra=b"A" * 4096)],
        "enciphered-sector-table-at-odd-offset": [odd_enciphered()],
        "sparse-sector-copying-past-its-stream":
            [with_sector(DAMAGED, text, 1, bytes([SPARSE]) + sparse)],
        "signature-without-exists-flag": [File("(signature)", b"S" * 72, 72, 0)],
    }
    updates = {
        "patch-header-shorter-than-itself":
            [patch_entry("base\\" + DAMAGED, ptch(text, text, size=8), len(text))],
        "bsdiff-patch-writing-past-its-file":
            [patch_entry("base\\" + DAMAGED, ptch(text, text, kind=b"BSD0", body=body),
                         len(text))],
        "patch-info-longer-than-its-entry":
            [patch_entry("base\\" + DAMAGED, copy, len(text),
                         info=patch_info(len(copy), length=4096))],
        "patch-stored-plain-in-one-unit":
            [File("base\\" + DAMAGED, patch_info(len(copy), md5=hashlib.md5(copy).digest()) +
                  copy, len(text), EXISTS | PATCH_FILE | SINGLE_UNIT)],
    }
    for name, entries in games.items():
        yield f"{name}.MPQ", entries + [sound]
    for name, entries in updates.items():
        yield f"korvessa-update-{name}.MPQ", entries + [plain_file("base\\" + SOUND, SOUND_TEXT)]


def main():
    if sys.argv[1] == "--fixtures":
        os.makedirs(sys.argv[2], exist_ok=True)
        for name, entries in fixtures():
            write_archive(os.path.join(sys.argv[2], name), entries)
        return
    game, folder = sys.argv[1], sys.argv[2]
    chosen = sys.argv[3:]
    files = sample_files(game)
    for key, (readme, archives, opens) in cases(files).items():
        if chosen and key not in chosen:
            continue
        write_case(os.path.join(folder, key), archives)
        with open(os.path.join(folder, key, "readme"), "w") as out:
            out.write(f"{readme}\nopens: {opens}\n")
    if "huge-list-file" in chosen:
        huge_list_file(os.path.join(folder, "huge-list-file"))
        with open(os.path.join(folder, "huge-list-file", "readme"), "w") as out:
            out.write(f"A list file of 715 million one-letter names.\nopens: {MODEL}\n")


if __name__ == "__main__":
    main()
