#!/usr/bin/env python3
"""Checks the base sources bases/ruslat.txt and bases/proverb.txt.

Style (both files): one TAB a line, text that Windows-1251 can hold, no
"ё", no leading, trailing or doubled blanks, no duplicate rows (and no
proverb twice), every Latin value of the dictionary in one of the shapes of
kLatinShapes, and its headword spelt with j and v for consonantal i and u.
The dictionary's own rules: a pointer line "(= word)" sends the reader to an
entry; a spelling variant of a headword is such a pointer, never a second
translation (checkVariants); eo and its compounds name the perfect in -ii
beside the one in -ivi (checkEoCompounds); a phrase row is the phrase alone,
a headword of several words takes forms only as a noun (checkPhraseRows).

Against the frequency-graded reference word list (see whitaker_reference.py):
coverage of its four most frequent classes, A to D, by headword and part of
speech, and agreement of the grammatical forms of every dictionary line whose
headword the reference knows. Forms are compared with the classical entries
of the reference only (ages X and C, whitaker_reference.kClassicalAges): an
archaic, late or medieval entry is no agreement. Deliberate differences are
listed in bases/reference_exceptions.txt. Every class holds entries that are
no words of their own (misprints, bare stems, ghosts of another word: a few
in classes A and B, many in C and D); those judged so are listed in
bases/reference_artefacts.txt and left out of the required figure of their
class, which is reported beside the raw one.

The requirements: kRequiredCoverage for each class (99.5 % for A and B, 95 %
for C, 85 % for D), kRequiredAgreement of the compared lines agreeing with the reference
(97 %), kRequiredEntries entries; those named in kNotYetRequired are reported
but do not fail the check.

Exit status: 0 all well; 1 a style fault, a requirement not met, a
disagreement not listed as an exception or an artefact line that names no
missing lemma of classes A to D; 2 the reference cannot be read or the options
are wrong. --report-only always ends with 0 once the report is written;
--style-only needs no reference; --self-test checks the rules on their own
small fixtures.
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
kCoverageClasses = "ABCD"
# The share of the lemmas of each class that the dictionary must hold.
kRequiredCoverage = {"A": 99.5, "B": 99.5, "C": 95.0, "D": 85.0}
# The dictionary must hold at least this many entries.
kRequiredEntries = 16000
# Requirements that are reported but do not yet fail the check ("D" for the
# coverage of class D, "entries" for kRequiredEntries). Empty: every
# requirement counts; name one here only while the bases are being built up
# to it.
kNotYetRequired = set()
# At least this share of the lines compared with the reference must agree with
# it (the deliberate differences of kExceptionsFile count as not agreeing).
kRequiredAgreement = 97.0
kExceptionsFile = "reference_exceptions.txt"
# Lemmas of these classes that are listed in kArtefactsFile are left out of
# the required figure of their class: every class, since even the most
# frequent hold a few misprints and ghosts (pelluceeo, commuro).
kArtefactsFile = "reference_artefacts.txt"
kArtefactClasses = "ABCD"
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
    another entry: that entry must exist and translate the word, not send the
    reader on to a third line (nor back to the same headword)."""
    heads = {splitForms(lat)[0].lower() for _, lat, _ in rows}
    translated = {splitForms(lat)[0].lower() for _, lat, rus in rows if not isPointer(rus)}
    for lineNo, lat, rus in rows:
        m = re.fullmatch(r"\(= ([^)]*)\)", rus)
        if not m:
            continue
        target = splitForms(m.group(1))[0].strip().lower()
        if target not in heads:
            report.fault(path, lineNo, "points to %r, which has no entry" % m.group(1))
        elif target not in translated:
            report.fault(path, lineNo, "points to %r, which is itself only a pointer: point to the "
                         "entry that translates the word" % m.group(1))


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


# ------------------------------------------------------- variants and phrases

kPointerRe = re.compile(r"\(= ([^)]*)\)")


def isPointer(rus):
    """A line whose whole Russian is "(= word)" sends the reader to another entry."""
    return kPointerRe.fullmatch(rus) is not None


