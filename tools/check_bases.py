#!/usr/bin/env python3
"""Checks the base sources bases/ruslat.txt and bases/proverb.txt.

Style (both files): one TAB a line, text that Windows-1251 can hold, no
"ё", no leading, trailing or doubled blanks, no duplicate rows (and no
proverb twice), every Latin value of the dictionary in one of the shapes of
kLatinShapes, and its headword spelt with j and v for consonantal i and u.

Against the frequency-graded reference word list (see whitaker_reference.py):
coverage of its three most frequent classes, A, B and C, by headword and part
of speech, and agreement of the grammatical forms of every dictionary line whose
headword the reference knows. Forms are compared with the classical entries
of the reference only (ages X and C, whitaker_reference.kClassicalAges): an
archaic, late or medieval entry is no agreement. Deliberate differences are
listed in bases/reference_exceptions.txt. Class C holds many entries that are
no words of their own (misprints, bare stems, late spellings); those judged so
are listed in bases/reference_artefacts.txt and left out of its required
figure, which is reported beside the raw one.

Exit status: 0 all well; 1 a style fault, a class covered below 95 % (class C
without its listed artefacts), a disagreement not listed as an exception or an
artefact line that names no missing lemma of class C; 2 the reference cannot
be read or the options are wrong. --report-only always ends with 0 once the report is
written; --style-only needs no reference.
"""

import argparse
import os
import re
import signal
import sys
from collections import OrderedDict, defaultdict

sys.dont_write_bytecode = True   # leave no cache folder in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import whitaker_reference as ref  # noqa: E402

kDefaultReference = "/usr/share/whitakers-words"
kCoverageClasses = "ABC"
kRequiredCoverage = 95.0
kExceptionsFile = "reference_exceptions.txt"
# Lemmas of these classes that are listed in kArtefactsFile are left out of
# the required figure of their class.
kArtefactsFile = "reference_artefacts.txt"
kArtefactClasses = "C"
kReferencePos = ("N", "V", "ADJ", "ADV", "PRON", "NUM", "PREP", "CONJ", "INTERJ")

# The shapes of a Latin value in the dictionary, one per style.
# A word is ASCII letters; a headword or form may be several words
# ("res publica"); forms are separated by a comma and one blank.
kWord = r"[A-Za-z]+"
kPhrase = r"[A-Za-z]+(?: [A-Za-z]+)*"
kGender = r"(?:m|f|n|c)"
kLatinShapes = OrderedDict([
    # aqua, ae, f / homo, hominis, m / castra, orum, n / res publica, rei publicae, f
    ("noun", r"^%s, %s, %s$" % (kPhrase, kPhrase, kGender)),
    # nihil, n / fas, n
    ("indeclinable noun", r"^%s, %s$" % (kPhrase, kGender)),
    # laudo, avi, atum, are / sum, fui, -, esse / furo, -, -, ere
    ("verb", r"^%s, (?:%s|-), (?:%s|-), %s$" % (kWord, kWord, kWord, kWord)),
    # hortor, atus sum, ari / audeo, ausus sum, ere / fio, factus sum, fieri
    ("deponent or semi-deponent verb", r"^%s, (?:%s sum|-), %s$" % (kWord, kWord, kWord)),
    # licet, licuit, licere / pudet, puditum est, pudere
    ("impersonal verb", r"^%s, (?:%s(?: est)?|-), %s$" % (kWord, kWord, kWord)),
    # magnus, a, um / acer, acris, acre / ille, illa, illud / sui, sibi, se
    ("adjective or pronoun of three forms", r"^%s, %s, %s$" % (kWord, kWord, kWord)),
    # fortis, e / felix, icis / interior, ius / quis, quid / memini, meminisse
    ("adjective, pronoun or defective verb of two forms", r"^%s, %s$" % (kWord, kWord)),
    # bene / et / ad / heu / nequam / quattuor / inquam / sine dubio
    ("word without forms", r"^%s$" % kPhrase),
])
kLatinShapeRes = [(name, re.compile(rx)) for name, rx in kLatinShapes.items()]


class Report:
    """Writes the report; style faults are gathered and written in line order
    by flushFaults."""

    def __init__(self, out):
        self.out = out
        self.styleFaults = 0
        self.pending = []

    def line(self, text=""):
        self.out.write(text + "\n")

    def fault(self, path, lineNo, text):
        self.styleFaults += 1
        self.pending.append((path, lineNo, len(self.pending), text))

    def flushFaults(self):
        for path, lineNo, _, text in sorted(self.pending, key=lambda f: (f[1], f[2])):
            self.line("%s:%d: %s" % (path, lineNo, text))
        self.pending = []


