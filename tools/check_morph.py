#!/usr/bin/env python3
"""Checks the word-form analyser against an independent Latin parser,
whitakers-words (Debian package of that name).

1. Forms. `morph_dump bases/ruslat.txt` prints every form our generator makes
   for every entry; `morph_dump --kinds` tells what each entry is. The forms of
   nouns, adjectives and verbs (and, counted apart, of pronouns and numerals)
   go once each through the parser. A form is recognised when the parser
   names the entry's headword (the first part of its Latin value) among the
   lemmas it gives for the form; i/j, u/v and case do not matter. An adverb
   made from an adjective ("fortiter" of "fortis, e") is the parser's own
   lemma, so it is recognised when the parser names one of the adverbs the
   entry itself makes. Entries whose headword has several words
   ("res publica") are not checked. An adjective that is a participle in
   form ("conexus, a, um", "horrendus, a, um") is recognised when the parser
   takes the form for that participle of its verb; a form of a noun used
   only in the plural, when the parser names the same noun in the singular
   ("elementum" for "elementa, orum, n"). Required: 99 % of the distinct
   forms of the nouns, adjectives and verbs of the entries the parser knows
   (an entry none of whose forms it names is a word missing from its
   dictionary, mostly a proper name, which it takes for an unknown name: such
   an entry cannot be checked, and the report lists it with that reason). The
   report gives the rate over all forms too.

   Speed: the parser needs about 1 ms of processor time a word (it reads
   its dictionary files anew for every word), and the whole dictionary makes
   some 450,000 distinct forms: about four minutes on two free cores, eight
   and more on a busy machine. So, first, not every form of a verb is sent: every
   finite form, infinitive, gerund and supine, but of the participles and
   the gerundive only the nominative and the genitive (their other cases
   are the adjective declension, which the adjectives put through the
   parser in full); --all-forms sends them too. That leaves some 395,000
   words. Second, the parser's answers are kept in a cache file (--cache,
   by default in the temporary folder; --no-cache), valid as long as the
   parser, its data and our reader of its output stay the same, so a
   later run asks only about forms it has not seen: the first run takes
   minutes, the next ones seconds. Third, --sample N sends a fixed sample of
   one in N of all the distinct forms of the entries (chosen by a checksum
   of entry and form, so every kind of entry and form is drawn in its own
   proportion): the rate is then that of some 50,000 forms for N = 8, whose
   standard error near 99 % is about 0.05 %. The test command runs the check
   with --sample 8, in well under a minute; the full run is the default when
   the script is run by hand.

   Failures are listed by entry with a reason:
     "the parser does not know the word": no form of the entry gets its headword;
     "the parser does not know this form": the parser has no analysis at all;
     "the parser takes the form for another word only": it has analyses, none
     of them of this entry.

2. Proverbs. For every running word of the Latin column of bases/proverb.txt
   (letters only) the parser's lemmas; the word counts when one of them is a
   headword of the dictionary. It agrees when our analyser
   (`morph_dump --analyse`) names an entry with one of those headwords.
   Required: 95 % of the counted words.

How the parser is driven: the distinct words are split into as many chunks
as --jobs (default: the number of processors, at most 4), and each chunk runs
in a process of its own in an empty temporary folder, since the parser writes
its output file into the current folder. Its parameters are set through its
own menus on standard input (no trimming of rare analyses, output to
WORD.OUT, the line codes "01 " inflection, "02 " dictionary form, "03 "
meaning, "04 " unknown, "05 " prefix/suffix/enclitic, "06 " notes).

Exit status: 0 both rates met; 1 a rate not met; 2 the parser or morph_dump
cannot run, or the options are wrong. --self-test runs the doctests of the
reader of the parser's output and needs neither program.
"""

import argparse
import hashlib
import inspect
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import zlib
from collections import Counter, OrderedDict, defaultdict

sys.dont_write_bytecode = True   # leave no cache folder in the source tree

kParser = "whitakers-words"
kParserData = "/usr/share/whitakers-words"
kRequiredForms = 99.0
kRequiredProverbs = 95.0
kMaxJobs = 4
kTopEntries = 40
kFormsShown = 6           # failing forms shown per entry without --verbose
kCheckedKinds = ("noun", "adjective", "verb")
kSeparateKinds = ("pronoun", "numeral")

