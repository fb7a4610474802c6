#!/usr/bin/env python3
"""Checks the quantities table (bases/quantities.txt) against the dictionary
and against what the rules of Latin quantity can verify.

Every line: the Latin value as ruslat.txt writes it, TAB, the same value with
its long vowels marked (ā ē ī ō ū ȳ) and its parts written out whole. The
check verifies that
  - the Latin value is an entry of the dictionary and is listed once;
  - the marked value spells the letters of the Latin value (a part written
    for short, "avi", "inis", is the end of its part written out);
  - only macrons mark the letters;
  - the rules hold: the conjugation vowels (-āre, -ēre of the 2nd conjugation,
    -ere of the 3rd, -īre, -ārī, -ērī, -īrī; -āvī, -ātum; -ō of the first person;
    -ī of the perfect), the suffixes -tiō -tiōnis, -tās -tātis, -tūs -tūtis,
    -ōsus, -ālis, -īnus, the genitive -ūs of the 4th declension, and the long
    vowel before ns and nf.
Prints the figures and every fault; exit status 1 when there is a fault.

  check_quantities.py [--bases DIR]
  check_quantities.py --self-test
"""
import argparse
import os
import sys

MACRONS = {'ā': 'a', 'ē': 'e', 'ī': 'i', 'ō': 'o', 'ū': 'u', 'ȳ': 'y',
           'Ā': 'A', 'Ē': 'E', 'Ī': 'I', 'Ō': 'O', 'Ū': 'U', 'Ȳ': 'Y'}
ALLOWED = set("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ ,-") | set(MACRONS)
SHORT_INUS = {"crastinus", "pristinus", "diutinus", "faginus", "cedrinus", "adamantinus", "hornotinus",
              "serotinus", "annotinus", "perendinus", "laurinus", "bombycinus", "hyacinthinus",
              "crystallinus", "elephantinus", "oleaginus", "femininus", "masculinus", "clandestinus"}


def demark(s):
    return ''.join(MACRONS.get(c, c) for c in s)


def letters(s):
    """(plain letter, long) pairs."""
    return [(MACRONS.get(c, c), c in MACRONS) for c in s]


def is_long(word, index):
    return word[index] in MACRONS


def ends(marked, tail):
    """The marked word ends with `tail` exactly (marks included)."""
    return marked.endswith(tail)


def rule_faults(latin, marked):
    """What the rules say of one line: a list of messages."""
    faults = []
    plain = [p.strip() for p in latin.split(',')]
    parts = [p.strip() for p in marked.split(',')]
    if len(parts) != len(plain):
        return ["%d parts, the entry has %d" % (len(parts), len(plain))]
    for p, m in zip(plain, parts):
        d = demark(m)
        if d != p and not (d.endswith(p) and d[:1].lower() == parts[0][:1].lower().translate(
                str.maketrans(''.join(MACRONS), ''.join(MACRONS.values())))):
            faults.append("part %r does not spell %r" % (m, p))
    if faults:
        return faults
    head, headm = plain[0], parts[0]
    gender = plain[-1] if len(plain) == 3 and plain[-1] in ("m", "f", "n", "c") else None
    # verbs of four parts
    if len(plain) == 4 and head.endswith("o") and plain[3].endswith("re"):
        inf, infm = demark(parts[3]), parts[3]
        if not headm.endswith("ō"):
            faults.append("the first person ends in -ō")
        if plain[1] != "-" and demark(parts[1]).endswith("i") and not parts[1].endswith("ī"):
            faults.append("the perfect ends in -ī")
        if inf.endswith("are") and not inf.endswith("dare") and not infm.endswith("āre"):
            faults.append("1st conjugation: -āre")
        if inf.endswith("ere") and head.endswith("eo") and not infm.endswith("ēre"):
            faults.append("2nd conjugation: -ēre")
        if inf.endswith("ere") and not head.endswith("eo") and infm.endswith("ēre"):
            faults.append("3rd conjugation: -ere")
        if inf.endswith("ire") and not infm.endswith("īre") and inf not in ("ire",):
            faults.append("4th conjugation: -īre")
        if inf.endswith("are") and demark(parts[1]).endswith("avi") and not parts[1].endswith("āvī"):
            faults.append("1st conjugation: -āvī")
        if inf.endswith("are") and demark(parts[1]).endswith("avi") and demark(parts[2]).endswith("atum") \
                and not parts[2].endswith("ātum"):
            faults.append("1st conjugation: -ātum")
    # deponents
    if len(plain) == 3 and head.endswith("or") and gender is None and plain[2].endswith("i"):
        infm = parts[2]
        if not infm.endswith("ī"):
            faults.append("the infinitive of a deponent ends in -ī")
        if plain[2].endswith("ari") and not infm.endswith("ārī"):
            faults.append("1st conjugation: -ārī")
        if plain[2].endswith("eri") and head.endswith("eor") and not infm.endswith("ērī"):
            faults.append("2nd conjugation: -ērī")
        if plain[2].endswith("iri") and head.endswith("ior") and not infm.endswith("īrī"):
            faults.append("4th conjugation: -īrī")
    # nouns
    if gender is not None:
        nom, gen = parts[0], parts[1]
        if head.endswith("tio") and demark(gen).endswith("tionis") and not (nom.endswith("tiō") and gen.endswith("tiōnis")):
            faults.append("-tiō, -tiōnis")
        if head.endswith("tas") and demark(gen).endswith("tatis") and not (nom.endswith("tās") and gen.endswith("tātis")):
            faults.append("-tās, -tātis")
        if head.endswith("tus") and demark(gen).endswith("tutis") and not (nom.endswith("tūs") and gen.endswith("tūtis")):
            faults.append("-tūs, -tūtis")
        if demark(gen) == head and head.endswith("us") and not gen.endswith("ūs"):
            faults.append("4th declension: genitive -ūs")
    # adjectives
    if len(plain) == 3 and plain[1:] == ["a", "um"] or (len(plain) == 3 and gender is None and head.endswith("us")):
        if head.endswith("osus") and not headm.endswith("ōsus"):
            faults.append("-ōsus")
        if head.endswith("inus") and head not in SHORT_INUS and not headm.endswith("īnus"):
            faults.append("-īnus")
    if len(plain) == 2 and plain[1] == "e" and head.endswith("alis") and not headm.endswith("ālis"):
        faults.append("-ālis")
    # a vowel before ns and nf is long
    for m in parts:
        for i in range(len(m) - 2):
            if demark(m[i]).lower() in "aeiouy" and m[i + 1] == 'n' and m[i + 2] in "sf" and not is_long(m, i):
                before = demark(m[i - 1]).lower() if i > 0 else ''
                if (before, demark(m[i]).lower()) in (('a', 'e'), ('a', 'u'), ('o', 'e')):
                    continue
                faults.append("long before n%s in %r" % (m[i + 2], m))
                break
    return faults


