"""Reader for the frequency-graded Latin word list installed under
/usr/share/whitakers-words (the data of the "whitakers-words-data" package).

It decodes DICTFILE.GEN, turns every entry into a headword in the house style
of bases/ruslat.txt (principal parts, genitive and gender, adjective endings,
v/j spelling) and tells which entries are not ordinary words of classical Latin.

Record layout of DICTFILE.GEN (fixed records of 180 bytes, little endian,
written by the word-list program's own direct-IO routines):

    0..71    four stems, 18 characters each, blank padded ("zzz" = no stem)
    72       part of speech (see kPofs)
    73..75   alignment
    76..79   N/PRON/ADJ/NUM/V: declension or conjugation number (int32)
             ADV: comparison (byte 76); PREP: governed case (byte 76)
    80..83   variant of the declension or conjugation (int32)
    84       N: gender; V: verb kind; ADJ: comparison; PRON: pronoun kind;
             NUM: numeral sort
    85       N: noun kind
    88..91   NUM: numeric value (int32)
    92..96   age, area, geography, frequency, source (one byte each)
    97..176  meaning, 80 characters (a leading "|" continues the meaning of
             the entry before it)
    177..179 alignment

Only the standard library is used.
"""

import os
import re
import struct
from collections import OrderedDict, namedtuple

kRecordSize = 180
kDictFile = "DICTFILE.GEN"

kPofs = ["X", "N", "PRON", "PACK", "ADJ", "NUM", "ADV", "V", "VPAR", "SUPINE",
        "PREP", "CONJ", "INTERJ", "TACKON", "PREFIX", "SUFFIX"]
kFreq = "XABCDEFILMN"
kAge = "XABCDEFGH"
# Age codes: X used in all ages, A archaic, B early, C classical, D late,
# E later, F medieval, G scholarly, H modern. The entries of ages X and C are
# the classical ones: the dictionary's forms are compared with these only.
kClassicalAges = ("X", "C")
kArea = "XABDEGLPSTWY"
kGeo = "XABCDEFGHIJKNPQRSU"
kGender = "XMFNC"
kNounKind = "XSMAGNPTLW"
kVerbKind = ["X", "TO_BE", "TO_BEING", "GEN", "DAT", "ABL", "TRANS", "INTRANS",
             "IMPERS", "DEP", "SEMIDEP", "PERFDEF"]
kPronKind = ["X", "PERS", "REL", "REFLEX", "DEMONS", "INTERR", "INDEF", "ADJECT"]
kComparison = ["X", "POS", "COMP", "SUPER"]
kCases = ["X", "NOM", "VOC", "GEN", "LOC", "DAT", "ABL", "ACC"]
kNumSort = ["X", "CARD", "ORD", "DIST", "ADVERB"]

# Part of speech names used in the lemma list and by the checker.
kPosName = {"N": "N", "PRON": "PRON", "PACK": "PRON", "ADJ": "ADJ", "NUM": "NUM",
            "ADV": "ADV", "V": "V", "PREP": "PREP", "CONJ": "CONJ",
            "INTERJ": "INTERJ"}

Record = namedtuple("Record", "index stems pofs which var kind kind2 case value "
                              "age area geo freq source meaning")


class ReferenceMissing(Exception):
    """The reference directory or its dictionary file cannot be read."""


def _enum(table, code):
    return table[code] if code < len(table) else "?"