kReasonWord = "the parser does not know the word"
kReasonForm = "the parser does not know this form"
kReasonOther = "the parser takes the form for another word only"
kReasons = (kReasonWord, kReasonForm, kReasonOther)

# The parser's menus, answered line by line: "#" parameters (no trimming,
# output file WORD.OUT, no look-ahead for compound tenses, which could drop
# participles), then "!" developer modes (line codes). A blank keeps the
# current value, a single space skips the rest of a menu.
kParserSetup = "\n".join([
    "#",
    "N",        # TRIM_OUTPUT
    "Y",        # HAVE_OUTPUT_FILE
    "Y",        # WRITE_OUTPUT_TO_FILE
    "", "", "", "",   # unknowns only, unknowns file, ignore names, ignore caps
    "N",        # DO_COMPOUNDS
    " ",
    "!",
    "", "", "", "", "",   # statistics, initial word, dictionary, line, codes
    "Y",        # DO_PEARSE_CODES
    " ",
]) + "\n"

# Whole forms the parser keeps in its list of unique forms: its dictionary
# line names the form itself, so the lemma comes from here.
kUniqueLemmas = {
    "agantur": "ago", "agatur": "ago", "necessest": "necesse",
    "aforem": "absum", "afores": "absum", "aforet": "absum", "aforemus": "absum",
    "aforetis": "absum", "aforent": "absum", "afore": "absum",
    "viden": "video", "memento": "memini", "mementote": "memini",
    "cette": "cedo", "cedo": "cedo", "adesdum": "adsum",
    "chely": "chelys", "chelyn": "chelys", "exspes": "exspes",
    "iusiurandum": "iusiurandum", "iurisiurandi": "iusiurandum",
    "iureiurando": "iusiurandum", "ec": "hic",
    "eadem": "idem", "eundem": "idem", "eodem": "idem",
    "quisquis": "quisquis", "quidquid": "quisquis", "quicquid": "quisquis",
    "quodquod": "quisquis", "quemquem": "quisquis", "quoquo": "quisquis",
    "chodchod": "quisquis", "quicquam": "quisquam", "quippiam": "quispiam",
    "unusquisque": "unusquisque", "uniuscuiusque": "unusquisque",
    "unicuique": "unusquisque", "unumquodque": "unusquisque",
    "quantumcumque": "quantuscumque", "mi": "meus", "mare": "mas",
    "di": "deus", "dii": "deus", "deus": "deus", "dis": "deus", "diis": "deus",
    "boum": "bos", "bobus": "bos", "mensuum": "mensis",
    "republicae": "respublica", "rusi": "rus",
    "mavis": "malo", "mavult": "malo", "mavultis": "malo",
    "vis": "volo", "vult": "volo", "vultis": "volo",
}

# Personal and reflexive pronouns: the parser prints no dictionary form for
# them, only the declension on the inflection line ("n.os PRON 5 3").
kPersonalPronouns = {(5, 1): ("ego",), (5, 2): ("tu",), (5, 4): ("sui", "se")}


def fold(word):
    """The word for comparison: lower case, j -> i, v -> u.

    >>> fold("Jovem"), fold("VIVUS")
    ('iouem', 'uiuus')
    """
    return word.lower().replace("j", "i").replace("v", "u")


def headword(latin):
    """The headword of a Latin value of the dictionary: its first part."""
    return latin.split(",")[0].strip()


def _pronounLemmas(stem, which, var):
    """The lemmas of a pronoun that the parser names by its declension only."""
    if (which, var) in kPersonalPronouns:
        return kPersonalPronouns[(which, var)]
    if (which, var) == (5, 3):
        return ("vos",) if stem.startswith("v") else ("nos",)
    if (which, var) == (1, 0):
        return (stem + "i", stem + "is")     # qui/quis and their compounds
    return ()