# The writings of one word that the dictionary keeps as a main entry and a
# pointer. Every form of a Latin value is brought to one writing: mpt and mps
# written as mt and ms, then the prefix written unassimilated
# (acc- adc-, coll- conl-, imp- inp-, eff- exf-, ...), then h dropped (but ch,
# ph, th, rh kept), a doubled consonant single, y as i, ae and oe as e, quu as
# cu, -jicio as -icio, and the archaic vo for ve (advorsus), -umus for -imus
# (maxumus), duel- for bel- (duellum), quoi for cui, -clum for -culum.
kPrefixWritings = [
    (re.compile(r"^a([cfglmnprst])\1"), r"ad\1"),
    (re.compile(r"^acq"), "adq"),
    (re.compile(r"^ag(?=n)"), "adg"),
    (re.compile(r"^co([lmr])\1"), r"con\1"),
    (re.compile(r"^com(?=[pb])"), "con"),
    (re.compile(r"^i([lmr])\1"), r"in\1"),
    (re.compile(r"^im(?=[pb])"), "in"),
    (re.compile(r"^o([cfp])\1"), r"ob\1"),
    (re.compile(r"^su([cfgmpr])\1"), r"sub\1"),
    (re.compile(r"^e(?:ff|cf)"), "exf"),
    (re.compile(r"^exs"), "ex"),
    (re.compile(r"^dif(?=f)"), "dis"),
    (re.compile(r"^trans(?=[dfjlmnt])"), "tra"),
]
kEarlyWritings = [
    (re.compile(r"mp(?=[ts])"), "m"),   # before the prefixes: comptus (of como) has no com-
]
kInnerWritings = [
    (re.compile(r"(?<![cptr])h"), ""),
    (re.compile(r"([bcdfglmnprst])\1"), r"\1"),
    (re.compile(r"y"), "i"),
    (re.compile(r"[ao]e"), "e"),
    (re.compile(r"quu"), "cu"),
    (re.compile(r"jic"), "ic"),
    (re.compile(r"vo(?=[rlt])"), "ve"),
    (re.compile(r"umus$"), "imus"),
    (re.compile(r"^duel"), "bel"),
    (re.compile(r"^quoi"), "cui"),
    (re.compile(r"culum"), "clum"),
]
# Unassimilated spellings of con- and in-: where the assimilated twin is a
# headword, the unassimilated line is always the pointer.
kUnassimilated = re.compile(r"^(?:con[lmrpb]|in[lmrpb])")


def variantKey(lat):
    """One writing for the spelling variants of a Latin value (see kPrefixWritings)."""
    out = []
    for form in splitForms(lat.lower()):
        for rx, repl in kEarlyWritings:
            form = rx.sub(repl, form)
        for rx, repl in kPrefixWritings:
            written = rx.sub(repl, form, count=1)
            if written != form:
                form = written
                break
        for rx, repl in kInnerWritings:
            form = rx.sub(repl, form)
        out.append(form)
    return ", ".join(out)


def translations(rus):
    """The translations of a Russian value without the notes in parentheses."""
    bare = re.sub(r"\([^()]*\)", "", rus)
    return {t.strip() for t in bare.split(",") if t.strip()}


def checkVariants(path, rows, report):
    """A spelling variant of a headword is a pointer line "(= main)", never a
    second full translation: two full lines that are one word in two writings
    (the same value by variantKey, a translation in common) are a fault, and so
    is an unassimilated con-/in- line beside its assimilated twin."""
    groups = defaultdict(list)
    for lineNo, lat, rus in rows:
        groups[variantKey(lat)].append((lineNo, lat, rus))
    for key, lines in groups.items():
        if len(lines) < 2 or len(key) < 3:   # "a", "ah", "ha" are no spellings of one word
            continue
        for lineNo, lat, rus in lines:
            head = splitForms(lat)[0]
            if isPointer(rus):
                continue
            others = [(n, l, r) for n, l, r in lines if splitForms(l)[0].lower() != head.lower()]
            twins = [(n, l) for n, l, _ in others
                     if kUnassimilated.match(head.lower()) and not kUnassimilated.match(l.lower())]
            if twins:
                report.fault(path, lineNo, "%r is an unassimilated spelling of %r (line %d): its "
                             "Russian must be a pointer \"(= %s)\"" % (head, twins[0][1], twins[0][0],
                                                                       splitForms(twins[0][1])[0]))
                continue
            # an unassimilated twin is the variant whichever line comes first
            same = [(n, l) for n, l, r in others if n < lineNo and not isPointer(r)
                    and not (kUnassimilated.match(l.lower()) and not kUnassimilated.match(head.lower()))
                    and head[:1].isupper() == l[:1].isupper() and translations(r) & translations(rus)]
            if same:
                report.fault(path, lineNo, "%r and %r (line %d) are one word in two spellings: the "
                             "variant must be a pointer \"(= main)\", not a second translation"
                             % (lat, same[0][1], same[0][0]))