# ------------------------------------------------------------------- reading

def readBase(path, report):
    """The (lineNo, lat, rus) rows of a base source that split into two
    columns; a fault for every line that does not."""
    rows = []
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        report.fault(path, 0, "cannot be read: %s" % (e.strerror or e))
        return rows
    lines = data.split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    for lineNo, raw in enumerate(lines, 1):
        if raw.endswith(b"\r"):
            raw = raw[:-1]
        try:
            text = raw.decode("utf-8")
        except UnicodeDecodeError:
            report.fault(path, lineNo, "not valid UTF-8")
            continue
        parts = text.split("\t")
        if len(parts) != 2:
            report.fault(path, lineNo, "expected exactly one TAB, found %d" % (len(parts) - 1))
            continue
        rows.append((lineNo, parts[0], parts[1]))
    return rows


def checkValue(path, lineNo, value, what, report):
    if value == "":
        report.fault(path, lineNo, "%s is empty" % what)
        return
    if value != value.strip(" "):
        report.fault(path, lineNo, "%s has a leading or trailing blank" % what)
    if "  " in value:
        report.fault(path, lineNo, "%s has doubled blanks" % what)
    if "ё" in value or "Ё" in value:
        report.fault(path, lineNo, "%s holds ё (write е)" % what)
    bad = sorted({c for c in value if not _cp1251(c)})
    if bad:
        report.fault(path, lineNo, "%s holds characters that Windows-1251 cannot hold: %s"
                     % (what, " ".join("U+%04X" % ord(c) for c in bad)))
    if any(ord(c) < 0x20 for c in value):
        report.fault(path, lineNo, "%s holds a control character" % what)


def _cp1251(c):
    try:
        c.encode("cp1251")
        return True
    except UnicodeEncodeError:
        return False


def latinShape(lat):
    for name, rx in kLatinShapeRes:
        if rx.match(lat):
            return name
    return None


def checkSpelling(path, lineNo, lat, report):
    """j for consonantal i and v for consonantal u in the headword (the forms
    after it may be bare endings such as "ius", which cannot be judged)."""
    for word in splitForms(lat)[0].split(" "):
        wanted = ref.houseSpelling(word)
        if wanted != word:
            report.fault(path, lineNo, "write %r for %r (j for consonantal i, v for consonantal u)"
                         % (wanted, word))


def checkPointers(path, rows, report):
    """A line whose whole Russian column is "(= word)" sends the reader to
    another entry: that entry must exist."""
    heads = {splitForms(lat)[0].lower() for _, lat, _ in rows}
    for lineNo, lat, rus in rows:
        m = re.fullmatch(r"\(= ([^)]*)\)", rus)
        if m and splitForms(m.group(1))[0].strip().lower() not in heads:
            report.fault(path, lineNo, "points to %r, which has no entry" % m.group(1))


def checkStyle(path, rows, report, dictionary):
    seenRows = {}
    seenLatin = {}
    for lineNo, lat, rus in rows:
        checkValue(path, lineNo, lat, "the Latin text", report)
        checkValue(path, lineNo, rus, "the Russian text", report)
        key = (lat, rus)
        if key in seenRows:
            report.fault(path, lineNo, "duplicate of line %d" % seenRows[key])
        else:
            seenRows[key] = lineNo
        if dictionary:
            stray = sorted({c for c in lat if not re.match(r"[A-Za-z, -]", c)})
            if stray:
                report.fault(path, lineNo, "the Latin text may hold only ASCII letters, comma, blank "
                             "and hyphen-minus, found: %s" % " ".join(repr(c) for c in stray))
            elif lat and latinShape(lat) is None:
                report.fault(path, lineNo, "the Latin text %r has none of the dictionary's shapes "
                             "(forms are separated by a comma and one blank)" % lat)
            elif lat:
                checkSpelling(path, lineNo, lat, report)
        else:
            if lat in seenLatin:
                report.fault(path, lineNo, "the proverb of line %d again" % seenLatin[lat])
            else:
                seenLatin[lat] = lineNo


# ------------------------------------------------------------ the reference

def splitForms(lat):
    return [p.strip() for p in lat.split(",")]