def _nominativePlural(fields):
    """The nominative plural of the noun that a "01 ... N" line analyses in
    the plural, or "". The parser lists a noun used only in the plural under
    its singular ("elementum" for "elementa, orum, n"), so the plural is a
    lemma as well.

    >>> [_nominativePlural(f.split()) for f in (
    ...     "element.orum N 2 2 GEN P N", "quirit.ibus N 3 1 DAT P M",
    ...     "moen.ium N 3 4 GEN P N", "athen.is N 1 1 ABL P F",
    ...     "element.o N 2 2 DAT S N")]
    ['elementa', 'quirites', 'moenia', 'athenae', '']
    """
    stem = fields[0].lower().partition(".")[0]
    which, var, number, gender = fields[2], fields[3], fields[5], fields[6]
    if number != "P" or not which.isdigit() or not var.isdigit():
        return ""
    which, var = int(which), int(var)
    neuter = gender == "N"
    ending = {1: "ae", 2: "a" if neuter else "i", 4: "ua" if neuter else "us", 5: "es"}.get(which)
    if which == 3:
        ending = ("ia" if var in (3, 4) else "a") if neuter else "es"
    return stem + ending if ending else ""


def _participleNominative(split, fields):
    """The nominative singular masculine of the participle that a "01 ...
    VPAR" line analyses ("conex.arum" -> "conexus"), or "".

    >>> [_participleNominative(f.split()[0], f.split()) for f in (
    ...     "am.antium VPAR 1 1 GEN P X PRES ACTIVE PPL",
    ...     "conex.arum VPAR 3 1 GEN P F PERF PASSIVE PPL",
    ...     "amat.urorum VPAR 1 1 GEN P M FUT ACTIVE PPL",
    ...     "horr.endae VPAR 2 1 GEN S F FUT PASSIVE PPL")]
    ['amans', 'conexus', 'amaturus', 'horrendus']
    """
    stem, _, ending = split.lower().partition(".")
    if "PRES" in fields and "n" in ending:
        return stem + ending[:ending.index("n") + 1] + "s"
    if "PERF" in fields:
        return stem + "us"
    if "FUT" in fields and "ACTIVE" in fields:
        return stem + "urus"
    if "FUT" in fields and "nd" in ending:
        return stem + ending[:ending.index("nd") + 2] + "us"
    return ""


