// The inflection of verbs, shared by the parser of verb entries and the tables
// of their paradigm: the stem slots of a verb lexeme, the conjugation classes,
// and the declension of the verbal adjectives.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "morph/lexeme.h"

namespace quelmo::morph::verbal {

// What each stem of a verb lexeme is; a form is stems[slot] + ending.
enum Slot : std::uint8_t {
  kPresent,        // laud, mon, leg, cap, aud: the present system, present participle, gerund(ive)
  kPerfect,        // laudav, monu, leg, cep, audiv: the active perfect system
  kSupine,         // laudat: the perfect participle and the supines
  kShortPerfect,   // lauda (from laudav): laudasti, laudarunt, laudaram, laudassem, laudasse
  kShortPerfectI,  // audi (from audiv, redi): audisti, audissem, audisse
  kDroppedV,       // audi (from audiv): audii, audiit, audierunt, audieram
  kFutureStem,     // laudat: the future participle laudaturus
  kSlotCount
};

enum class Conj : std::uint8_t { First, Second, Third, ThirdIo, Fourth };

// Which voices a class knows: both (the active with its own tags and the
// passive), the passive endings with an active meaning (deponents, tagged
// without a voice), or the active endings tagged without a voice (verbs that
// have one voice only: semi-deponents, sum).
enum class Flavour : std::uint8_t { Both, Deponent, OneVoice };

const InflectionClass& verbClass(Conj conj, Flavour flavour);
// True when the class is one of the deponent or one-voice classes.
bool isOneVoice(const InflectionClass* cls);

using Ending = std::pair<std::string, Tag>;

// The endings of a verbal adjective in -us, -a, -um, every case and gender,
// on top of `base` (its form kind, tense and voice).
std::vector<Ending> declineUsAUm(const Tag& base);
// A present participle: nominative singular `nom` ("ans", "iens") and the
// stem of the other cases ("ant", "eunt").
std::vector<Ending> declinePresentParticiple(const std::string& nom, const std::string& oblique, Voice voice);

Tag finite(Tense tense, Mood mood, Voice voice, Person person, Number number);

// The tables of the paradigm window for every verb lexeme.
std::vector<Section> verbLayout(const Lexeme& lexeme, bool marked);

}  // namespace quelmo::morph::verbal