def possiblePos(lat):
    """The parts of speech that a Latin value of the dictionary can be,
    judged by its shape."""
    parts = splitForms(lat)
    if len(parts) >= 2 and parts[-1] in ("m", "f", "n", "c"):
        return {"N", "NUM"}
    if any(p.endswith(" sum") for p in parts) or len(parts) == 4:
        return {"V"}
    if len(parts) in (2, 3):
        return {"V", "ADJ", "PRON", "NUM"}
    return {"ADV", "CONJ", "PREP", "INTERJ", "V", "ADJ", "NUM", "PRON", "N"}


def listLines(path):
    """(line number, line) of a list file that may be missing: lines without
    their line break; empty lines and lines starting with # are skipped."""
    if not os.path.exists(path):
        return
    with open(path, encoding="utf-8") as f:
        for lineNo, line in enumerate(f, 1):
            line = line.rstrip("\r\n")
            if line.strip() and not line.lstrip().startswith("#"):
                yield lineNo, line


def readExceptions(path, report):
    """headword (lower case) -> reason. One headword a line, a TAB, the reason;
    empty lines and lines starting with # are skipped."""
    out = OrderedDict()
    for lineNo, line in listLines(path):
        word, _, reason = line.partition("\t")
        if not reason.strip():
            report.fault(path, lineNo, "expected a headword, a TAB and a reason")
            continue
        out[word.strip().lower()] = reason.strip()
    return out


def readArtefacts(path, report):
    """(part of speech, headword in lower case) -> (lineNo, headword, reason).
    Three fields a line separated by TABs: the part of speech as the reference
    gives it, the headword as the reference writes it, the reason; empty lines
    and lines starting with # are skipped. A line of another shape is a fault."""
    out = OrderedDict()
    for lineNo, line in listLines(path):
        fields = line.split("\t")
        if len(fields) != 3:
            report.fault(path, lineNo, "expected three fields separated by TABs (part of speech, "
                         "headword, reason), found %d" % len(fields))
            continue
        if any(not x or x != x.strip() or "  " in x for x in fields):
            report.fault(path, lineNo, "a field is empty or has leading, trailing or doubled blanks")
            continue
        pos, head, reason = fields
        if pos not in kReferencePos:
            report.fault(path, lineNo, "unknown part of speech %r" % pos)
            continue
        key = (pos, head.lower())
        if key in out:
            report.fault(path, lineNo, "%s %s again (line %d)" % (pos, head, out[key][0]))
            continue
        out[key] = (lineNo, head, reason)
    return out


def _sameGender(mine, theirs):
    if not theirs or mine == theirs:
        return True
    return {mine, theirs} <= {"m", "f", "c"} and "c" in (mine, theirs)


def _sameForm(head, written, full, slot=None):
    """Does the written form (an ending or a whole form) stand for `full`?"""
    if written == "-" or full == "-":
        return written == full
    options = {x.lower() for x in ref.expand(head, written)}
    wanted = {full.lower()}
    if slot == 1 and full.lower().endswith("ivi"):
        wanted.add(full.lower()[:-3] + "ii")   # abii for abivi
    return bool(options & wanted)


def agrees(lat, lemma):
    """True when a dictionary value agrees with a reference lemma, None when
    the lemma carries no forms to compare."""
    parts = splitForms(lat)
    head = parts[0]
    forms = lemma.forms
    if lemma.pos == "N" and forms:
        if head.lower() != forms["nom"].lower():
            return False
        if forms["gen"] is None:
            return len(parts) == 2 and _sameGender(parts[1], forms["gender"])
        return (len(parts) == 3 and _sameForm(head, parts[1], forms["gen"])
                and _sameGender(parts[2], forms["gender"]))
    if lemma.pos in ("V", "ADJ") and forms:
        full = forms["parts"]
        if len(parts) != len(full):
            return False
        if head.lower() != full[0].lower():
            return False
        return all(_sameForm(head, w, f, i) for i, (w, f) in enumerate(zip(parts[1:], full[1:]), 1))
    if lemma.pos in ("PRON", "NUM") and len(splitForms(lemma.latin)) > 1:
        return [p.lower() for p in parts] == [p.lower() for p in splitForms(lemma.latin)] or None
    return None