def parseParserOutput(text):
    """Reads the parser's output file (with line codes) into an ordered map
    word -> set of folded lemmas (empty for a word the parser does not know).
    A block starts with the echoed input line; "01" lines are analyses,
    "02" lines dictionary forms whose first word is the lemma. The parser's
    guess that the word is two words run together gives no lemma, nor does a
    derivative by a suffix; a prefix joins the lemma it is put to. A participle
    ("VPAR") also names its own nominative, for the adjectives that are
    participles in form.

    >>> sample = '''
    ... amarunt
    ... 06 Syncope   r => v.r
    ... 01 amav.erunt           V      1 1 PERF ACTIVE  IND 3 P
    ... 02 amo, amare, amavi, amatus  V (1st)   [XXXAO]
    ... 03 love, like; fall in love with;
    ...
    ...
    ... xyzzq
    ... 04 xyzzq                           1      1    ========   UNKNOWN
    ...
    ...
    ... nobis
    ... 01 n.obis               PRON   5 3 DAT P C
    ... 02  [XXXAX]
    ... 03 we (pl.), us;
    ...
    ...
    ... quidam
    ... 05 dam                  TACKON
    ... 06 PACKON w/qui => certain; a certain (one); a certain thing;
    ... 01 qu.i                 PRON   1 0 NOM S M
    ... 02 qu  PACK   [XXXBX]
    ...
    ...
    ... vult
    ... 01 vult                 V      6 2 PRES ACTIVE  IND 3 S
    ... 02 vult  X   [XXXAX]
    ...
    ...
    ... respublica
    ... 06 Two words
    ... 01 public.a             ADJ    1 1 NOM S F POS
    ... 02 publicus, publica, publicum  ADJ   [XXXAX]
    ... 01 r.es                 N      5 1 NOM S F
    ... 02 res, rei  N (5th) F   [XXXAX]
    ...
    ...
    ... revocabilitas
    ... 05 itas                 SUFFIX
    ... 06 -ity; -ness, makes abstract noun of quality or condition;
    ... 01 revocabilitas        N      3 1 NOM S F
    ... 02 revocabilis, revocabilis, revocabile  ADJ   [XXXDX]    lesser
    ...
    ...
    ... conexarum
    ... 01 conex.arum           VPAR   3 1 GEN P F PERF PASSIVE PPL
    ... 02 conecto, conectere, conexi, conexus  V (3rd) TRANS   [XXXBO]
    ...
    ...
    ... duo
    ... 01 du.o                 NUM    1 2 NOM P M CARD
    ... 02 duo -ae o, secundus -a -um, bini -ae -a, bis  NUM   [XXXAX]
    ... '''
    >>> for word, lemmas in parseParserOutput(sample).items():
    ...     print(word, sorted(lemmas))
    amarunt ['amo']
    xyzzq []
    nobis ['nos']
    quidam ['quidam', 'quisdam']
    vult ['uolo']
    respublica []
    revocabilitas []
    conexarum ['conecto', 'conexus']
    duo ['bini', 'bis', 'duo', 'secundus']
    """
    result = OrderedDict()
    lemmas = None
    tackon = None        # the enclitic of the block ("que", "dam")
    packon = False       # the enclitic makes a pronoun of qui/quis
    prefix = None
    suffix = False
    pronounStem = ""
    for raw in text.splitlines():
        line = raw.rstrip()
        if not line:
            continue
        code = line[:3]
        if not re.fullmatch(r"\d\d ", code):
            # the echoed input line starts the block of a word
            lemmas = result.setdefault(line.strip(), set())
            tackon, packon, prefix, suffix, pronounStem = None, False, None, False, ""
            continue
        if lemmas is None:
            continue
        body = line[3:]
        fields = body.split()
        if code == "05 " and len(fields) >= 2:
            if fields[1] == "TACKON":
                tackon, packon = fields[0], False
            elif fields[1] == "PREFIX":
                prefix = fields[0]
            elif fields[1] == "SUFFIX":
                suffix = True
        elif code == "06 " and body.startswith("PACKON"):
            packon = True
        elif code == "06 " and body.startswith("Two words"):
            lemmas = set()      # a guess at two words run together: no lemma of this word
        elif code == "01 " and len(fields) >= 4:
            if fields[1] == "VPAR":
                nominative = _participleNominative(fields[0], fields)
                if nominative:
                    lemmas.add(fold(nominative))
            if fields[1] == "N" and len(fields) >= 7:
                plural = _nominativePlural(fields)
                if plural:
                    lemmas.add(fold(plural))
            if fields[1] == "PRON" and fields[2].isdigit() and fields[3].isdigit():
                pronounStem = fields[0].split(".")[0].lower()
                if pronounStem.endswith("cu"):
                    pronounStem = pronounStem[:-2] + "qu"     # cuius, cui
                if packon:
                    continue    # the pronoun with its enclitic: named by its "02" line
                for lemma in _pronounLemmas(pronounStem, int(fields[2]), int(fields[3])):
                    lemmas.add(fold(lemma))
        elif code == "02 ":
            m = re.match(r"\s*([A-Za-z]+)[^\[]*?  ([A-Z]+)\b", body)
            if not m:
                continue
            word, pos = m.group(1), m.group(2)
            found = []
            if pos == "PACK":
                if packon and tackon:
                    found = [pronounStem + "i" + tackon, pronounStem + "is" + tackon]
            elif pos == "X":
                found = [kUniqueLemmas.get(word.lower(), word)]
            elif pos == "NUM":
                # cardinal, ordinal, distributive and adverb of one number
                found = [part.split()[0] for part in body.split("  ")[0].split(",")
                         if part.split()]
            else:
                found = [word]
            if suffix:
                found = []           # a derivative, not a form of the word named
            elif prefix:
                found = [prefix + w for w in found]
            prefix, suffix = None, False
            for w in found:
                lemmas.add(fold(w))
    return result