def readRecords(refDir):
    path = os.path.join(refDir, kDictFile)
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        raise ReferenceMissing("cannot read %s: %s" % (path, e.strerror or e))
    if not data or len(data) % kRecordSize:
        raise ReferenceMissing("%s is not a dictionary file of %d-byte records"
                               % (path, kRecordSize))
    records = []
    for i in range(len(data) // kRecordSize):
        r = data[i * kRecordSize:(i + 1) * kRecordSize]
        stems = tuple(r[k * 18:(k + 1) * 18].decode("latin-1").strip()
                      for k in range(4))
        pofs = _enum(kPofs, r[72])
        which, var = struct.unpack("<ii", r[76:84])
        value = struct.unpack("<i", r[88:92])[0]
        age, area, geo, freq, source = r[92:97]
        meaning = r[97:177].decode("latin-1").replace("\r", " ").strip(" \x00")
        records.append(Record(
            index=i, stems=stems, pofs=pofs, which=which, var=var,
            kind=r[84], kind2=r[85], case=r[76], value=value,
            age=_enum(kAge, age), area=_enum(kArea, area), geo=_enum(kGeo, geo),
            freq=_enum(kFreq, freq),
            source=chr(64 + source) if 0 < source <= 26 else "X",
            meaning=meaning))
    return records


Entry = namedtuple("Entry", "head freq meaning records")


def groupEntries(records):
    """Joins records whose meaning starts with "|" to the entry before them.
    The class of an entry is the most frequent class among its records."""
    entries = []
    for rec in records:
        if rec.meaning.startswith("|") and entries \
                and entries[-1].head.stems == rec.stems \
                and entries[-1].head.pofs == rec.pofs:
            prev = entries[-1]
            freq = min(prev.freq, rec.freq, key=_freqRank)
            entries[-1] = Entry(prev.head, freq,
                                prev.meaning + " " + rec.meaning.lstrip("|"),
                                prev.records + [rec])
        else:
            entries.append(Entry(rec, rec.freq, rec.meaning.lstrip("|"), [rec]))
    return entries


def _freqRank(f):
    return "ABCDEF".find(f) if f in "ABCDEF" else 99


# ---------------------------------------------------------------- spelling

kVowels = "aeiouy"


def _isVowel(w, i):
    """A vowel letter that is not the u of qu/gu before a vowel."""
    c = w[i].lower()
    if c not in kVowels:
        return False
    if c == "u" and i > 0 and w[i - 1].lower() in "qg" and i + 1 < len(w) \
            and w[i + 1].lower() in kVowels:
        return False
    return True


# Words whose initial i before a vowel is a vowel itself, and stems whose
# forms all have it (Ionicus, Ionica, Ionicum: the Greek Ionian).
_kInitialVowelI = {"io", "iambus", "iambicus", "iaspis"}
_kInitialVowelIStems = ("ionic",)


def houseSpelling(word):
    """v for consonantal u and j for consonantal i: initial i and u before a
    vowel, i and u between vowels (not the u of qu, gu)."""
    w = list(word)
    low = word.lower()
    n = len(w)
    for i in range(n):
        c = low[i]
        if c not in "iu":
            continue
        nxt = i + 1 < n and low[i + 1] in kVowels
        if not nxt:
            continue
        if i == 0:
            if c == "u" or (low not in _kInitialVowelI
                            and not low.startswith(_kInitialVowelIStems)):
                w[i] = {"i": "j", "u": "v"}[c]
                if word[i].isupper():
                    w[i] = w[i].upper()
            continue
        if i > 0 and _isVowel(low, i - 1) and low[i - 1] != "i" and \
                not (c == "u" and low[i - 1] == "u"):
            w[i] = {"i": "j", "u": "v"}[c]
            if word[i].isupper():
                w[i] = w[i].upper()
    return "".join(w)


_kDiphthongs = ("ae", "au", "oe")


def syllables(word):
    """Number of syllables: vowels, with ae, au and oe as one."""
    count = 0
    low = word.lower()
    for i in range(len(low)):
        if not _isVowel(low, i):
            continue
        if i > 0 and _isVowel(low, i - 1) and low[i - 1:i + 1] in _kDiphthongs:
            continue
        count += 1
    return count


def _lastVowel(word):
    for i in range(len(word) - 1, -1, -1):
        if _isVowel(word.lower(), i):
            return i
    return -1


def ending(head, form):
    """The ending under which a dictionary prints `form` after `head`:
    "corpus"/"corporis" -> "oris", "felix"/"felicis" -> "icis",
    "consul"/"consulis" -> "ulis"; the whole form when the head is one
    syllable or the stem changes in its first syllable ("pater", "patris")."""
    if syllables(head) <= 1:
        return form
    k = 0
    while k < len(head) and k < len(form) and head[k] == form[k]:
        k += 1
    if k >= len(form) and k < len(head):
        return form
    if k == len(head):
        p = _lastVowel(head)
    else:
        p = k
        while p > 0 and not _isVowel(form.lower(), p):
            p -= 1
        # the ending takes in the last vowel of the head ("hiems", "emis")
        p = min(p, _lastVowel(head))
    if p <= 1:
        return form
    if form[p:] == "is" and len(head) - p == 2 and head[p:] not in ("is", "es"):
        return form   # senex, senis: "is" alone would not show the change
    return form[p:]


def expand(head, written):
    """Every full form that `written` can stand for after `head` (used to
    compare a dictionary line with the reference)."""
    if written == "-":
        return {"-"}
    out = {written}
    for i in range(len(head) + 1):
        out.add(head[:i] + written)
    return out


# ---------------------------------------------------------------- lemmas

Lemma = namedtuple("Lemma", "freq pos latin forms meaning check entry")
# forms: dict with the full forms used to compare a dictionary line:
#   N:   {"nom", "gen", "gender"};  V: {"parts": [..]};  ADJ: {"parts": [..]}


def _missing(stem):
    return stem in ("zzz", "")


def _genderLetter(code):
    return {1: "m", 2: "f", 3: "n", 4: "c"}.get(code, "")


_kNounEndings = {
    (1, 1): ("a", "ae"), (1, 2): ("e", "es"), (1, 3): ("es", "ae"),
    (1, 4): ("as", "ae"),
    (2, 1): ("us", "i"), (2, 2): ("um", "i"), (2, 3): ("", "i"),
    (2, 5): ("us", "i"), (2, 6): ("os", "i"), (2, 7): ("", "us"),
    (2, 8): ("on", "i"),
    (3, 1): ("", "is"), (3, 2): ("", "is"), (3, 3): ("", "is"),
    (3, 4): ("", "is"), (3, 6): ("", "is"), (3, 7): ("", "is"),
    (3, 8): ("", "is"), (3, 9): ("", "is"),
    (4, 1): ("us", "us"), (4, 2): ("u", "us"), (4, 3): ("us", "u"),
    (5, 1): ("es", "ei"),
    # Greek nouns: nymphe, es, f; sophistes, ae, m; Boreas, ae, m; Panthus, i, m
    (1, 6): ("e", "es"), (1, 7): ("es", "ae"), (1, 8): ("as", "ae"), (2, 9): ("us", "i"),
}
_kPlural = {  # nominative and genitive plural endings
    1: ("ae", "arum"), 2: ("i", "orum"), "2n": ("a", "orum"),
    3: ("es", "um"), "3i": ("es", "ium"), "3n": ("a", "um"), "3ni": ("ia", "ium"),
    4: ("us", "uum"), 5: ("es", "erum"),
}
_kGreekNouns = {(1, 2), (1, 3), (1, 4), (1, 6), (1, 7), (1, 8), (2, 6), (2, 7),
                (2, 8), (2, 9), (3, 6), (3, 7), (3, 8), (3, 9)}


def _pluralOnly(meaning):
    first = re.split(r"[,;]", meaning, 1)[0]
    return "(pl.)" in first


# Nouns that the reference files under the singular although dictionaries
# give them as plural-only nouns in the sense the reference lists first.
_kPluralOnly = {("castr", 2, 2): ("castra", "castrorum")}


def nounForms(rec, meaning):
    s1, s2 = rec.stems[0], rec.stems[1]
    key = (rec.which, rec.var)
    gender = _genderLetter(rec.kind)
    fixed = _kPluralOnly.get((s1, rec.which, rec.var))
    if fixed:
        nom, gen = fixed
        return [nom, ending(nom, gen), gender], \
            {"nom": nom, "gen": gen, "gender": gender}, False
    check = key in _kGreekNouns
    if rec.which == 9:
        nom = houseSpelling(s1)
        return [nom, gender], {"nom": nom, "gen": None, "gender": gender}, check
    if key == (2, 4):
        endings = ("um", "i") if gender == "n" else ("us", "i")
    else:
        endings = _kNounEndings.get(key)
    if endings is None or _missing(s1):
        return None, None, True
    nom = houseSpelling(s1 + endings[0])
    gen = houseSpelling(s2 + endings[1])
    if _pluralOnly(meaning):
        check = True
        d = rec.which
        if d == 2 and gender == "n":
            pk = "2n"
        elif d == 3 and gender == "n":
            pk = "3ni" if rec.var == 4 else "3n"
        elif d == 3:
            pk = "3i" if rec.var == 3 else 3
        else:
            pk = d
        if pk in _kPlural:
            nom = houseSpelling(s2 + _kPlural[pk][0])
            gen = houseSpelling(s2 + _kPlural[pk][1])
    forms = {"nom": nom, "gen": gen, "gender": gender}
    return [nom, ending(nom, gen), gender], forms, check


def adjectiveForms(rec):
    s1, s2 = rec.stems[0], rec.stems[1]
    key = (rec.which, rec.var)
    hs = houseSpelling
    if key == (0, 0):
        comp = _enum(kComparison, rec.kind)
        if comp == "COMP":
            parts = [hs(s1 + "or"), hs(s1 + "us")]
            return [parts[0], "ius"], parts, False
        if comp == "SUPER":
            parts = [hs(s1 + "mus"), hs(s1 + "ma"), hs(s1 + "mum")]
            return [parts[0], "a", "um"], parts, False
        return None, None, True
    if rec.which == 9:
        return [hs(s1)], [hs(s1)], False
    if _missing(s1):
        # no positive degree (deterior): the comparative is the headword
        s3 = rec.stems[2]
        if _missing(s3):
            return None, None, True
        parts = [hs(s3 + "or"), hs(s3 + "us")]
        return [parts[0], "ius"], parts, True
    if key in ((1, 1), (1, 3)):
        parts = [hs(s1 + "us"), hs(s2 + "a"), hs(s2 + "um")]
        if s1 == s2:
            return [parts[0], "a", "um"], parts, False
        return parts, parts, False
    if key == (1, 5):  # alius
        parts = [hs(s1 + "us"), hs(s2 + "a"), hs(s2 + "ud")]
        return parts, parts, False
    if key in ((1, 2), (1, 4)):
        parts = [hs(s1), hs(s2 + "a"), hs(s2 + "um")]
        if s1 == s2:
            return [parts[0], ending(parts[0], parts[1]),
                    ending(parts[0], parts[2])], parts, False
        return parts, parts, False
    if key == (3, 1):
        parts = [hs(s1), hs(s2 + "is")]
        return [parts[0], ending(parts[0], parts[1])], parts, False
    if key == (3, 2):
        parts = [hs(s1 + "is"), hs(s2 + "e")]
        if s1 == s2:
            return [parts[0], "e"], parts, False
        return parts, parts, False
    if key == (3, 3):
        parts = [hs(s1), hs(s2 + "is"), hs(s2 + "e")]
        return parts, parts, False
    return None, None, True


# present, infinitive (active), 3rd person singular, deponent present and
# infinitive, by conjugation
_kVerb = {
    (1, 1): ("o", "are", "at", "or", "ari"),
    (2, 1): ("eo", "ere", "et", "eor", "eri"),
    (3, 1): ("o", "ere", "it", "or", "i"),
    (3, 2): ("o", "re", "t", "or", "ri"),
    (3, 3): ("o", "ieri", "it", "o", "ieri"),
    (3, 4): ("o", "ire", "t", "or", "iri"),
    (5, 1): ("um", "esse", "est", "um", "esse"),
    (5, 2): ("sum", "se", "est", "sum", "se"),
    (6, 1): ("o", "re", "t", "or", "ri"),
}
_kIrregularInf = {"vol": "velle", "nol": "nolle", "mal": "malle"}
_kRegularConj = {(1, 1), (2, 1), (3, 1), (3, 4)}


def verbForms(rec):
    s1, s2, s3, s4 = rec.stems
    key = (rec.which, rec.var)
    kind = _enum(kVerbKind, rec.kind)
    hs = houseSpelling
    if key in ((7, 1), (7, 2)):
        word = {"ai": "aio", "inqui": "inquam"}.get(s1)
        if not word:
            return None, None, True
        return [hs(word)], [hs(word)], False
    if key == (6, 2):
        inf = _kIrregularInf.get(s1)
        if not inf:
            return None, None, True
        parts = [hs(s1 + "o"), "-" if _missing(s3) else hs(s3 + "i"), "-", inf]
        return parts, parts, False
    if kind == "PERFDEF":
        parts = [hs(s3 + "i"), hs(s3 + "isse")]
        return parts, parts, True
    if key == (6, 1) and s1 == s2 and s1.endswith("i"):
        key = (3, 4)   # scio, cio: conjugated like audio
        s2 = s1[:-1]
    conj = _kVerb.get(key)
    if conj is None:
        return None, None, True
    presE, infE, thirdE, depE, depinfE = conj
    if key == (5, 2):
        parts = [hs(s1 + "um"), "-" if _missing(s3) else hs(s3 + "i"), "-",
                 hs(s1 + "e")]   # possum, potui, -, posse
        return parts, parts, False
    if kind == "IMPERS":
        pres = hs(s1 + thirdE)
        inf = hs(s2 + infE)
        if not _missing(s3):
            perf = hs(s3 + "it")
        elif not _missing(s4):
            perf = hs(s4 + "um est")
        else:
            perf = "-"
        parts = [pres, perf, inf]
        return parts, parts, False
    if kind == "DEP":
        pres = hs(s1 + depE)
        part = "-" if _missing(s4) else hs(s4 + "us sum")
        inf = hs(s2 + depinfE)
        parts = [pres, part, inf]
        if syllables(pres) <= 1 or key not in _kRegularConj:
            return parts, parts, False
        wpart = part
        if key == (1, 1) and s4 == s1 + "at":
            wpart = "atus sum"
        elif key == (2, 1) and s4 == s1 + "it":
            wpart = "itus sum"
        elif key == (3, 4) and s4 == s2 + "it":
            wpart = "itus sum"
        winf = inf
        if key == (1, 1) and s2 == s1:
            winf = "ari"
        elif key == (2, 1) and s2 == s1:
            winf = "eri"
        elif key == (3, 4) and s1 == s2 + "i":
            winf = "iri"
        return [pres, wpart, winf], parts, False
    if kind == "SEMIDEP" or key == (3, 3):
        pres = hs(s1 + presE)
        pstem = s4 if not _missing(s4) else s3
        part = "-" if _missing(pstem) else hs(pstem + "us sum")
        inf = hs(s2 + infE)
        parts = [pres, part, inf]
        winf = inf
        if key == (2, 1) and s1 == s2 and syllables(pres) > 1:
            winf = "ere"
        return [pres, part, winf], parts, False
    pres = hs(s1 + presE)
    perf = "-" if _missing(s3) else hs(s3 + "i")
    sup = "-" if _missing(s4) else hs(s4 + "um")
    inf = hs(s2 + infE) if not (key == (5, 1) and s2 == "") else "esse"
    if key == (5, 1):
        sup = "-"
    parts = [pres, perf, sup, inf]
    if key not in _kRegularConj or syllables(pres) <= 1:
        return parts, parts, False
    wperf, wsup, winf = perf, sup, inf
    if key == (1, 1):
        if s3 == s1 + "av":
            wperf = "avi"
        if s4 == s1 + "at":
            wsup = "atum"
        if s2 == s1:
            winf = "are"
    elif key == (2, 1):
        if s3 == s1 + "u":
            wperf = "ui"
        elif s3 == s1 + "ev":
            wperf = "evi"
        if s4 == s1 + "it":
            wsup = "itum"
        elif s4 == s1 + "et":
            wsup = "etum"
        if s2 == s1:
            winf = "ere"
    elif key == (3, 1):
        if s2 == s1 or s1 == s2 + "i":
            winf = "ere"
    elif key == (3, 4):
        if s3 == s2 + "iv":
            wperf = "ivi"
        if s4 == s2 + "it":
            wsup = "itum"
        if s1 == s2 + "i":
            winf = "ire"
    return [pres, wperf, wsup, winf], parts, False


# Pronouns are few and irregular: written out by hand.
_kPronouns = {
    ("aliqu", "INDEF"): "aliquis, aliquid",
    ("aliqu", "ADJECT"): "aliqui, aliqua, aliquod",
    ("qu", "REL"): "qui, quae, quod",
    ("qu", "INTERR"): "quis, quid",
    ("qu", "INDEF"): "quis, quid",
    ("qu", "ADJECT"): "qui, quae, quod",
    ("ego", "PERS"): "ego, mei",
    ("tu", "PERS"): "tu, tui",
    ("n", "PERS"): "nos, nostri",
    ("v", "PERS"): "vos, vestri",
    ("zzz", "REFLEX"): "sui, sibi, se",
    ("h", "ADJECT"): "hic, haec, hoc",
    ("i", "PERS"): "is, ea, id",
    ("i", "DEMONS"): "idem, eadem, idem",
    ("ill", "ADJECT"): "ille, illa, illud",
    ("ist", "DEMONS"): "iste, ista, istud",
    ("ips", "X"): "ipse, ipsa, ipsum",
}
# qui/quis with an enclitic, by the enclitic that the meaning names
_kPackons = {
    "cumque": "quicumque, quaecumque, quodcumque",
    "cunque": "quicunque, quaecunque, quodcunque",
    "cum": "quicum",
    "nam": "quisnam, quidnam",
    "que": "quisque, quidque",
    "dam": "quidam, quaedam, quoddam",
    "quam": "quisquam, quicquam",
    "vis": "quivis, quaevis, quodvis",
    "libet": "quilibet, quaelibet, quodlibet",
    "lubet": "quilubet, quaelubet, quodlubet",
    "piam": "quispiam, quaepiam, quodpiam",
    "quis": "quisquis, quidquid",
    "nam?": "quinam, quaenam, quodnam",
}
_kNumerals = {"un": "unus, a, um", "du": "duo, duae, duo", "tr": "tres, tria",
             "amb": "ambo, ambae, ambo", "mill": "milia, ium, n"}


def pronounForms(rec, meaning):
    s1 = rec.stems[0]
    kind = _enum(kPronKind, rec.kind)
    if rec.pofs == "PACK":
        m = re.match(r"\(w/-(\w+)", meaning)
        word = _kPackons.get(m.group(1)) if m else None
        if word and m.group(1) == "dam" and kind == "INDEF":
            word = "quidam, quaedam, quiddam"
        return (word.split(", ") if word else None), None, False
    word = _kPronouns.get((s1, kind))
    return (word.split(", ") if word else None), None, False


def numeralForms(rec):
    s1 = rec.stems[0]
    sort = _enum(kNumSort, rec.kind)
    if s1 in _kNumerals:
        return _kNumerals[s1].split(", "), None, s1 == "mill"
    if (rec.which, rec.var) == (1, 4):
        return [houseSpelling(s1 + "i"), "ae", "a"], None, False
    if sort == "ORD":
        return [houseSpelling(s1 + "us"), "a", "um"], None, True
    if rec.which == 2:
        return [houseSpelling(s1)], None, False
    return None, None, True


def exclusion(entry):
    """Why an entry is not taken as a word of the dictionary, or None."""
    rec = entry.head
    if rec.pofs in ("TACKON", "PREFIX", "SUFFIX", "X", "VPAR", "SUPINE"):
        return "affix or form, not a word"
    if rec.age in ("F", "G", "H"):
        return "medieval, scholarly or modern Latin (age F/G/H)"
    if rec.pofs == "N" and (rec.which, rec.var) == (9, 8):
        return "abbreviation"
    if "praenomen" in entry.meaning:
        return "Roman praenomen"
    if rec.pofs == "ADJ" and "PPL of" in entry.meaning:
        return "participle of a verb"
    if rec.pofs == "V" and (rec.which == 8 or (rec.which, rec.var) == (7, 3)
                            or (rec.which == 5 and _missing(rec.stems[1])
                                and rec.stems[0] != "s")):
        return "special forms of another verb (faxo, capso, ausim, comesse)"
    if not all(re.fullmatch(r"[A-Za-z]*", s) for s in rec.stems):
        return "stem with characters that are not letters"
    return None


def makeLemma(entry):
    """The Lemma of an entry, or None when the part of speech is not one the
    dictionary holds."""
    rec = entry.head
    meaning = entry.meaning
    forms = None
    check = False
    if rec.pofs == "N":
        written, forms, check = nounForms(rec, meaning)
    elif rec.pofs == "V":
        written, forms, check = verbForms(rec)
        if forms is not None:
            forms = {"parts": forms}
    elif rec.pofs == "ADJ":
        written, forms, check = adjectiveForms(rec)
        if forms is not None:
            forms = {"parts": forms}
    elif rec.pofs in ("PRON", "PACK"):
        written, forms, check = pronounForms(rec, meaning)
    elif rec.pofs == "NUM":
        written, forms, check = numeralForms(rec)
    elif rec.pofs in ("ADV", "CONJ", "INTERJ", "PREP"):
        written = [houseSpelling(rec.stems[0])]
        if rec.pofs == "PREP":
            meaning = "[+%s] %s" % (_enum(kCases, rec.case), meaning)
    else:
        return None
    if written is None:
        written = [houseSpelling(s) for s in rec.stems if s and s != "zzz"]
        check = True
    if rec.pofs == "ADJ" and rec.which == 9:
        meaning = "(indecl.) " + meaning
    if rec.pofs == "N" and rec.which == 9:
        meaning = "(indecl.) " + meaning
    latin = ", ".join(w for w in written if w != "")
    return Lemma(entry.freq, kPosName.get(rec.pofs, rec.pofs), latin, forms,
                 meaning, check, entry)


def isClassical(lemma):
    """True for a lemma of the classical language (age X or C)."""
    return lemma.entry.head.age in kClassicalAges


def headword(latin):
    return latin.split(",")[0].strip()


def loadLemmas(refDir, classes="AB", entries=None):
    """Returns (lemmas, excluded): the merged lemmas of the given frequency
    classes (None: all) and a list of (reason, entry) for the entries left
    out. `entries` may pass the result of groupEntries to save a reading."""
    if entries is None:
        entries = groupEntries(readRecords(refDir))
    lemmas = OrderedDict()
    excluded = []
    for e in entries:
        if classes is not None and e.freq not in classes:
            continue
        why = exclusion(e)
        if why:
            excluded.append((why, e))
            continue
        lem = makeLemma(e)
        if lem is None:
            excluded.append(("part of speech not in the dictionary", e))
            continue
        key = (lem.pos, lem.latin, lem.meaning)
        if key in lemmas:
            old = lemmas[key]
            lemmas[key] = old._replace(
                freq=min(old.freq, lem.freq, key=_freqRank),
                check=old.check and lem.check)
        else:
            lemmas[key] = lem
    return list(lemmas.values()), excluded


def main(argv):
    """Writes the lemmas of classes A and B as TSV: class, part of speech,
    Latin in the dictionary's style, English meaning, and "CHECK" where the
    style was guessed."""
    import sys
    refDir = argv[1] if len(argv) > 1 else "/usr/share/whitakers-words"
    try:
        lemmas, _ = loadLemmas(refDir)
    except ReferenceMissing as e:
        sys.stderr.write("whitaker_reference: %s\n" % e)
        return 2
    for lem in lemmas:
        fields = [lem.freq, lem.pos, lem.latin, lem.meaning.replace("\t", " ")]
        if lem.check:
            fields.append("CHECK")
        sys.stdout.write("\t".join(fields) + "\n")
    return 0


if __name__ == "__main__":
    import sys
    sys.dont_write_bytecode = True
    sys.exit(main(sys.argv))
