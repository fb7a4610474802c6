#!/usr/bin/python3
"""Checks the sections of the textbook (textbook/sections) for what a reader
relies on and a proofreader would catch:

  layout     every section is the layout of its draft (tools/textbook_layout.py);
             lines of at most 76 characters, no tabs, no trailing blanks, only
             characters of Windows-1251 and none of the look-alikes of the frame
             set; the number of lines close to the section's planned size
  frames     every vertical line of a table runs straight from the top line to
             the bottom line, so the columns stay aligned; corners and junctions
             sit where lines meet
  Latin      a capital inside a Latin word (the mark of a long vowel) only on a
             vowel; every Latin word of the text known to Debian's
             whitakers-words, every word of a table claimed as a form in the
             section's .forms file (and confirmed by the parser as exactly that
             form) or listed in its .latin file with a reason
  Russian    every Russian word known to hunspell-ru or listed in the section's
             .russian file; every word broken at a line end broken where the
             Russian hyphenation patterns allow it
  exercises  every section ends with its exercises (a centred heading
             "Упражнения", at least eight numbered exercises) and their key
             (a centred heading "Ключ" with an answer for every exercise and
             none for an exercise that is not there); the Latin of the key is
             held to the rule of the tables: every word claimed as a form and
             confirmed by the parser, or listed

    check_textbook.py [--section NN]... [--root DIR] [--no-parser]

Without --section, all sections present are checked and all thirteen must be
there. Prints one line per fault; exits 1 when there is any, 0 otherwise.
Needs the Debian packages whitakers-words, hunspell-ru, hyphen-ru and
python3-pyphen.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import textbook_layout  # noqa: E402

kWidth = 76
kTolerance = 0.15
# The planned size of each section, in lines (with its exercises and key).
kSections = {
    "01": ("adjective", 361), "02": ("adverbs", 95), "03": ("alphabet", 233),
    "04": ("numerals", 223), "05": ("prepositions", 79), "06": ("pronouns", 456),
    "07": ("simple_sentence", 261), "08": ("cases", 1065), "09": ("verb_syntax", 544),
    "10": ("subjunctive", 1149), "11": ("calendar", 131), "12": ("noun", 558),
    "13": ("verb", 1530),
}
kMinExercises = 8
kExercisesTitle = "Упражнения"
kKeyTitle = "Ключ"
kNumbered = re.compile(r"^(\d+)\. ")
kVowels = set("AEIOUY")
kRoman = re.compile(r"^[IVXLCDM]+$")
kLatinToken = re.compile(r"[A-Za-z]+")
kRussianToken = re.compile(r"[А-Яа-яЁё]+(?:-[А-Яа-яЁё]+)*")
# Characters that look like frame characters but are not the ones the panes use.
kForbidden = {"|": "ASCII bar (frames use ¦)", "\t": "tab"}


class Report:
    def __init__(self):
        self.faults = []

    def add(self, where, what):
        self.faults.append("%s: %s" % (where, what))


# ---------------------------------------------------------------- layout

def checkLines(name, lines, rep, whole):
    for n, line in enumerate(lines, 1):
        where = "%s:%d" % (name, n)
        if len(line) > kWidth:
            rep.add(where, "line of %d characters (at most %d)" % (len(line), kWidth))
        if line != line.rstrip():
            rep.add(where, "trailing blank")
        for ch, why in kForbidden.items():
            if ch in line:
                rep.add(where, why)
        try:
            line.encode("cp1251")
        except UnicodeEncodeError as e:
            rep.add(where, "character %r is not in Windows-1251" % line[e.start])
        for ch in line:
            if ord(ch) < 32:
                rep.add(where, "control character %r" % ch)
                break


def checkSize(name, lines, planned, rep):
    lo, hi = int(planned * (1 - kTolerance)), int(planned * (1 + kTolerance) + 0.999)
    if not lo <= len(lines) <= hi:
        rep.add(name, "%d lines; the section is planned at %d (%d to %d)" % (len(lines), planned, lo, hi))


# ---------------------------------------------------------------- frames

def checkFrames(name, lines, rep):
    width = max((len(l) for l in lines), default=0)
    grid = [l.ljust(width + 1) for l in lines] + [" " * (width + 1)]

    def at(r, c):
        if r < 0 or c < 0 or r >= len(grid) or c >= len(grid[r]):
            return " "
        return grid[r][c]

    def horiz(ch):
        return ch in "-="

    for r, line in enumerate(lines):
        for c, ch in enumerate(line):
            where = "%s:%d:%d" % (name, r + 1, c + 1)
            if ch == "¦":
                up, down = at(r - 1, c), at(r + 1, c)
                # Above: another vertical piece, a junction, or a top corner
                # ("-" is the top-left corner when nothing runs on to its left).
                upOk = up in "¦+T¬г" or (up == "-" and not horiz(at(r - 1, c - 1)) and at(r - 1, c - 1) not in "T+")
                # Below: another vertical piece, a junction, or a bottom corner
                # ("-" is the bottom-right corner when nothing runs on to its right).
                downOk = down in "¦+L" or (down == "-" and not horiz(at(r + 1, c + 1)) and at(r + 1, c + 1) not in "+")
                if not upOk:
                    rep.add(where, "vertical line not joined above (found %r)" % up)
                if not downOk:
                    rep.add(where, "vertical line not joined below (found %r)" % down)
            elif ch == "¬" or (ch in "гL" and horiz(at(r, c + 1)) and horiz(at(r, c + 2))) or (
                    ch == "T" and horiz(at(r, c - 1)) and horiz(at(r, c + 1))):
                # "г", "L" and "T" are letters too: they count as frame
                # characters only where a line runs on from them ("лёг-" at
                # the end of a line does not).
                if ch == "¬":
                    ok = horiz(at(r, c - 1)) and at(r + 1, c) in "¦+"
                elif ch == "г":
                    ok = horiz(at(r, c + 1)) and at(r + 1, c) in "¦+"
                elif ch == "T":
                    ok = horiz(at(r, c - 1)) and horiz(at(r, c + 1)) and at(r + 1, c) in "¦+"
                else:  # "L"
                    ok = horiz(at(r, c + 1)) and at(r - 1, c) in "¦+"
                if not ok:
                    rep.add(where, "frame corner or junction %r not joined to its lines" % ch)
            elif ch == "+" and inFrameRow(line, c):
                links = 0
                links += at(r - 1, c) in "¦+T¬г"
                links += at(r + 1, c) in "¦+L"
                links += horiz(at(r, c - 1)) or at(r, c - 1) in "+L"
                links += horiz(at(r, c + 1)) or at(r, c + 1) in "+"
                if links < 3:
                    rep.add(where, "junction '+' joined to only %d lines" % links)


def inFrameRow(line, c):
    """Whether column C of LINE lies on a frame line (a run of "-" or "=" beside it)."""
    left = line[c - 1] if c > 0 else " "
    right = line[c + 1] if c + 1 < len(line) else " "
    return left in "-=" or right in "-="


# ---------------------------------------------------------------- exercises

def keyStart(lines):
    """The index of the key's heading (the key runs from it to the end of the
    section), or len(lines) when there is none."""
    for i, line in enumerate(lines):
        if line.strip() == kKeyTitle and line.startswith(" "):
            return i
    return len(lines)


def checkExercises(name, lines, rep):
    heads = [i for i, l in enumerate(lines) if l.strip() == kExercisesTitle and l.startswith(" ")]
    key = keyStart(lines)
    if not heads:
        rep.add(name, "no exercises (a centred heading %r)" % kExercisesTitle)
        return
    if key == len(lines):
        rep.add(name, "no key to the exercises (a centred heading %r)" % kKeyTitle)
        return
    start = heads[-1]
    if key < start:
        rep.add("%s:%d" % (name, key + 1), "the key stands before the exercises")
        return
    for i in range(start + 1, len(lines)):
        if lines[i].lstrip().startswith("§"):
            rep.add("%s:%d" % (name, i + 1), "a chapter after the exercises: they end the section")
            break

    def numbers(part):
        return [int(m.group(1)) for m in (kNumbered.match(l) for l in part) if m]

    asked, answered = numbers(lines[start + 1:key]), numbers(lines[key + 1:])
    if len(asked) < kMinExercises:
        rep.add("%s:%d" % (name, start + 1), "%d exercises (at least %d)" % (len(asked), kMinExercises))
    if asked != list(range(1, len(asked) + 1)):
        rep.add("%s:%d" % (name, start + 1), "exercises not numbered 1, 2, 3, ... in order: %s" % asked)
    if answered != asked:
        missing = sorted(set(asked) - set(answered))
        extra = sorted(set(answered) - set(asked))
        rep.add("%s:%d" % (name, key + 1), "the key does not answer the exercises one by one (missing %s, extra %s%s)"
                % (missing, extra, ", out of order" if not missing and not extra else ""))


# ---------------------------------------------------------------- words

def latinTokens(line):
    """Latin words of a line as (token, start, end), without endings and stems
    cited with a hyphen ("-Orum", "am-"), one-letter words and Roman numerals."""
    out = []
    for m in kLatinToken.finditer(line):
        tok, s, e = m.group(), m.start(), m.end()
        before = line[s - 1] if s else " "
        after = line[e] if e < len(line) else " "
        if before == "-" or after == "-":
            continue
        if re.match(r"[А-Яа-яЁё]", before) or re.match(r"[А-Яа-яЁё]", after):
            continue  # a Latin letter inside a Russian word is another fault
        if len(tok) < 2 or kRoman.match(tok):
            continue
        out.append((tok, s, e))
    return out


def fold(word):
    return word.lower().replace("j", "i").replace("v", "u")


def checkCapitals(name, lines, rep):
    for n, line in enumerate(lines, 1):
        for tok, _, _ in latinTokens(line):
            if tok.isupper():
                continue
            bad = [ch for ch in tok[1:] if ch.isupper() and ch not in kVowels]
            if bad:
                rep.add("%s:%d" % (name, n), "%r: capital %r inside a Latin word is no vowel" % (tok, bad[0]))
        if re.search(r"[А-Яа-яЁё][A-Za-z]|[A-Za-z][А-Яа-яЁё]", line):
            rep.add("%s:%d" % (name, n), "Latin and Russian letters mixed in one word")


def russianWords(lines):
    """The Russian words of a section as (word, line number, break), where a
    word broken at the end of a line is joined with its rest and break is the
    position of the hyphen in it (None for a whole word)."""
    words = []
    carry = None  # (head, line number) of a word broken at the end of the previous line
    for n, line in enumerate(lines, 1):
        body = line.rstrip()
        tokens = list(kRussianToken.finditer(body))
        for i, m in enumerate(tokens):
            w = m.group()
            if i == 0 and carry is not None:
                head, hn = carry
                carry = None
                if body[:m.start()].strip() == "" and w[0].islower():
                    words.append((head + w, hn, len(head)))
                    continue
                words.append((head, hn, None))
            if i == len(tokens) - 1 and m.end() == len(body) - 1 and body.endswith("-"):
                carry = (w, n)
            else:
                words.append((w, n, None))
        if carry is not None and (not tokens or carry[1] != n):
            words.append(carry + (None,))
            carry = None
    if carry is not None:
        words.append(carry + (None,))
    return [(w, n, cut) for w, n, cut in words if len(w) > 1]


def checkRussian(name, lines, known, rep):
    words = russianWords(lines)
    hy = textbook_layout.hyphenator()
    for w, n, cut in words:
        if cut is not None and cut not in hy.positions(w):
            rep.add("%s:%d" % (name, n), "%r broken as %s-%s, not at a hyphenation point" % (w, w[:cut], w[cut:]))
    unknown = hunspellUnknown(sorted({w for w, _, _ in words} - known))
    first = {}
    for w, n, _ in words:
        first.setdefault(w, n)
    for w in unknown:
        rep.add("%s:%d" % (name, first[w]), "Russian word %r unknown to hunspell-ru" % w)


def hunspellUnknown(words):
    if not words:
        return []
    # One word a line; hyphenated compounds are checked part by part too.
    out = subprocess.run(["hunspell", "-d", "ru_RU", "-l", "-i", "utf-8"], input="\n".join(words) + "\n",
                         capture_output=True, text=True, check=True).stdout
    bad = set(out.split())
    return [w for w in words if w in bad or any(p in bad for p in w.split("-"))]


# ---------------------------------------------------------------- parser

class Parser:
    """Answers of whitakers-words, one process per word (its batch mode does
    not say which lines belong to which word), run in parallel and cached."""

    def __init__(self):
        self.cache = {}
        # A single argument that names a file is read as a file of words, and
        # the parser may leave files behind: it runs in an empty folder of its own.
        self.folder = tempfile.TemporaryDirectory(prefix="check_textbook.")

    def analyse(self, words):
        todo = sorted({w for w in words if w not in self.cache})
        with ThreadPoolExecutor(max_workers=max(2, os.cpu_count() or 2)) as pool:
            for w, out in zip(todo, pool.map(lambda w: self.run(w, self.folder.name), todo)):
                self.cache[w] = out

    @staticmethod
    def run(word, folder):
        out = subprocess.run(["whitakers-words", word], capture_output=True, text=True,
                             errors="replace", cwd=folder).stdout
        return parseWords(out)

    def known(self, word):
        return bool(self.cache[word])


def parseWords(out):
    """The analyses of one word: a list of (tags, lemmas), tags being the
    part of speech and the grammatical tokens of an analysis line, lemmas the
    headwords of the dictionary line that follows. Where the parser takes off
    a suffix to find a word it knows, only the degrees of comparison count
    (utilissimus, loquacior): the other suffixes turn unknown names into
    guesses (Marcellum as a diminutive of something)."""
    result = []
    pending = []
    afterEntry = None  # the headwords of the dictionary line just read
    guessing = False  # after a SUFFIX line, until the next entry
    group = []  # the analyses of the entry just read: they belong to every
                # further dictionary line that follows before a new analysis
    for raw in out.splitlines():
        line = raw.rstrip("\r\n")
        if "UNKNOWN" in line or "MORE - hit RETURN" in line or "exception in PAUSE" in line:
            continue  # the pager's prompts stand anywhere, even inside an entry
        if re.match(r"^\S+\s+SUFFIX\b", line):
            guessing = True
            continue
        m = re.match(r"^\S+\s+(N|V|ADJ|PRON|NUM|VPAR|SUPINE|ADV|PREP|CONJ|INTERJ|TACKON|PACK)\b(.*)$", line)
        if m and not re.search(r"\[[A-Z]{5}\]", line):
            pos, rest = m.group(1), m.group(2).split()
            if pos == "SUPINE" and afterEntry is not None:
                # The parser prints a supine after the dictionary line of its verb.
                result.append(([pos] + skipNumbers(rest), afterEntry))
                continue
            afterEntry = None
            group = []
            if not guessing or "COMP" in rest or "SUPER" in rest:
                pending.append([pos] + skipNumbers(rest))
            continue
        dm = re.search(r"\[[A-Z]{5}\]", line)
        if dm and (pending or group):
            head = line[:dm.start()]
            head = re.split(r"\s(?:N|V|ADJ|PRON|NUM|ADV|PREP|CONJ|INTERJ|PACK)\b", head)[0]
            lemmas = {fold(x) for x in re.findall(r"[A-Za-z]+", head)}
            if pending:
                group = pending
            for tags in group:
                result.append((tags, lemmas))
            pending = []
            afterEntry = lemmas
            guessing = False
            continue
        afterEntry = None
    for tags in pending:  # analyses without a dictionary line
        result.append((tags, set()))
    return result


def skipNumbers(rest):
    """An analysis without the declension or conjugation and its variant."""
    for _ in range(2):
        if rest and re.fullmatch(r"\d", rest[0]):
            rest = rest[1:]
    return rest


def tagsMatch(claim, tags):
    i = 0
    for t in tags:
        if i < len(claim) and t == claim[i]:
            i += 1
    return i == len(claim)


# ---------------------------------------------------------------- claims

class Claim:
    def __init__(self, where, lemma, tags, form, reason):
        self.where, self.lemma, self.tags, self.form, self.reason = where, lemma, tags, form, reason


def readClaims(path, rep):
    claims = []
    if not os.path.exists(path):
        return claims
    for n, raw in enumerate(open(path, encoding="utf-8"), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        where = "%s:%d" % (os.path.basename(path), n)
        parts = [p.strip() for p in line.split("|")]
        if len(parts) not in (3, 4) or (len(parts) == 4 and not parts[3].startswith("!")):
            rep.add(where, "a claim is LEMMA | TAGS | FORMS [| ! reason]")
            continue
        lemma, tags, forms = parts[:3]
        reason = parts[3][1:].strip() if len(parts) == 4 else None
        if len(parts) == 4 and not reason:
            rep.add(where, "an excused claim needs its reason")
        forms = forms.split()
        g = re.search(r"\{([^}]*)\}", tags)
        if g:
            alts = [a.strip() for a in g.group(1).split(",")]
            if len(alts) != len(forms):
                rep.add(where, "%d alternatives for %d forms" % (len(alts), len(forms)))
                continue
            expanded = [(tags[:g.start()] + a + tags[g.end():]).split() for a in alts]
        else:
            expanded = [tags.split()] * len(forms)
        for form, t in zip(forms, expanded):
            for variant in form.split("/"):
                claims.append(Claim(where, lemma, t, variant, reason))
    return claims


def readList(path, withReason):
    items = {}
    if not os.path.exists(path):
        return items
    for raw in open(path, encoding="utf-8"):
        line = raw.rstrip("\n")
        if not line.strip() or line.startswith("#"):
            continue
        if withReason:
            word, _, reason = line.partition("\t")
            items[word.strip()] = reason.strip()
        else:
            items[line.strip()] = ""
    return items


# ---------------------------------------------------------------- sections

def sectionFiles(root, key):
    """The files of section KEY ("12", or a part such as "13_verb_part1")."""
    num = key[:2]
    stem = key if "_" in key else "%s_%s" % (num, kSections[num][0])
    return {
        "text": os.path.join(root, "sections", stem + ".txt"),
        "draft": os.path.join(root, "drafts", stem + ".draft"),
        "forms": os.path.join(root, "check", stem + ".forms"),
        "latin": os.path.join(root, "check", stem + ".latin"),
        "russian": os.path.join(root, "check", stem + ".russian"),
        "name": stem,
        "whole": not re.search(r"_part\d+$", stem),
    }


def checkSection(key, root, parser, rep):
    f = sectionFiles(root, key)
    name = f["name"]
    if not os.path.exists(f["text"]):
        rep.add(name, "section file %s is missing" % f["text"])
        return
    text = open(f["text"], encoding="utf-8").read()
    if text and not text.endswith("\n"):
        rep.add(name, "the file does not end with a line break")
    lines = text.split("\n")[:-1] if text.endswith("\n") else text.split("\n")
    if os.path.exists(f["draft"]):
        laid = textbook_layout.layout(open(f["draft"], encoding="utf-8").read())
        if laid != lines:
            diff = next((i for i, (a, b) in enumerate(zip(laid, lines)) if a != b), min(len(laid), len(lines)))
            rep.add("%s:%d" % (name, diff + 1), "differs from the layout of its draft (run textbook_layout.py)")
    else:
        rep.add(name, "draft %s is missing" % f["draft"])
    checkLines(name, lines, rep, f["whole"])
    if f["whole"]:
        checkSize(name, lines, kSections[key[:2]][1], rep)
    checkFrames(name, lines, rep)
    checkCapitals(name, lines, rep)
    checkRussian(name, lines, set(readList(f["russian"], False)), rep)
    checkLatin(name, lines, f, parser, rep)
    if f["whole"]:
        checkExercises(name, lines, rep)


def checkLatin(name, lines, f, parser, rep):
    listed = readList(f["latin"], True)
    for word, reason in listed.items():
        if not reason:
            rep.add(os.path.basename(f["latin"]), "%r is listed without a reason" % word)
    claims = readClaims(f["forms"], rep)
    claimed = {c.form for c in claims}
    tokens = []  # (token, line number, where it must be claimed: a table or the key)
    key = keyStart(lines)
    for n, line in enumerate(lines, 1):
        for tok, _, _ in latinTokens(line):
            tokens.append((tok, n, "table" if "¦" in line else "key" if n > key else None))
    present = {t for t, _, _ in tokens}
    for c in claims:
        if c.form not in present:
            rep.add(c.where, "claimed form %r does not occur in the section" % c.form)
    if parser is None:
        return
    words = {t.lower() for t, _, _ in tokens if t not in listed and t.lower() not in listed}
    words |= {c.form.lower() for c in claims if c.reason is None}
    parser.analyse(words)
    for c in claims:
        if c.reason is not None:
            continue
        analyses = parser.cache[c.form.lower()]
        lemma = fold(c.lemma)
        ok = any(tagsMatch(c.tags, tags) and (c.lemma == "-" or lemma in lemmas) for tags, lemmas in analyses)
        if not ok:
            seen = "; ".join(" ".join(t) + " <" + ",".join(sorted(l)) + ">" for t, l in analyses[:6]) or "UNKNOWN"
            rep.add(c.where, "%r is not %s of %s for the parser (it says: %s)" % (c.form, " ".join(c.tags), c.lemma, seen))
    reported = set()
    for tok, n, inTable in tokens:
        if tok in listed or tok.lower() in listed or (tok, inTable) in reported:
            continue
        if inTable and tok not in claimed:
            rep.add("%s:%d" % (name, n), "%r stands in %s but is neither claimed nor listed"
                    % (tok, "a table" if inTable == "table" else "the key"))
            reported.add((tok, inTable))
        elif not inTable and not parser.known(tok.lower()):
            rep.add("%s:%d" % (name, n), "Latin word %r unknown to whitakers-words" % tok)
            reported.add((tok, inTable))


def main(argv):
    ap = argparse.ArgumentParser(description="Checks the textbook's sections.")
    ap.add_argument("--section", action="append", default=[],
                    help="section number (01-13) or part name (13_verb_part1); repeatable")
    ap.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "textbook"))
    ap.add_argument("--no-parser", action="store_true", help="skip the checks that need whitakers-words")
    args = ap.parse_args(argv[1:])
    rep = Report()
    keys = args.section or sorted(kSections)
    for k in keys:
        if k[:2] not in kSections:
            sys.exit("unknown section %r" % k)
    parser = None if args.no_parser else Parser()
    for k in keys:
        checkSection(k, args.root, parser, rep)
    for fault in rep.faults:
        print(fault)
    print("%d sections checked, %d faults" % (len(keys), len(rep.faults)), file=sys.stderr)
    return 1 if rep.faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