def runParser(words, jobs, parser=kParser):
    """Sends the words through the parser in `jobs` processes at once and
    returns (word -> folded lemmas, seconds). Raises OSError when the parser
    cannot run or leaves no output."""
    words = list(words)
    jobs = max(1, min(jobs, len(words))) if words else 1
    chunks = [words[i::jobs] for i in range(jobs)]    # alike in length and in mix
    started = time.monotonic()
    result = {}
    with tempfile.TemporaryDirectory(prefix="check_morph.") as scratch:
        running = []
        for n, chunk in enumerate(chunks):
            folder = os.path.join(scratch, "job%d" % n)
            os.mkdir(folder)
            with open(os.path.join(folder, "in.txt"), "w", encoding="latin-1") as f:
                f.write("\n".join(chunk) + "\n")
            with open(os.path.join(folder, "commands.txt"), "w", encoding="ascii") as f:
                f.write(kParserSetup + "@in.txt\n\n\n")
            stdin = open(os.path.join(folder, "commands.txt"), "rb")
            try:
                proc = subprocess.Popen([parser], cwd=folder, stdin=stdin,
                                        stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
            finally:
                stdin.close()
            running.append((proc, folder, chunk))
        for proc, folder, chunk in running:
            proc.wait()
        for proc, folder, chunk in running:
            path = os.path.join(folder, "WORD.OUT")
            try:
                with open(path, encoding="latin-1") as f:
                    got = parseParserOutput(f.read())
            except OSError as e:
                raise OSError("%s left no output (%s)" % (parser, e.strerror or e))
            missing = [w for w in chunk if w not in got]
            if missing:
                raise OSError("%s gave no answer for %d of %d words (first: %s)"
                              % (parser, len(missing), len(chunk), missing[0]))
            result.update(got)
    return result, time.monotonic() - started


def parserSignature(parser):
    """What the parser's answers depend on: its program and data files, its
    settings and our reader of its output. Raises OSError when the parser
    is not installed."""
    path = shutil.which(parser)
    if path is None:
        raise OSError("%s is not installed" % parser)
    files = [path]
    if os.path.isdir(kParserData):
        files += sorted(os.path.join(kParserData, n) for n in os.listdir(kParserData))
    parts = []
    for name in files:
        st = os.stat(name)
        parts.append("%s %d %d" % (name, st.st_size, int(st.st_mtime)))
    reader = [inspect.getsource(f) for f in (parseParserOutput, _participleNominative,
                                             _pronounLemmas, fold)]
    reader += [repr(sorted(kUniqueLemmas.items())), repr(kPersonalPronouns), kParserSetup]
    parts.append(hashlib.sha1("\n".join(reader).encode("utf-8")).hexdigest())
    return "\n".join(parts)


def loadCache(path, signature):
    """The parser's lemmas saved by an earlier run with the same signature."""
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError):
        return {}
    if not isinstance(data, dict) or data.get("signature") != signature:
        return {}
    return {w: set(l) for w, l in data.get("lemmas", {}).items()}


def saveCache(path, signature, lemmasOf):
    data = {"signature": signature,
            "lemmas": {w: sorted(l) for w, l in sorted(lemmasOf.items())}}
    try:
        # written aside and renamed: a run at the same time reads a whole file
        fd, temp = tempfile.mkstemp(prefix=os.path.basename(path) + ".",
                                    dir=os.path.dirname(os.path.abspath(path)))
        with os.fdopen(fd, "w", encoding="utf-8") as f:
            json.dump(data, f, separators=(",", ":"))
        os.replace(temp, path)
    except OSError as e:
        sys.stderr.write("check_morph: cannot write the cache %s: %s\n" % (path, e.strerror or e))


def runDump(dump, args, stdin=None):
    """The lines morph_dump prints, split at TABs. Raises OSError."""
    try:
        done = subprocess.run([dump] + args, input=stdin, capture_output=True,
                              encoding="utf-8")
    except OSError as e:
        raise OSError("cannot run %s: %s" % (dump, e.strerror or e))
    if done.returncode != 0:
        raise OSError("%s %s failed: %s" % (dump, " ".join(args), done.stderr.strip()))
    return [line.split("\t") for line in done.stdout.splitlines() if line]


def isAdverb(description):
    return description.startswith("нареч.")


def sendsForm(kind, description, allForms):
    """Whether a form goes to the parser: everything but the oblique cases
    of a verb's participles and gerundive (see the module's description)."""
    if allForms or kind != "verb":
        return True
    if description.startswith("прич.") or description.startswith("герундив"):
        return "им. п." in description or "род. п." in description
    return True


class Entry:
    def __init__(self, line, latin, kind):
        self.line = line
        self.latin = latin
        self.kind = kind
        self.head = fold(headword(latin))
        self.forms = OrderedDict()    # folded form -> (form, [descriptions])
        self.adverbs = set()          # folded adverbs the entry makes
        self.probe = None             # in a sample: the first form, asked about besides


def _formGroup(kind, description):
    """A coarse kind of form for the summary of failures: the description
    without person, number and gender ("adjective: сравн. ст. род. п.")."""
    words = re.sub(r"\b[123] л\.|\b(ед|мн)\. ч\.|\b(м|ж|ср)\. р\.", "", description).split()
    return "%s: %s" % (kind, " ".join(words) or "-")


