// The trainer on "Мои слова": shows the Latin (or the Russian, as chosen) of
// the word that is due, the learner recalls it, opens the answer and grades
// it (не помню / трудно / помню); the Leitner schedule decides when the word
// comes again. The day's count of answers and what is left are shown; the
// schedule, the count and the direction are kept in the desk store.
#pragma once

#include <QDateTime>
#include <functional>
#include <optional>

#include "desk/desk_store.h"
#include "windows/secondary_window.h"

class QComboBox;
class QLabel;
class QPushButton;

class TF_trainer : public quelmo::windows::SecondaryWindow {
  Q_OBJECT

 public:
  explicit TF_trainer(QWidget* parent = nullptr);

  QComboBox* CB_direction;  // 0: Latin shown, 1: Russian shown
  QLabel* L_question;
  QLabel* L_answer;
  QPushButton* B_show;      // Space, Enter
  QPushButton* B_forgot;    // 1
  QPushButton* B_hard;      // 2
  QPushButton* B_knew;      // 3
  QLabel* L_progress;

  // The clock of the schedule; tests set their own.
  std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

  // Reads the words again and asks the next one that is due.
  void nextQuestion();
  void showAnswer();
  void grade(quelmo::desk::Grade grade);
  // The word asked now (Latin value), if any.
  QString askedLatin() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void showProgress(const QList<quelmo::desk::StarredWord>& words);
  std::optional<quelmo::desk::StarredWord> asked_;
};
