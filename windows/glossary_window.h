// The glossary "Словарик" of the text in the reading window: the entry of
// every known word, with its Russian and how often it occurs, in the order of
// first appearance or alphabetically. Saved as UTF-8 CSV (Latin and Russian,
// as flashcard programs import them) or as Windows-1251 text laid out like the
// main window's export.
#pragma once

#include <QDialog>
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reading/glossary.h"
#include "reading/lexicon.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TF_glossary : public QDialog {
  Q_OBJECT

 public:
  explicit TF_glossary(QWidget* parent = nullptr);

  QRadioButton* RB_first;   // in the order of first appearance
  QRadioButton* RB_alpha;   // alphabetically
  QTableWidget* G_words;    // Latin, Russian, count
  QLabel* L_count;
  QPushButton* B_csv;
  QPushButton* B_text;
  QPushButton* B_close;

  // When set, called instead of the save dialog: the chosen full file name,
  // or an empty text for a cancelled dialog.
  std::function<QString()> chooseSaveFile;

  // The text's words: `chosen[i]` is the entry of word i (npos for an unknown
  // word). `source` names the text (a file name) for the saved files.
  void setWords(std::vector<std::size_t> chosen, std::shared_ptr<const quelmo::reading::Lexicon> lexicon,
                const QString& source);

  // The glossary in the order on screen.
  const std::vector<quelmo::reading::GlossaryRow>& rows() const { return rows_; }

  void B_csvClick();
  void B_textClick();

 private:
  void fill();
  QString askFileName(const QString& suggested, const QString& filter);

  std::vector<std::size_t> chosen_;
  std::shared_ptr<const quelmo::reading::Lexicon> lexicon_;
  std::vector<quelmo::reading::GlossaryRow> rows_;
  QString source_;
};

namespace quelmo::windows {

// The glossary as Windows-1251 text in the layout of the export: a header
// naming the program, the text and the number of entries, a rule of hyphens,
// one line per entry (Latin filled with blanks to the export's column, then
// the Russian), a closing rule; CR LF between lines. Russian that Windows-1251
// cannot hold throws WindowError.
std::string glossaryText(const std::vector<reading::GlossaryRow>& rows, const reading::Lexicon& lexicon,
                         const QString& source);

}  // namespace quelmo::windows
