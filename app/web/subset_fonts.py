#!/usr/bin/python3
"""Cuts the browser build's fonts down to the letters the game can show.

The letters: every string of content/Localization/*.json (terms and their translations,
plural forms included), printable ASCII (digits, punctuation and the numbers, times and
names the game formats at run time) and U+FFFD (what malformed text reads as). Each label
face falls back per letter through its script faces, as the text system does; a face keeps
only the letters it is the first in some chain to have, plus its missing-glyph box.

Then every subset is read back and every letter of every term checked against each chain:
a letter no subset has fails the build, naming the term, its language file and the letter.

usage: subset_fonts.py --localization DIR --out DIR
       --chain LABEL=FILE:SCRIPT=FILE,SCRIPT=FILE [--chain ...] [--rename NAME=FAMILY ...]
"""
import argparse
import json
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ALWAYS = {chr(c) for c in range(0x20, 0x7F)} | {"\ufffd"}


def strings(value):
    """Every string in a parsed JSON value, keys included."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)


def shown_letters(text):
    return {c for c in text if c >= " " and not 0x7F <= ord(c) < 0xA0}


def read_terms(folder):
    """(file name, term text) for every string of every language file."""
    terms = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        path = os.path.join(folder, name)
        try:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError) as e:
            sys.exit(f"subset_fonts: {path}: {e}")
        terms += [(name, s) for s in strings(data)]
    return terms


def parse_chain(text):
    label, _, rest = text.partition(":")
    faces = [label] + [f for f in rest.split(",") if f]
    out = []
    for f in faces:
        name, sep, path = f.partition("=")
        if not sep:
            sys.exit(f"subset_fonts: --chain {text}: each face is NAME=FILE")
        out.append((name, path))
    return out


def cmap(path):
    return set(chr(c) for c in TTFont(path, lazy=True).getBestCmap() or {})


def rename(font, family):
    """A subset is a modified font: a face whose licence reserves its name gets another."""
    names = font["name"]
    style = names.getDebugName(2) or "Regular"
    for record in list(names.names):
        if record.nameID in (1, 4, 6, 16, 17, 21, 22):
            names.removeNames(nameID=record.nameID)
    ps = (family + "-" + style).replace(" ", "")
    for nid, value in ((1, family), (4, family + " " + style), (6, ps), (3, ps)):
        names.setName(value, nid, 3, 1, 0x409)
        names.setName(value, nid, 1, 0, 0)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--localization", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--chain", action="append", required=True)
    ap.add_argument("--rename", action="append", default=[])
    args = ap.parse_args()

    terms = read_terms(args.localization)
    letters = set(ALWAYS)
    for _, text in terms:
        letters |= shown_letters(text)
    chains = [parse_chain(c) for c in args.chain]
    files = {}
    for chain in chains:
        for name, path in chain:
            if files.setdefault(name, path) != path:
                sys.exit(f"subset_fonts: {name} is named with two files")
    covers = {name: cmap(path) for name, path in files.items()}
    # A space in each, so even a face no term reaches keeps a character map and loads.
    keep = {name: {" "} for name in files}
    for chain in chains:
        for c in letters:
            for name, _ in chain:
                if c in covers[name]:
                    keep[name].add(c)
                    break

    renames = dict(r.split("=", 1) for r in args.rename)
    os.makedirs(args.out, exist_ok=True)
    for name, path in files.items():
        options = subset.Options()
        options.notdef_outline = True  # the box drawn for a letter no face has
        options.hinting = False  # the text system rasterises without hints
        options.desubroutinize = True  # smaller once the download is compressed
        # The names and the copyright notice stay; the licences go beside the page.
        options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
        options.drop_tables += ["FFTM"]  # a font editor's timestamps
        font = TTFont(path)
        sub = subset.Subsetter(options)
        sub.populate(unicodes=[ord(c) for c in keep[name]])
        sub.subset(font)
        if name in renames:
            rename(font, renames[name])
        ext = os.path.splitext(path)[1]
        out = os.path.join(args.out, name + ext)
        font.save(out)
        print(f"subset_fonts: {name}{ext}: {len(keep[name])} letters, "
              f"{os.path.getsize(path)} -> {os.path.getsize(out)} bytes")

    # Read back what was written: every term's every letter in every chain.
    got = {name: cmap(os.path.join(args.out, name + os.path.splitext(path)[1]))
           for name, path in files.items()}
    errors = []
    for file, text in terms:
        for c in sorted(shown_letters(text)):
            for chain in chains:
                if not any(c in got[name] for name, _ in chain):
                    errors.append(f"{args.localization}/{file}: term \"{text}\" needs "
                                  f"'{c}' (U+{ord(c):04X}), in no subset of "
                                  f"{chain[0][0]} or its script faces "
                                  f"({', '.join(n for n, _ in chain[1:])})")
    for e in errors[:50]:
        print("subset_fonts: " + e, file=sys.stderr)
    if errors:
        sys.exit(f"subset_fonts: {len(errors)} letters of terms are in no font")


if __name__ == "__main__":
    main()
