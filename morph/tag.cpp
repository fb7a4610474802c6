/*
 * Builds a short Russian grammatical label for a morphological Tag. Four name functions are
 * public: case, number, gender and tense. Degree, mood, voice and person are named only inside
 * this file. describe puts the form kind first, then tense and mood, then the remaining categories
 * in a fixed order, and joins them through add. Any category set to None gives an empty string,
 * which add drops.
 */
#include "morph/tag.h"

namespace quelmo::morph {

std::string caseName(Case c) {
  switch (c) {
    case Case::Nom: return "им. п.";
    case Case::Gen: return "род. п.";
    case Case::Dat: return "дат. п.";
    case Case::Acc: return "вин. п.";
    case Case::Abl: return "абл.";
    case Case::Voc: return "зв. п.";
    case Case::Loc: return "местн. п.";
    case Case::None: break;
  }
  // Case::None, and any value that is not one of the listed enumerators, reach this line and give
  // an empty string, which add then ignores.
  return {};
}

std::string numberName(Number n) {
  switch (n) {
    case Number::Sg: return "ед. ч.";
    case Number::Pl: return "мн. ч.";
    case Number::None: break;
  }
  return {};
}

std::string genderName(Gender g) {
  switch (g) {
    case Gender::M: return "м. р.";
    case Gender::F: return "ж. р.";
    case Gender::N: return "ср. р.";
    case Gender::None: break;
  }
  return {};
}

std::string tenseName(Tense t) {
  switch (t) {
    case Tense::Present: return "наст.";
    case Tense::Imperfect: return "имперф.";
    case Tense::Future: return "буд. I";
    case Tense::Perfect: return "перф.";
    case Tense::Pluperfect: return "плюсквамперф.";
    case Tense::FuturePerfect: return "буд. II";
    case Tense::None: break;
  }
  return {};
}

namespace {

std::string degreeName(Degree d) {
  switch (d) {
    case Degree::Comparative: return "сравн. ст.";
    case Degree::Superlative: return "превосх. ст.";
    // A positive degree gets no label, the same as None, so only comparatives and superlatives are
    // marked.
    case Degree::Positive:
    case Degree::None: break;
  }
  return {};
}

std::string moodName(Mood m) {
  switch (m) {
    case Mood::Indicative: return "изъяв.";
    case Mood::Subjunctive: return "сосл.";
    case Mood::Imperative: return "повел.";
    case Mood::None: break;
  }
  return {};
}

std::string voiceName(Voice v) {
  switch (v) {
    case Voice::Active: return "действ.";
    case Voice::Passive: return "страд.";
    case Voice::None: break;
  }
  return {};
}

std::string personName(Person p) {
  switch (p) {
    case Person::First: return "1 л.";
    case Person::Second: return "2 л.";
    case Person::Third: return "3 л.";
    case Person::None: break;
  }
  return {};
}

// Puts a single space only between non-empty parts, so there is never a leading, doubled or
// trailing space.
void add(std::string& out, const std::string& part) {
  if (part.empty()) return;
  if (!out.empty()) out += ' ';
  out += part;
}

}  // namespace

std::string describe(const Tag& t) {
  std::string out;
  switch (t.form) {
    case FormKind::Infinitive: add(out, "инф."); break;
    case FormKind::Participle: add(out, "прич."); break;
    case FormKind::Gerund: add(out, "герундий"); break;
    case FormKind::Gerundive: add(out, "герундив"); break;
    // A supine is named by its case alone and returns at once, so voice, person, number and the
    // other later parts are never added.
    case FormKind::Supine:
      // the supine in -um (accusative) and in -u (ablative)
      return t.kase == Case::Abl ? "супин II" : "супин I";
    case FormKind::Adverb: add(out, "нареч."); break;
    case FormKind::Finite: break;
  }
  if (t.form == FormKind::Finite && t.mood == Mood::Imperative) {
    add(out, moodName(t.mood));
    add(out, t.tense == Tense::Future ? "II" : "I");
  } else if (t.form != FormKind::Finite && t.tense == Tense::Future) {
    // a future participle or infinitive: there is no second future to tell apart
    add(out, "буд.");
  } else {
    // Example: a finite present indicative gives "наст. изъяв.".
    add(out, tenseName(t.tense));
    add(out, moodName(t.mood));
  }
  // Each of these parts is empty when its category is None.
  add(out, voiceName(t.voice));
  add(out, degreeName(t.degree));
  add(out, personName(t.person));
  add(out, caseName(t.kase));
  add(out, numberName(t.number));
  add(out, genderName(t.gender));
  return out;
}

}  // namespace quelmo::morph