def checkEoCompounds(path, rows, report):
    """eo and its compounds (and queo, nequeo, veneo, conjugated like them)
    have the classical perfect in -ii beside the one in -ivi: a line that gives
    the perfect in -ivi names the one in -ii in its Russian ("(перф. также
    subii)"). A pointer line sends the reader to a line that does."""
    for lineNo, lat, rus in rows:
        parts = splitForms(lat)
        if len(parts) != 4 or isPointer(rus):
            continue
        head, perfect, _, infinitive = (p.lower() for p in parts)
        stem = head[:-2]
        if not head.endswith("eo") or infinitive != stem + "ire" or perfect != stem + "ivi":
            continue
        if not re.search(r"(?<![A-Za-z])%sii(?![A-Za-z])" % re.escape(stem), rus.lower()):
            report.fault(path, lineNo, "%r has the perfect in -ivi only: name the classical %r "
                         "(\"(перф. также %s)\")" % (lat, stem + "ii", stem + "ii"))


# Words that are endings or gender letters of a headword's forms, never words
# of a phrase: a row made of such words is a headword with its forms written
# without commas.
kFormEndings = {"ae", "um", "us", "atum", "etum", "avi", "evi", "ivi", "ui",
                "are", "ere", "ari", "eri", "iri", "atus", "itus", "m", "f", "n", "c"}


def checkPhraseRows(path, rows, report):
    """A phrase row is a Latin value of several words and no comma ("res
    publica", "gratias agere"): words of letters separated by one blank (the
    shapes hold that), none of them an ending or a gender letter of a
    headword's forms; a headword of several words takes forms only as a noun
    ("res publica, rei publicae, f"), a verb phrase is written in the
    infinitive without forms."""
    for lineNo, lat, rus in rows:
        parts = splitForms(lat)
        words = parts[0].split(" ")
        if len(words) < 2:
            continue
        if len(parts) == 1:
            stray = [w for w in words[1:] if w.lower() in kFormEndings]
            if stray:
                report.fault(path, lineNo, "the phrase %r holds %s, an ending of a headword's forms: "
                             "a phrase row is the phrase alone, a headword takes its forms after commas"
                             % (lat, " and ".join(repr(w) for w in stray)))
        elif latinShape(lat) not in ("noun", "indeclinable noun"):
            report.fault(path, lineNo, "the phrase %r has forms that are not a noun's: write a verb "
                         "phrase in the infinitive, without forms (\"gratias agere\")" % lat)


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
    """Returns (coverage per class, agreement in per cent, undocumented
    disagreements). The coverage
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
    excepted = 0   # compared lines that differ as reference_exceptions.txt says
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
            excepted += 1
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
        report.line(text + _shortfall(pct, kRequiredCoverage[cls], cls))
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
    agreeing = compared - len(disagreements) - excepted
    agreement = 100.0 * agreeing / compared if compared else 100.0
    report.line("Dictionary lines compared with the reference: %d; agreeing: %d (%.1f %%)%s; "
                "listed as deliberate differences: %d; disagreeing: %d"
                % (compared, agreeing, agreement, _shortfall(agreement, kRequiredAgreement),
                   excepted, len(disagreements)))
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
    return coverage, agreement, disagreements


def _shortfall(value, required, name=None):
    """The mark a reported figure gets when it is below its requirement: empty
    when it is not; a requirement of kNotYetRequired is only reported."""
    if value >= required:
        return ""
    later = " (not yet required)" if name in kNotYetRequired else ""
    return "  BELOW %g %%%s" % (required, later)


def requirementsMet(coverage, agreement, entries):
    """False when a figure that counts is below its requirement."""
    if any(pct < kRequiredCoverage[cls] and cls not in kNotYetRequired
           for cls, pct in coverage.items()):
        return False
    if agreement < kRequiredAgreement:
        return False
    return entries >= kRequiredEntries or "entries" in kNotYetRequired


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


# ---------------------------------------------------------------- self-test

def _faultLines(check, rows):
    """The line numbers that `check` finds fault with in the fixture rows
    (lineNo, Latin, Russian)."""
    import io
    report = Report(io.StringIO())
    check("fixture", rows, report)
    return sorted({lineNo for _, lineNo, _, _ in report.pending})


def _rows(*pairs):
    return [(i, lat, rus) for i, (lat, rus) in enumerate(pairs, 1)]


def _referenceRecord(stem, pofs, freq, age="X", which=0, var=0, kind=0, meaning="x"):
    """One 180-byte record of the reference's dictionary file."""
    import struct
    r = bytearray(ref.kRecordSize)
    for k in range(4):
        r[k * 18:(k + 1) * 18] = (stem if k < 2 else "zzz").ljust(18).encode("latin-1")
    r[72] = ref.kPofs.index(pofs)
    r[76:84] = struct.pack("<ii", which, var)
    r[84] = kind
    r[92:97] = bytes([ref.kAge.index(age), 0, 0, ref.kFreq.index(freq), 0])
    r[97:97 + len(meaning)] = meaning.encode("latin-1")
    return bytes(r)


