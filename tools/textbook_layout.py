#!/usr/bin/python3
"""Lays out a section of the textbook: turns a draft with a few directives into
the exact lines that the section's pane shows.

    textbook_layout.py DRAFT > textbook/sections/NN_name.txt
    textbook_layout.py - < DRAFT

The draft is UTF-8 text. Lines are copied as they stand (tables, examples,
lists), except for these directives, each at the start of a line:

    @c TEXT          TEXT centred in the 76 columns of a line
    @p [FIRST [REST]]
                     a paragraph: the lines that follow, up to the next blank
                     line or directive, are joined and filled into lines of at
                     most 76 columns, the first line indented by FIRST blanks
                     (5 when omitted), every other line by REST (0)
    @@TEXT           the line "@TEXT" as it stands

In a paragraph, "~" is a blank at which no line may break ("с~дат.~п.").
Russian words are hyphenated at the ends of lines by Debian's Russian
hyphenation patterns; a one-letter Russian word (в, с, и, к, о, у, а, я),
also one that follows an opening quote or bracket («в, (с), and the letter
of an item (а), б)) are kept on the line of the word that follows them, and a dash "—" on the line of
the word before it. Latin words, numbers and words with a hyphen of their own
are never broken.

Needs python3-pyphen and hyphen-ru (Debian packages).
"""

import re
import sys

kWidth = 76
kPatterns = "/usr/share/hyphen/hyph_ru_RU.dic"
kCyrillicWord = re.compile(r"^([^А-Яа-яЁё]*)([А-Яа-яЁё]+)([^А-Яа-яЁё]*)$")
kGlue = "\u00a0"  # stands for "~" while a paragraph is filled

_hyphenator = None


def hyphenator():
    global _hyphenator
    if _hyphenator is None:
        import pyphen
        _hyphenator = pyphen.Pyphen(filename=kPatterns, left=2, right=2)
    return _hyphenator


def splitPoints(token):
    """Places where TOKEN may be broken with a hyphen, as (head, tail) pairs,
    longest head first. Only a token whose letters form one Russian word
    breaks; what stands before or after the letters stays with its part."""
    if kGlue in token:
        return []
    m = kCyrillicWord.match(token)
    if not m or len(m.group(2)) < 5 or "-" in m.group(1) + m.group(3):
        return []
    lead, word, trail = m.groups()
    points = hyphenator().positions(word)
    return [(lead + word[:p], word[p:] + trail) for p in sorted(points, reverse=True)]


def tokens(text):
    """The words of a paragraph, with the words that must share a line joined
    by the glue character."""
    # Split at ordinary blanks only: the glue is white space to str.split().
    words = [w for w in re.split(r"[ \t]+", text.replace("~", kGlue)) if w]
    out = []
    for w in words:
        if out and w in ("—", "–"):
            out[-1] += kGlue + w
        elif out and re.match(r"^[«(\"]*[А-Яа-яЁё]\)?$", out[-1].split(kGlue)[-1]):
            # A one-letter word, also after an opening quote or bracket ("«в"),
            # and also the last of a run of them ("и в саду"); the letter of an
            # item ("б)") stays with its item.
            out[-1] += kGlue + w
        else:
            out.append(w)
    return out


def fill(text, first, rest):
    lines = []
    indent = first
    line = ""
    for tok in tokens(text):
        cur = (" " * indent + line) if line else ""
        candidate = (cur + " " + tok) if line else (" " * indent + tok)
        if len(candidate) <= kWidth:
            line = (line + " " + tok) if line else tok
            continue
        # Does not fit: break the word if a part of it fits, else move it down.
        placed = False
        for head, tail in splitPoints(tok):
            trial = (cur + " " + head + "-") if line else (" " * indent + head + "-")
            if len(trial) <= kWidth:
                lines.append(trial)
                indent, line, placed = rest, tail, True
                break
        if not placed:
            if line:
                lines.append(cur)
                indent, line = rest, tok
            else:
                lines.append(" " * indent + tok)  # a word longer than a line
                indent, line = rest, ""
        while line and len(" " * indent + line) > kWidth:
            # The tail of a broken word is itself too long: break it again.
            for head, tail in splitPoints(line):
                if len(" " * indent + head + "-") <= kWidth:
                    lines.append(" " * indent + head + "-")
                    line = tail
                    break
            else:
                break
    if line:
        lines.append(" " * indent + line)
    return [l.replace(kGlue, " ").rstrip() for l in lines]


def layout(draft):
    out = []
    para = None  # (first, rest, [text lines]) while a paragraph is collected

    def flush():
        nonlocal para
        if para is not None:
            out.extend(fill(" ".join(para[2]), para[0], para[1]))
            para = None

    for n, raw in enumerate(draft.splitlines(), 1):
        line = raw.rstrip()
        if para is not None and line and not line.startswith("@"):
            para[2].append(line.strip())
            continue
        flush()
        if line.startswith("@@"):
            out.append(line[1:])
        elif line.startswith("@c"):
            title = line[2:].strip()
            out.append(" " * max(0, (kWidth - len(title)) // 2) + title)
        elif line.startswith("@p"):
            args = line[2:].split()
            try:
                first = int(args[0]) if args else 5
                rest = int(args[1]) if len(args) > 1 else 0
            except ValueError:
                sys.exit("line %d: @p takes two numbers of blanks" % n)
            para = (first, rest, [])
        elif line.startswith("@"):
            sys.exit("line %d: unknown directive %r" % (n, line.split()[0]))
        else:
            out.append(line)
    flush()
    return out


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    src = sys.stdin.read() if argv[1] == "-" else open(argv[1], encoding="utf-8").read()
    for line in layout(src):
        print(line)


if __name__ == "__main__":
    main(sys.argv)