def sampleForms(forms, line, n):
    """The forms of an entry that fall into a fixed sample of one in n of all
    forms: chosen by a checksum of the line and the form, so that the sample
    is the same at every run and every kind of entry and form is drawn in its
    own proportion (a noun with six forms mostly has none drawn).

    >>> kept = sampleForms(OrderedDict((w, w) for w in ("amo", "amas", "amat", "amamus")), 988, 1)
    >>> list(kept)
    ['amo', 'amas', 'amat', 'amamus']
    >>> forms = OrderedDict(("f%d" % i, i) for i in range(8000))
    >>> 900 < len(sampleForms(forms, 1, 8)) < 1100
    True
    >>> sampleForms(forms, 1, 8) == sampleForms(forms, 1, 8)
    True
    """
    return OrderedDict((k, v) for k, v in forms.items()
                       if zlib.crc32(("%d:%s" % (line, k)).encode()) % n == 0)


def percent(part, whole):
    return 100.0 * part / whole if whole else 100.0


def checkForms(entries, lemmasOf, out, verbose):
    """Writes the recognition report; returns the rate over nouns,
    adjectives and verbs."""
    perKind = defaultdict(lambda: [0, 0, 0])   # kind -> entries, forms, recognised
    failing = []                               # (entry, [(form, descriptions, reason, lemmas)])
    reasonForms = Counter()
    reasonEntries = Counter()
    unknownWordForms = 0
    for e in entries:
        stats = perKind[e.kind]
        stats[0] += 1
        bad = []
        for f, (text, descriptions) in e.forms.items():
            lemmas = lemmasOf.get(text, set())
            ok = e.head in lemmas
            if not ok and any(isAdverb(d) for d in descriptions):
                ok = bool(lemmas & e.adverbs)
            stats[1] += 1
            if ok:
                stats[2] += 1
            else:
                bad.append((text, descriptions, kReasonForm if not lemmas else kReasonOther, lemmas))
        if not bad:
            continue
        # A word the parser knows has a form it names: in a sample, its
        # headword form (the probe) tells.
        knownByProbe = e.probe is not None and e.head in lemmasOf.get(e.probe, set())
        if len(bad) == len(e.forms) and not knownByProbe:
            bad = [(t, d, kReasonWord, l) for t, d, _, l in bad]
            if e.kind in kCheckedKinds:
                unknownWordForms += len(bad)
        failing.append((e, bad))
        for reason in set(b[2] for b in bad):
            reasonEntries[reason] += 1
        for b in bad:
            reasonForms[b[2]] += 1

    out.write("Forms recognised by %s as forms of their entry's headword:\n" % kParser)
    total = [0, 0, 0]
    for kind in kCheckedKinds + kSeparateKinds:
        n, forms, good = perKind.get(kind, (0, 0, 0))
        out.write("  %-10s %6d entries %8d forms  %6.2f %%\n" % (kind, n, forms, percent(good, forms)))
        if kind in kCheckedKinds:
            total = [a + b for a, b in zip(total, (n, forms, good))]
    rate = percent(total[2], total[1])
    out.write("  nouns, adjectives and verbs: %d of %d forms, %.2f %% (required %.0f %%)\n"
              % (total[2], total[1], rate, kRequiredForms))
    if total[1] == 0:
        out.write("  (no forms: the generator made none for these kinds)\n")
    knownRate = percent(total[2], total[1] - unknownWordForms)
    out.write("  the same without the entries the parser does not know at all: %d of %d forms, "
              "%.2f %% (required %.0f %%)\n"
              % (total[2], total[1] - unknownWordForms, knownRate, kRequiredForms))

    if failing:
        out.write("\nFailures by reason (forms / entries):\n")
        for reason in kReasons:
            out.write("  %-50s %7d / %d\n" % (reason, reasonForms[reason], reasonEntries[reason]))
        byForm = Counter()
        for e, bad in failing:
            for text, descriptions, reason, lemmas in bad:
                if reason != kReasonWord:
                    byForm[_formGroup(e.kind, descriptions[0])] += 1
        out.write("\nFailing forms of known words by kind of form:\n")
        for group, n in byForm.most_common(12):
            out.write("  %-50s %7d\n" % (group, n))
        failing.sort(key=lambda item: (-len(item[1]), item[0].line))
        shown = failing if verbose else failing[:kTopEntries]
        out.write("\nEntries with failing forms%s:\n"
                  % ("" if verbose else " (the %d with most failures; --verbose lists all)"
                     % len(shown)))
        for e, bad in shown:
            out.write("  line %d  %s  (%s): %d of %d forms\n"
                      % (e.line, e.latin, e.kind, len(bad), len(e.forms)))
            listed = bad if verbose else bad[:kFormsShown]
            for text, descriptions, reason, lemmas in listed:
                out.write("    %-22s %-40s %s%s\n" % (
                    text, "; ".join(descriptions)[:40], reason,
                    (" [%s]" % ", ".join(sorted(lemmas))) if lemmas and reason == kReasonOther else ""))
            if len(listed) < len(bad):
                out.write("    ... %d more\n" % (len(bad) - len(listed)))
    return knownRate, total[1]


