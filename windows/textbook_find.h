// Find in the textbook window. Ctrl+F opens a find line under the panes: every
// place of the typed words in the visible section is highlighted as one types,
// F3 and Shift+F3 go to the next and the previous one (round the section), and
// "Во всех разделах" lists, over the panes, every line of the thirteen
// sections that holds all the words; a click on a line opens its section
// there. Escape in the find line closes it. Letters are compared without
// regard to case, and е and ё as one letter.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TF_tch;

namespace quelmo::windows {

class TextbookFind : public QObject {
  Q_OBJECT

 public:
  explicit TextbookFind(TF_tch* window);

  QLineEdit* E_find;
  QLabel* L_hits;           // "3 из 12" or "не найдено"
  QPushButton* B_all;       // the search over all sections
  QListWidget* LB_results;  // "Раздел: line" rows, shown over the panes

  void open();   // Ctrl+F
  void close();  // Escape in the find line
  void next();   // F3
  void previous();  // Shift+F3
  void findEverywhere();
  // The places of the words in the visible pane, as highlighted.
  int hitCount() const { return static_cast<int>(hits_.size()); }
  int currentHit() const { return current_; }

  // The words of a find text, folded for comparison (lower case, е for ё).
  static QStringList words(const QString& text);
  // `line` holds every one of `words` (folded).
  static bool holdsAll(const QString& line, const QStringList& words);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPlainTextEdit* pane() const;
  void highlight();
  void showCurrent();
  void openResult(int row);

  TF_tch* window_;
  QList<QPair<int, int>> hits_;  // position, length in the pane
  int current_ = -1;
};

}  // namespace quelmo::windows
