// The grammatical description of one word form, and its wording in the
// abbreviations of a Russian school grammar ("перф. изъяв. действ. 3 л. ед. ч.").
#pragma once

#include <cstdint>
#include <string>

namespace quelmo::morph {

enum class Case : std::uint8_t { None, Nom, Gen, Dat, Acc, Abl, Voc, Loc };
enum class Number : std::uint8_t { None, Sg, Pl };
enum class Gender : std::uint8_t { None, M, F, N };
enum class Degree : std::uint8_t { None, Positive, Comparative, Superlative };
enum class Person : std::uint8_t { None, First, Second, Third };
enum class Tense : std::uint8_t { None, Present, Imperfect, Future, Perfect, Pluperfect, FuturePerfect };
enum class Mood : std::uint8_t { None, Indicative, Subjunctive, Imperative };
enum class Voice : std::uint8_t { None, Active, Passive };
// What kind of form: a finite verb form or a declined word (Finite covers
// both: a noun form simply has no person), or one of the forms below.
enum class FormKind : std::uint8_t { Finite, Infinitive, Participle, Gerund, Gerundive, Supine, Adverb };

struct Tag {
  FormKind form = FormKind::Finite;
  Case kase = Case::None;
  Number number = Number::None;
  Gender gender = Gender::None;
  Degree degree = Degree::None;
  Person person = Person::None;
  Tense tense = Tense::None;
  Mood mood = Mood::None;
  Voice voice = Voice::None;

  bool operator==(const Tag&) const = default;
};

// The description in Russian (UTF-8). Fields that are None are left out, so
// a deponent's forms, tagged without a voice, read without one.
std::string describe(const Tag& tag);

// Short words for the parts of a description, for table headings (UTF-8).
std::string caseName(Case c);      // "им. п.", … "абл.", "зв. п.", "местн. п."
std::string numberName(Number n);  // "ед. ч.", "мн. ч."
std::string genderName(Gender g);  // "м. р.", "ж. р.", "ср. р."
std::string tenseName(Tense t);    // "наст.", "имперф.", "буд. I", "перф.", "плюсквамперф.", "буд. II"

}  // namespace quelmo::morph
