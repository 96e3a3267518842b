#!/usr/bin/env python3
"""Carries the line breaks of an IDL's strings through widl into the type library.

Usage: widl-strings.py idl IN.idl OUT.idl   the IDL as widl reads it
       widl-strings.py tlb IN.tlb OUT.tlb   widl's type library with the line feeds put back

MIDL reads "\\r\\n" in a helpstring as CR LF. widl keeps the backslash and the letter of
every escape but \\\\ and \\", takes a CR written as the character itself, and cannot take a
line feed in a string at all. So the IDL handed to widl has each \\r written as CR and each
\\n as the unit separator (0x1F), which no help text uses; in the type library that widl
writes, the unit separators of the strings become line feeds. Each keeps its length, so no
offset in the file moves. Other escapes are refused, as widl would write them wrongly.
"""
import struct
import sys

LINE_FEED_STAND_IN = 0x1F


def fail(message):
    sys.exit(f"widl-strings: {message}")


def idl_for_widl(idl):
    """The IDL with the escapes \\r and \\n of its strings written as single characters."""
    if LINE_FEED_STAND_IN in idl:
        fail("the IDL holds the character 0x1F, which stands in for line feeds")
    out = bytearray()
    i = 0
    state = "code"
    while i < len(idl):
        c = idl[i : i + 1]
        pair = idl[i : i + 2]
        if state == "code":
            if pair == b"//":
                state = "line comment"
            elif pair == b"/*":
                state = "block comment"
            elif c == b'"':
                state = "string"
        elif state == "line comment":
            if c == b"\n":
                state = "code"
        elif state == "block comment":
            if pair == b"*/":
                out += pair
                i += 2
                state = "code"
                continue
        elif c == b'"':
            state = "code"
        elif c == b"\\":
            if pair == b"\\r":
                out.append(0x0D)
            elif pair == b"\\n":
                out.append(LINE_FEED_STAND_IN)
            elif pair in (b"\\\\", b'\\"'):
                out += pair
            else:
                line = idl.count(b"\n", 0, i) + 1
                fail(f"line {line}: the escape {pair.decode(errors='replace')} (widl reads only "
                     "\\r, \\n, \\\\ and \\\" as MIDL does)")
            i += 2
            continue
        out += c
        i += 1
    return bytes(out)


# The type library (MSFT format): a header of 21 32-bit fields, one more when it names a help
# DLL, the offsets of the type infos, then a directory of 15 segments. The ninth holds the
# strings, each a 16-bit length and its bytes padded with "W" to a multiple of 4 bytes, at
# least 8; type libraries are read by walking it so.
HEADER = struct.Struct("<4s20i")
SEGMENT = struct.Struct("<4i")
STRING_SEGMENT = 8
HELP_DLL_FLAG = 0x100


def string_segment(data):
    if len(data) < HEADER.size or data[:4] != b"MSFT":
        fail("not a type library in the MSFT format")
    fields = HEADER.unpack_from(data)
    var_flags, type_info_count = fields[5], fields[8]
    directory = HEADER.size + (4 if var_flags & HELP_DLL_FLAG else 0) + 4 * type_info_count
    offset, length, _, _ = SEGMENT.unpack_from(data, directory + SEGMENT.size * STRING_SEGMENT)
    if length > 0 and (offset < 0 or offset + length > len(data)):
        fail("the string segment lies outside the file")
    return offset, max(length, 0)


def tlb_with_line_feeds(tlb):
    data = bytearray(tlb)
    start, length = string_segment(data)
    end = start + length
    position = start
    while position < end:
        (size,) = struct.unpack_from("<H", data, position)
        text = slice(position + 2, position + 2 + size)
        position += max((2 + size + 3) & ~3, 8)
        if position > end:
            fail("a string runs past the end of the string segment")
        data[text] = data[text].replace(bytes([LINE_FEED_STAND_IN]), b"\n")
    if position != end:
        fail("the string segment does not end where its last string does")
    return bytes(data)


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("idl", "tlb"):
        fail("usage: widl-strings.py idl|tlb IN OUT")
    with open(sys.argv[2], "rb") as file:
        data = file.read()
    converted = idl_for_widl(data) if sys.argv[1] == "idl" else tlb_with_line_feeds(data)
    with open(sys.argv[3], "wb") as file:
        file.write(converted)


main()