def checkReference(rows, refDir, exceptions, report, verbose, artefacts=None, artefactsPath=None):
    """Returns (coverage per class, undocumented disagreements). The coverage
    of a class of kArtefactClasses is the figure without its listed artefacts;
    an artefact line whose lemma is not a missing lemma of those classes is a
    fault (written to the report, counted as a style fault)."""
    artefacts = artefacts or {}
    entries = ref.groupEntries(ref.readRecords(refDir))
    allLemmas, _ = ref.loadLemmas(refDir, None, entries)
    classLemmas, excluded = ref.loadLemmas(refDir, kCoverageClasses, entries)

    byHead = defaultdict(list)   # every entry: a headword covers a lemma of any age
    for lem in allLemmas:
        byHead[ref.headword(lem.latin).lower()].append(lem)

    present = set()   # (pos, headword) found in the dictionary
    disagreements = []
    usedExceptions = set()
    compared = 0
    notClassical = 0   # lines whose headword the reference has in no classical entry
    for lineNo, lat, rus in rows:
        parts = splitForms(lat)
        head = parts[0].lower()
        pos = possiblePos(lat)
        # A word without forms is compared only with words without forms:
        # the adverb "adeo" is not a short writing of the verb "adeo".
        candidates = [lem for lem in byHead.get(head, [])
                      if lem.pos in pos and (len(parts) > 1 or len(splitForms(lem.latin)) == 1)]
        for lem in candidates:
            present.add((lem.pos, head))
        # the forms are compared with the classical entries only
        classical = [lem for lem in candidates if ref.isClassical(lem)]
        if candidates and not classical:
            notClassical += 1
        candidates = classical
        results = [agrees(lat, lem) for lem in candidates]
        judged = [r for r in results if r is not None]
        if not judged:
            continue
        compared += 1
        if any(judged):
            continue
        if head in exceptions:
            usedExceptions.add(head)
            continue
        theirs = sorted({lem.latin for lem, r in zip(candidates, results) if r is not None})
        disagreements.append((lineNo, lat, theirs))

    report.line("Reference: %s" % refDir)
    coverage = OrderedDict()
    missing = {}
    listed = {}   # artefact key -> class it belongs to
    for cls in kCoverageClasses:
        units = OrderedDict()
        for lem in classLemmas:
            if lem.freq == cls:
                units.setdefault((lem.pos, ref.headword(lem.latin).lower()), lem)
        found = [k for k in units if k in present]
        pct = 100.0 * len(found) / len(units) if units else 100.0
        mine = set()
        if cls in kArtefactClasses:
            for k in units:
                if k in artefacts:
                    listed[k] = cls
            # a listed lemma that the dictionary covers is a fault, not left out
            mine = {k for k in units if k in artefacts and k not in present}
        missing[cls] = [units[k] for k in units if k not in present and k not in mine]
        text = "Coverage of class %s: %d of %d lemmas (%.1f %%)" % (cls, len(found), len(units), pct)
        if cls in kArtefactClasses:
            rest = len(units) - len(mine)
            pct = 100.0 * len(found) / rest if rest else 100.0
            text += "; without %d reference artefacts (%s): %d of %d (%.1f %%)" % (
                len(mine), kArtefactsFile, len(found), rest, pct)
        coverage[cls] = pct
        report.line(text + ("" if pct >= kRequiredCoverage else "  BELOW %.0f %%" % kRequiredCoverage))
    for key, (lineNo, head, _) in artefacts.items():
        if key not in listed:
            report.fault(artefactsPath or kArtefactsFile, lineNo,
                         "%s %s is no lemma of class %s of the reference"
                         % (key[0], head, " or ".join(kArtefactClasses)))
        elif key in present:
            report.fault(artefactsPath or kArtefactsFile, lineNo,
                         "%s %s is covered by the dictionary: no artefact to leave out" % (key[0], head))
    report.flushFaults()
    report.line("Reference entries of classes %s left out as no ordinary words of classical Latin: %d"
                % (kCoverageClasses, len(excluded)))
    reasons = OrderedDict()
    for why, _ in excluded:
        reasons[why] = reasons.get(why, 0) + 1
    for why, count in reasons.items():
        report.line("  %s: %d" % (why, count))
    report.line("Dictionary lines compared with the reference: %d; disagreeing: %d"
                % (compared, len(disagreements)))
    report.line("Dictionary lines whose headword the reference has only in archaic, late or "
                "medieval entries (not compared): %d" % notClassical)
    for lineNo, lat, theirs in disagreements:
        report.line("  ruslat.txt:%d: %r, the reference has %s"
                    % (lineNo, lat, " or ".join(repr(t) for t in theirs)))
    if exceptions:
        report.line("Deliberate differences (%s): %d" % (kExceptionsFile, len(exceptions)))
        for word, reason in exceptions.items():
            report.line("  %s: %s%s" % (word, reason,
                                        "" if word in usedExceptions else " (no difference found)"))
    if verbose:
        for cls in kCoverageClasses:
            report.line("Missing lemmas of class %s: %d%s"
                        % (cls, len(missing[cls]),
                           " (the reference artefacts not listed)" if cls in kArtefactClasses else ""))
            for lem in missing[cls]:
                report.line("  %s\t%s\t%s" % (lem.pos, lem.latin, lem.meaning))
    return coverage, disagreements


