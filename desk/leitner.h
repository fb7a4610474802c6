// The trainer's schedule: Leitner boxes. A word never answered is in box 0
// and due from the moment it was starred. "Помню" moves it one box up and
// puts it off for the box's interval; "трудно" keeps its box and brings it
// back after a day; "не помню" sends it to box 1 and makes it due at once,
// so it comes again in the same session, after the words that were waiting
// before it.
#pragma once

#include <QDateTime>
#include <QList>
#include <optional>

#include "desk/desk_store.h"

namespace quelmo::desk {

inline constexpr int kTopBox = 5;

// Days a word waits in box 1 … kTopBox after a right answer.
int boxInterval(int box);

struct Schedule {
  int box = 0;
  QDateTime due;
};

Schedule scheduleAnswer(int box, Grade grade, const QDateTime& now);

// The word to ask next: of the words due at `now`, the one due longest (the
// one starred first among equals); none when nothing is due.
std::optional<qsizetype> nextWord(const QList<StarredWord>& words, const QDateTime& now);

// How many of `words` are due at `now`.
int dueCount(const QList<StarredWord>& words, const QDateTime& now);

}  // namespace quelmo::desk