def check(bases):
    faults = []
    dictionary = set()
    with open(os.path.join(bases, "ruslat.txt"), encoding="utf-8") as f:
        for line in f:
            if '\t' in line:
                dictionary.add(line.split('\t', 1)[0])
    seen = set()
    lines = marked_vowels = 0
    with open(os.path.join(bases, "quantities.txt"), encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            lines += 1
            cols = line.split('\t')
            if len(cols) != 2:
                faults.append("line %d: two columns expected" % n)
                continue
            latin, marked = cols
            if latin in seen:
                faults.append("line %d: %r listed twice" % (n, latin))
            seen.add(latin)
            if latin not in dictionary:
                faults.append("line %d: %r is no entry of the dictionary" % (n, latin))
            bad = sorted(set(marked) - ALLOWED)
            if bad:
                faults.append("line %d: characters %s" % (n, ''.join(bad)))
                continue
            marked_vowels += sum(1 for c in marked if c in MACRONS)
            for fault in rule_faults(latin, marked):
                faults.append("line %d: %s: %s" % (n, latin, fault))
    print("quantities: %d entries, %d long vowels marked, %d faults" % (lines, marked_vowels, len(faults)))
    for fault in faults:
        print("  " + fault)
    return 1 if faults else 0


def self_test():
    good = [("amo, avi, atum, are", "amō, amāvī, amātum, amāre"),
            ("moneo, ui, itum, ere", "moneō, monuī, monitum, monēre"),
            ("hortor, atus sum, ari", "hortor, hortātus sum, hortārī"),
            ("natio, onis, f", "nātiō, nātiōnis, f"),
            ("infans, antis, m", "īnfāns, īnfantis, m"),
            ("senatus, us, m", "senātus, senātūs, m")]
    bad = [("amo, avi, atum, are", "amo, amāvī, amātum, amāre"),      # -ō
           ("amo, avi, atum, are", "amō, amavī, amātum, amāre"),      # -āvī
           ("rego, rexi, rectum, ere", "regō, rēxī, rēctum, regēre"), # 3rd: -ere
           ("natio, onis, f", "nātio, nātiōnis, f"),                  # -tiō
           ("infans, antis, m", "infāns, īnfantis, m"),               # ns
           ("amo, avi, atum, are", "amō, amāvī, amātum, amārī"),      # letters
           ("senatus, us, m", "senātus, senātus, m")]                 # -ūs
    failed = 0
    for latin, marked in good:
        if rule_faults(latin, marked):
            print("self-test: a good line is refused:", latin, rule_faults(latin, marked))
            failed += 1
    for latin, marked in bad:
        if not rule_faults(latin, marked):
            print("self-test: a bad line passes:", marked)
            failed += 1
    print("self-test: %s" % ("failed" if failed else "ok"))
    return 1 if failed else 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bases", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bases"))
    ap.add_argument("--self-test", action="store_true")
    a = ap.parse_args()
    return self_test() if a.self_test else check(a.bases)


if __name__ == "__main__":
    sys.exit(main())
