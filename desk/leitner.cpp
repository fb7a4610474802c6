/*
 * Computes a word's next box and due time from a grade, and picks or counts the due words; nothing
 * here keeps state.
 */
#include "desk/leitner.h"

#include <algorithm>

namespace quelmo::desk {

int boxInterval(int box) {
  static constexpr int kDays[kTopBox] = {1, 3, 7, 14, 30};
  // Boxes outside 1…kTopBox are clamped: box 0 waits 1 day, box 3 waits kDays[2] = 7.
  return kDays[std::clamp(box, 1, kTopBox) - 1];
}

Schedule scheduleAnswer(int box, Grade grade, const QDateTime& now) {
  switch (grade) {
    case Grade::Forgot:
      return {1, now};
    case Grade::Hard:
      return {std::max(box, 1), now.addDays(1)};
    case Grade::Knew:
    default: {
      // From box 4, Knew gives box 5, due in 30 days; box 5 stays at 5.
      const int up = std::min(box + 1, kTopBox);
      return {up, now.addDays(boxInterval(up))};
    }
  }
}

std::optional<qsizetype> nextWord(const QList<StarredWord>& words, const QDateTime& now) {
  std::optional<qsizetype> best;
  for (qsizetype i = 0; i < words.size(); ++i) {
    if (words[i].due > now) continue;
    // Strict < keeps the earlier index among equal due times.
    if (!best || words[i].due < words[*best].due) best = i;
  }
  return best;
}

int dueCount(const QList<StarredWord>& words, const QDateTime& now) {
  return static_cast<int>(std::count_if(words.begin(), words.end(), [&](const StarredWord& w) { return w.due <= now; }));
}

}  // namespace quelmo::desk