def selfTest():
    """The rules of the dictionary's lines, each on small fixtures; returns
    the exit status."""
    import io
    import tempfile
    import unittest
    from unittest import mock

    class VariantKey(unittest.TestCase):
        def test_one_word_in_two_spellings_shares_the_key(self):
            for a, b in [
                    ("conpasco, conpavi, conpastum, ere", "compasco, compavi, compastum, ere"),
                    ("inlumino, avi, atum, are", "illumino, avi, atum, are"),
                    ("conruo, conrui, -, ere", "corruo, corrui, -, ere"),
                    ("adquiro, adquisivi, adquisitum, ere", "acquiro, acquisivi, acquisitum, ere"),
                    ("ecfundo, ecfudi, ecfusum, ere", "effundo, effudi, effusum, ere"),
                    ("transduco, transduxi, transductum, ere", "traduco, traduxi, traductum, ere"),
                    ("adjicio, adjeci, adjectum, ere", "adicio, adjeci, adjectum, ere"),
                    ("humidus, a, um", "umidus, a, um"),
                    ("coherceo, ui, itum, ere", "coerceo, ui, itum, ere"),
                    ("littus, oris, n", "litus, oris, n"),
                    ("pixis, idis, f", "pyxis, idis, f"),
                    ("comtus, a, um", "comptus, a, um"),
                    ("advorsarius, i, m", "adversarius, i, m"),
                    ("maxumus, a, um", "maximus, a, um"),
                    ("duellicus, a, um", "bellicus, a, um"),
                    ("periclum, i, n", "periculum, i, n")]:
                with self.subTest(a=a, b=b):
                    self.assertEqual(variantKey(a), variantKey(b))

        def test_other_forms_make_another_key(self):
            for a, b in [("compar, aris", "compar, aris, c"),
                         ("compressus, a, um", "compressus, us, m"),
                         ("abeo, abivi, abitum, abire", "habeo, ui, itum, ere"),
                         ("chorus, i, m", "corus, i, m")]:
                with self.subTest(a=a, b=b):
                    self.assertNotEqual(variantKey(a), variantKey(b))

    class Variants(unittest.TestCase):
        def test_faults(self):
            cases = [
                # (what, rows, faulty line numbers)
                ("unassimilated spelling with a translation beside its twin",
                 _rows(("compasco, compavi, compastum, ere", "пасти вместе"),
                       ("conpasco, conpavi, conpastum, ere", "кормить")), [2]),
                ("the unassimilated line is the fault wherever it stands",
                 _rows(("inlumino, avi, atum, are", "освещать"),
                       ("illumino, avi, atum, are", "освещать, озарять")), [1]),
                ("unassimilated spelling beside a twin that is itself a pointer",
                 _rows(("commoro, avi, atum, are", "(= commoror)"),
                       ("commoror, atus sum, ari", "медлить"),
                       ("conmoro, avi, atum, are", "медлить")), [3]),
                ("unassimilated spelling as a pointer",
                 _rows(("compasco, compavi, compastum, ere", "пасти вместе"),
                       ("conpasco, conpavi, conpastum, ere", "(= compasco)")), []),
                ("unassimilated spelling without a twin",
                 _rows(("conpilo, avi, atum, are", "грабить"),), []),
                ("h spelling repeating a translation",
                 _rows(("umidus, a, um", "влажный, сырой"),
                       ("humidus, a, um", "сырой, мокрый")), [2]),
                ("h spelling as a pointer",
                 _rows(("umidus, a, um", "влажный, сырой"),
                       ("humidus, a, um", "(= umidus)")), []),
                ("two words that differ by an h and share no translation",
                 _rows(("ora, ae, f", "берег, край"), ("hora, ae, f", "час, время")), []),
                ("a doubled consonant repeating a translation",
                 _rows(("litus, oris, n", "берег"), ("littus, oris, n", "берег, побережье")), [2]),
                ("interjections too short to be spellings of one word",
                 _rows(("a", "ах!"), ("ah", "ах!")), []),
                ("a name and a common word",
                 _rows(("Ostia, ae, f", "Остия"), ("hostia, ae, f", "Остия")), []),
            ]
            for what, rows, faulty in cases:
                with self.subTest(what):
                    self.assertEqual(_faultLines(checkVariants, rows), faulty)

    class Pointers(unittest.TestCase):
        def test_faults(self):
            cases = [
                ("a pointer to a translated entry",
                 _rows(("apsum, afui, -, abesse", "(= absum)"), ("absum, afui, -, abesse", "отсутствовать")), []),
                ("a pointer naming the line of a homonym",
                 _rows(("adgero, avi, atum, are", "(= aggero, avi)"), ("aggero, avi, atum, are", "насыпать"),
                       ("aggero, aggessi, aggestum, ere", "подносить")), []),
                ("a pointer to a headword that has no entry",
                 _rows(("apsum, afui, -, abesse", "(= absum)"),), [1]),
                ("a pointer to a pointer",
                 _rows(("ordiaceus, a, um", "(= ordeaceus)"), ("ordeaceus, a, um", "(= hordeaceus)"),
                       ("hordeaceus, a, um", "ячменный")), [1]),
                ("a pointer to its own headword",
                 _rows(("stips, stipis, f", "(= stips)"),), [1]),
                ("a headword with a pointer line and a translated line",
                 _rows(("ne", "(= nae)"), ("ne", "чтобы не"), ("nae", "поистине"), ("nei", "(= ne)")), []),
            ]
            for what, rows, faulty in cases:
                with self.subTest(what):
                    self.assertEqual(_faultLines(checkPointers, rows), faulty)

    class EoCompounds(unittest.TestCase):
        def test_faults(self):
            cases = [
                ("subeo, subivi, subitum, subire", "подходить", True),
                ("subeo, subivi, subitum, subire", "подходить (перф. также subii)", False),
                ("eo, ivi, itum, ire", "идти", True),
                ("eo, ivi, itum, ire", "идти (перф. также ii)", False),
                ("queo, quivi, quitum, quire", "мочь", True),
                ("veneo, venivi, venitum, venire", "продаваться (перф. также venii)", False),
                ("antideo, antidivi, antiditum, antidire", "(= anteeo)", False),
                ("redeo, redii, reditum, redire", "возвращаться", False),
                ("cieo, civi, citum, ere", "приводить в движение", False),
                ("ambio, ivi, itum, ire", "обходить", False),
                ("exeo, exivi, exitum, exire", "выходить (перф. также abii)", True),
            ]
            for lat, rus, faulty in cases:
                with self.subTest(lat=lat, rus=rus):
                    self.assertEqual(_faultLines(checkEoCompounds, _rows((lat, rus))),
                                     [1] if faulty else [])

    class PhraseRows(unittest.TestCase):
        def test_faults(self):
            cases = [
                ("gratias agere", False),
                ("inter se", False),
                ("in exsilium ire", False),
                ("res publica, rei publicae, f", False),
                ("senatus consultum, senatus consulti, n", False),
                ("gratias ago, egi, actum, ere", True),
                ("res publica rei publicae f", True),
                ("laudo avi atum are", True),
                ("bonus a um", True),
                ("bene", False),
            ]
            for lat, faulty in cases:
                with self.subTest(lat=lat):
                    self.assertEqual(_faultLines(checkPhraseRows, _rows((lat, "перевод"))),
                                     [1] if faulty else [])

    class Requirements(unittest.TestCase):
        met = ({cls: 100.0 for cls in kCoverageClasses}, 100.0, kRequiredEntries)

        def test_figures(self):
            cases = [
                ("all figures met", {}, set(), True),
                ("class A below", {"coverage": {"A": 90.0}}, set(), False),
                ("class D below while not yet required", {"coverage": {"D": 50.0}}, {"D"}, True),
                ("class D below once required", {"coverage": {"D": 50.0}}, set(), False),
                ("agreement below", {"agreement": kRequiredAgreement - 0.1}, {"D", "entries"}, False),
                ("too few entries while not yet required", {"entries": 100}, {"entries"}, True),
                ("too few entries once required", {"entries": 100}, set(), False),
            ]
            for what, change, notYet, expected in cases:
                coverage = dict(self.met[0], **change.get("coverage", {}))
                agreement = change.get("agreement", self.met[1])
                entries = change.get("entries", self.met[2])
                with self.subTest(what), mock.patch("%s.kNotYetRequired" % __name__, notYet):
                    self.assertEqual(requirementsMet(coverage, agreement, entries), expected)
                    self.assertEqual(_shortfall(coverage["D"], kRequiredCoverage["D"], "D") != "",
                                     coverage["D"] < kRequiredCoverage["D"])

        def test_each_class_at_and_below_its_floor(self):
            # the floors differ by class (A and B far above D): a figure just
            # under the floor of its own class fails, the floor itself passes
            for cls in kCoverageClasses:
                for delta, expected in ((0.0, True), (-0.05, False)):
                    coverage = dict(self.met[0], **{cls: kRequiredCoverage[cls] + delta})
                    with self.subTest(cls=cls, delta=delta):
                        self.assertEqual(requirementsMet(coverage, self.met[1], self.met[2]), expected)

    class CoverageWithArtefacts(unittest.TestCase):
        """A small reference: the lemmas of classes A and D are covered by the
        dictionary, listed as artefacts, or missing."""
        lemmas = [("ADV", "alpha", "D"), ("ADV", "beta", "D"), ("ADV", "gamma", "D"),
                  ("ADV", "delta", "D"), ("ADV", "epsilon", "A"), ("ADV", "zeta", "A"),
                  ("ADV", "eta", "A")]
        dictionary = ["alpha", "epsilon"]

        def run_check(self, artefactLines):
            with tempfile.TemporaryDirectory() as refDir:
                with open(os.path.join(refDir, ref.kDictFile), "wb") as f:
                    for pos, stem, freq in self.lemmas:
                        f.write(_referenceRecord(stem, pos, freq))
                path = os.path.join(refDir, kArtefactsFile)
                with open(path, "w", encoding="utf-8") as f:
                    f.write("".join("ADV\t%s\tno word\n" % a for a in artefactLines))
                report = Report(io.StringIO())
                artefacts = readArtefacts(path, report)
                rows = _rows(*[(w, "слово") for w in self.dictionary])
                coverage, _, _ = checkReference(rows, refDir, {}, report, False, artefacts, path)
                return coverage, report.styleFaults

        def test_listed_artefacts_leave_the_figure_of_their_class(self):
            for artefacts in ([], ["beta"], ["beta", "gamma"], ["zeta"], ["zeta", "eta", "beta"]):
                with self.subTest(artefacts=artefacts):
                    coverage, faults = self.run_check(artefacts)
                    self.assertEqual(faults, 0)
                    for cls in "AD":
                        units = [w for _, w, f in self.lemmas if f == cls]
                        covered = len([w for w in units if w in self.dictionary])
                        left = len([w for w in units if w in artefacts])
                        self.assertAlmostEqual(coverage[cls], 100.0 * covered / (len(units) - left))

        def test_faulty_artefact_lines(self):
            for what, artefacts in [("a lemma of class D the dictionary covers", ["alpha"]),
                                    ("a lemma of class A the dictionary covers", ["epsilon"]),
                                    ("no lemma of the reference", ["omega"])]:
                with self.subTest(what):
                    self.assertEqual(self.run_check(artefacts)[1], 1)

    suite = unittest.TestSuite()
    for case in (Pointers, VariantKey, Variants, EoCompounds, PhraseRows, Requirements,
                 CoverageWithArtefacts):
        suite.addTests(unittest.defaultTestLoader.loadTestsFromTestCase(case))
    result = unittest.TextTestRunner(stream=sys.stdout, verbosity=1).run(suite)
    return 0 if result.wasSuccessful() else 1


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
    parser.add_argument("--self-test", action="store_true",
                        help="check the rules on their own small fixtures and stop")
    args = parser.parse_args(argv)
    if args.self_test:
        return selfTest()
    if hasattr(signal, "SIGPIPE"):
        signal.signal(signal.SIGPIPE, signal.SIG_DFL)   # quiet when piped into head

    report = Report(sys.stdout)
    ruslatPath = os.path.join(args.bases, "ruslat.txt")
    proverbPath = os.path.join(args.bases, "proverb.txt")
    ruslat = readBase(ruslatPath, report)
    checkStyle(ruslatPath, ruslat, report, dictionary=True)
    checkPointers(ruslatPath, ruslat, report)
    checkVariants(ruslatPath, ruslat, report)
    checkEoCompounds(ruslatPath, ruslat, report)
    checkPhraseRows(ruslatPath, ruslat, report)
    report.flushFaults()
    proverbs = readBase(proverbPath, report)
    checkStyle(proverbPath, proverbs, report, dictionary=False)
    report.flushFaults()
    schoolWords, schoolMissing = checkSchoolList(os.path.join(args.bases, kSchoolFile), ruslat, report)
    report.flushFaults()
    artefactsPath = os.path.join(args.bases, kArtefactsFile)
    artefacts = readArtefacts(artefactsPath, report)
    report.flushFaults()
    report.line("Style: %d fault(s); ruslat.txt %d entries (at least %d required%s), "
                "proverb.txt %d entries"
                % (report.styleFaults, len(ruslat), kRequiredEntries,
                   "" if len(ruslat) >= kRequiredEntries else
                   ": BELOW" + (", not yet required" if "entries" in kNotYetRequired else ""),
                   len(proverbs)))
    if schoolWords:
        report.line("School list: %d words, %d without an entry" % (schoolWords, len(schoolMissing)))
    failed = report.styleFaults > 0

    if not args.style_only:
        exceptions = readExceptions(os.path.join(args.bases, kExceptionsFile), report)
        report.flushFaults()
        try:
            coverage, agreement, disagreements = checkReference(
                ruslat, args.reference, exceptions, report, args.verbose, artefacts, artefactsPath)
        except ref.ReferenceMissing as e:
            sys.stderr.write("check_bases: the reference word list is missing: %s\n"
                             "(install the whitakers-words-data package or pass --reference DIR)\n" % e)
            return 2
        if not requirementsMet(coverage, agreement, len(ruslat)) or disagreements:
            failed = True
        failed = failed or report.styleFaults > 0

    if args.report_only:
        return 0
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