# ---------------------------------------------------------------- the school list

kSchoolFile = "school_words.txt"
kSchoolPos = {"n": "N", "v": "V", "adj": "ADJ", "adv": "ADV", "pron": "PRON", "conj": "CONJ",
              "prep": "PREP", "num": "NUM", "interj": "INTERJ"}


def checkSchoolList(path, rows, report):
    """Every word of the school list has its entry: the headword (first word
    of the Latin column, case ignored) and, where the list names it, a part of
    speech that the entry's shape allows. Returns (words, missing)."""
    if not os.path.exists(path):
        return 0, []
    byHead = defaultdict(list)
    for _, lat, _ in rows:
        byHead[splitForms(lat)[0].lower()].append(lat)
    words, missing = 0, []
    for lineNo, raw in enumerate(open(path, encoding="utf-8"), 1):
        line = raw.rstrip("\n")
        if not line.strip() or line.startswith("#"):
            continue
        head, _, pos = line.partition("\t")
        head, pos = head.strip(), pos.strip()
        if pos and pos not in kSchoolPos:
            report.fault(path, lineNo, "unknown part of speech %r" % pos)
            continue
        words += 1
        entries = byHead.get(head.lower(), [])
        if not any(not pos or kSchoolPos[pos] in possiblePos(lat) for lat in entries):
            missing.append((lineNo, line))
    for lineNo, line in missing:
        report.fault(path, lineNo, "school word %r has no entry in the dictionary" % line)
    return words, missing


# ---------------------------------------------------------------- main

def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Checks the base sources of the dictionary and the proverbs.")
    parser.add_argument("--bases", default=os.path.join(here, "..", "bases"),
                        help="folder with ruslat.txt, proverb.txt, reference_exceptions.txt and "
                             "reference_artefacts.txt")
    parser.add_argument("--reference", default=kDefaultReference,
                        help="folder of the reference word list (DICTFILE.GEN)")
    parser.add_argument("--verbose", action="store_true", help="also list the missing lemmas")
    parser.add_argument("--report-only", action="store_true", help="always end with status 0")
    parser.add_argument("--style-only", action="store_true", help="check only the style, no reference")
    args = parser.parse_args(argv)
    if hasattr(signal, "SIGPIPE"):
        signal.signal(signal.SIGPIPE, signal.SIG_DFL)   # quiet when piped into head

    report = Report(sys.stdout)
    ruslatPath = os.path.join(args.bases, "ruslat.txt")
    proverbPath = os.path.join(args.bases, "proverb.txt")
    ruslat = readBase(ruslatPath, report)
    checkStyle(ruslatPath, ruslat, report, dictionary=True)
    checkPointers(ruslatPath, ruslat, report)
    report.flushFaults()
    proverbs = readBase(proverbPath, report)
    checkStyle(proverbPath, proverbs, report, dictionary=False)
    report.flushFaults()
    schoolWords, schoolMissing = checkSchoolList(os.path.join(args.bases, kSchoolFile), ruslat, report)
    report.flushFaults()
    artefactsPath = os.path.join(args.bases, kArtefactsFile)
    artefacts = readArtefacts(artefactsPath, report)
    report.flushFaults()
    report.line("Style: %d fault(s); ruslat.txt %d entries, proverb.txt %d entries"
                % (report.styleFaults, len(ruslat), len(proverbs)))
    if schoolWords:
        report.line("School list: %d words, %d without an entry" % (schoolWords, len(schoolMissing)))
    failed = report.styleFaults > 0

    if not args.style_only:
        exceptions = readExceptions(os.path.join(args.bases, kExceptionsFile), report)
        report.flushFaults()
        try:
            coverage, disagreements = checkReference(ruslat, args.reference, exceptions, report,
                                                     args.verbose, artefacts, artefactsPath)
        except ref.ReferenceMissing as e:
            sys.stderr.write("check_bases: the reference word list is missing: %s\n"
                             "(install the whitakers-words-data package or pass --reference DIR)\n" % e)
            return 2
        if any(p < kRequiredCoverage for p in coverage.values()) or disagreements:
            failed = True
        failed = failed or report.styleFaults > 0

    if args.report_only:
        return 0
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