def checkProverbs(proverbWords, lemmasOf, headwords, ours, out, verbose):
    """Writes the agreement on the running words of the proverbs; returns the rate."""
    counted = agreed = 0
    disagreements = Counter()
    detail = {}
    for word in proverbWords:
        lemmas = lemmasOf.get(word, set()) & headwords
        if not lemmas:
            continue
        counted += 1
        mine = ours.get(fold(word), set())
        if lemmas & mine:
            agreed += 1
        else:
            disagreements[fold(word)] += 1
            detail[fold(word)] = (word, lemmas, mine)
    rate = percent(agreed, counted)
    out.write("\nProverbs: %d running words, %d with a lemma the dictionary holds; our analyser "
              "agrees on %d: %.2f %% (required %.0f %%)\n"
              % (len(proverbWords), counted, agreed, rate, kRequiredProverbs))
    if disagreements:
        shown = disagreements.most_common(None if verbose else kTopEntries)
        out.write("Disagreements (word x times: parser's lemmas / ours)%s:\n"
                  % ("" if verbose else ", the %d most frequent of %d words"
                     % (len(shown), len(disagreements))))
        for key, times in shown:
            word, lemmas, mine = detail[key]
            out.write("  %-18s x%-3d %s / %s\n" % (word, times, ", ".join(sorted(lemmas)),
                                                   ", ".join(sorted(mine)) or "-"))
    return rate


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--dump", help="path of the morph_dump program")
    ap.add_argument("--bases", default=os.path.join(os.path.dirname(here), "bases"),
                    help="folder with ruslat.txt and proverb.txt (default: %(default)s)")
    ap.add_argument("--verbose", action="store_true", help="list every failure")
    ap.add_argument("--jobs", type=int, default=min(os.cpu_count() or 1, kMaxJobs),
                    help="parser processes at once (default: %(default)s)")
    ap.add_argument("--sample", type=int, default=1, metavar="N",
                    help="send a fixed sample of one in N of the distinct forms; "
                         "the test command uses 8 to stay fast")
    ap.add_argument("--all-forms", action="store_true",
                    help="send every case of the participles and gerundives too")
    ap.add_argument("--cache", metavar="FILE",
                    default=os.path.join(tempfile.gettempdir(), "quelmo_check_morph_cache.json"),
                    help="keep the parser's answers in FILE and ask it only about new words "
                         "(default: %(default)s)")
    ap.add_argument("--no-cache", dest="cache", action="store_const", const=None,
                    help="ask the parser about every word and keep nothing")
    ap.add_argument("--self-test", action="store_true",
                    help="run the doctests of the output reader and stop")
    args = ap.parse_args(argv[1:])
    out = sys.stdout

    if args.self_test:
        import doctest
        failed, tried = doctest.testmod()
        out.write("self-test: %d of %d examples passed\n" % (tried - failed, tried))
        return 1 if failed or not tried else 0
    if not args.dump or args.jobs < 1:
        ap.print_usage(sys.stderr)
        sys.stderr.write("check_morph: --dump is required and --jobs must be positive\n")
        return 2
    dictionary = os.path.join(args.bases, "ruslat.txt")
    proverbs = os.path.join(args.bases, "proverb.txt")

    try:
        kinds = {int(line): kind for line, kind in runDump(args.dump, ["--kinds", dictionary])}
        rows = runDump(args.dump, [dictionary])
        with open(proverbs, encoding="utf-8") as f:
            proverbWords = [w for row in f for w in re.findall(r"[A-Za-z]+", row.split("\t")[0])]
    except (OSError, ValueError) as e:
        sys.stderr.write("check_morph: %s\n" % e)
        return 2

    entries = OrderedDict()
    headwords = set()
    with open(dictionary, encoding="utf-8") as f:
        for number, row in enumerate(f, 1):
            if "\t" in row:
                headwords.add(fold(headword(row.split("\t")[0])))
    generated = Counter()
    phrases = set()
    for row in rows:
        if len(row) != 4:
            continue
        line, latin, form, description = int(row[0]), row[1], row[2], row[3]
        kind = kinds.get(line, "-")
        if kind not in kCheckedKinds + kSeparateKinds:
            continue
        generated[kind] += 1
        e = entries.get(line)
        if e is None:
            e = entries[line] = Entry(line, latin, kind)
        if " " in e.head or not re.fullmatch(r"[A-Za-z]+", form):
            phrases.add(line)
            continue
        if isAdverb(description):
            e.adverbs.add(fold(form))
        if not sendsForm(kind, description, args.all_forms):
            continue
        key = fold(form)
        if key not in e.forms:
            e.forms[key] = (form.lower() if form[:1].islower() else form, [])
        e.forms[key][1].append(description)
    checked = [e for e in entries.values() if e.line not in phrases]
    if args.sample > 1:
        for e in checked:
            e.probe = next(iter(e.forms.values()))[0] if e.forms else None
            e.forms = sampleForms(e.forms, e.line, args.sample)
        checked = [e for e in checked if e.forms]
    sent = sorted(set(text for e in checked for text, _ in e.forms.values())
                  | set(e.probe for e in checked if e.probe) | set(proverbWords))

    try:
        signature = parserSignature(kParser)
        cached = loadCache(args.cache, signature) if args.cache else {}
        asked = [w for w in sent if w not in cached]
        lemmasOf, seconds = runParser(asked, args.jobs) if asked else ({}, 0.0)
    except OSError as e:
        sys.stderr.write("check_morph: %s\n" % e)
        return 2
    if args.cache and asked:
        cached.update(lemmasOf)       # words of other runs stay (--all-forms)
        saveCache(args.cache, signature, cached)
    lemmasOf.update((w, cached[w]) for w in sent if w in cached)
    try:
        analysed = runDump(args.dump, ["--analyse", dictionary],
                           stdin="\n".join(sorted(set(proverbWords))) + "\n")
    except OSError as e:
        sys.stderr.write("check_morph: %s\n" % e)
        return 2
    headOfLine = {e.line: e.head for e in entries.values()}
    with open(dictionary, encoding="utf-8") as f:
        for number, row in enumerate(f, 1):
            if "\t" in row and number not in headOfLine:
                headOfLine[number] = fold(headword(row.split("\t")[0]))
    ours = defaultdict(set)
    for row in analysed:
        if len(row) >= 3 and row[1] != "-":
            ours[fold(row[0])].add(headOfLine.get(int(row[1]), ""))

    out.write("morph_dump: %d forms generated for %d entries (%s)\n"
              % (sum(generated.values()), len(entries),
                 ", ".join("%s %d" % (k, generated[k]) for k in kCheckedKinds + kSeparateKinds)))
    out.write("%d entries with several words not checked; verbs: %s\n"
              % (len(phrases), "every form" if args.all_forms else
                 "finite forms, infinitives, gerund, supine, participles and gerundive "
                 "in the nominative and genitive"))
    if args.sample > 1:
        out.write("sample: one in %d of the distinct forms (%d entries drawn)\n" % (args.sample, len(checked)))
    out.write("%s: %d distinct words, %d from the cache" % (kParser, len(sent), len(sent) - len(asked)))
    if asked:
        out.write("; %d sent in %.1f s with %d processes (%.2f s per 1,000 words)"
                  % (len(asked), seconds, min(args.jobs, len(asked)), 1000.0 * seconds / len(asked)))
    out.write("\n\n")
    formRate, formCount = checkForms(checked, lemmasOf, out, args.verbose)
    proverbRate = checkProverbs(proverbWords, lemmasOf, headwords, ours, out, args.verbose)
    ok = formRate >= kRequiredForms and formCount > 0 and proverbRate >= kRequiredProverbs
    out.write("\n%s\n" % ("PASSED" if ok else "FAILED"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
