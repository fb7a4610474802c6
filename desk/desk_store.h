// The learner's own state in one SQLite database in the working folder: the
// history of searches, the starred words ("Мои слова") with the trainer's
// schedule and its log of answers, and the settings of the windows (font
// sizes, window places).
//
// The file is created on the first write; reading a folder without one gives
// empty lists and defaults. Every change is its own transaction, committed
// before the call returns, so a process killed at any moment loses no change
// that was reported done. A file that is no database of ours (damaged, or
// another program's) is renamed to "<name>.damaged-<date-time>", reported
// through the damage handler, and a new one is started: nothing is emptied
// in place. Failures of the database throw StoreError.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <stdexcept>

namespace quelmo::desk {

class StoreError : public std::runtime_error {
 public:
  explicit StoreError(const QString& message);
  const QString& text() const { return text_; }

 private:
  QString text_;
};

struct StarredWord {
  qint64 id = 0;
  QString latin;
  QString russian;
  QDateTime added;
  int box = 0;          // the trainer's box: 0 for a word never answered
  QDateTime due;        // when the trainer shows it next
  int answers = 0;      // how often it was answered
};

struct HistoryEntry {
  QString phrase;
  QString base;  // "ruslat" or "proverb"
};

// The trainer's grades.
enum class Grade { Forgot = 0, Hard = 1, Knew = 2 };

class DeskStore {
 public:
  static constexpr const char* kFileName = "quelmo-desk.sqlite";

  explicit DeskStore(const QString& path);
  ~DeskStore();
  DeskStore(const DeskStore&) = delete;
  DeskStore& operator=(const DeskStore&) = delete;

  const QString& path() const { return path_; }
  // Called with a message for the user when a damaged file was set aside.
  std::function<void(const QString&)> onDamage;

  // Starred words. addWord is false when the pair is starred already.
  bool addWord(const QString& latin, const QString& russian, const QDateTime& now = QDateTime::currentDateTime());
  void removeWord(qint64 id);
  bool contains(const QString& latin, const QString& russian);
  QList<StarredWord> words();  // in the order they were added

  // The trainer: the answer `grade` to word `id` moves it to `box`, due at
  // `due`, and is logged at `now`.
  void recordAnswer(qint64 id, Grade grade, int box, const QDateTime& due, const QDateTime& now);
  // Answers given on the day of `day`.
  int answersOn(const QDate& day);

  // History: the searches, oldest first; the last `limit` of them.
  void addHistory(const HistoryEntry& entry);
  QList<HistoryEntry> history(int limit);

  // Settings: a value by name, or `fallback`.
  QVariant setting(const QString& name, const QVariant& fallback = {});
  void setSetting(const QString& name, const QVariant& value);

 private:
  // Opens the database; with `create`, makes the file when there is none.
  // False when there is no file and `create` is false.
  bool open(bool create);
  bool usable();
  void setAside(const QString& why);
  void createSchema();
  [[noreturn]] void fail(const QString& what, const QString& why);

  QString path_;
  QString connection_;
  bool open_ = false;
};

}  // namespace quelmo::desk
