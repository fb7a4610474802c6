#include "windows/textbook_find.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <algorithm>

#include "windows/tch.h"

namespace quelmo::windows {

namespace {

QString fold(QString s) { return s.toLower().replace(QChar(0x451), QChar(0x435)); }

constexpr int kResultLine = Qt::UserRole + 1;
constexpr int kResultSection = Qt::UserRole + 2;

}  // namespace

QStringList TextbookFind::words(const QString& text) { return fold(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

bool TextbookFind::holdsAll(const QString& line, const QStringList& words) {
  if (words.isEmpty()) return false;
  const QString folded = fold(line);
  return std::all_of(words.begin(), words.end(), [&](const QString& w) { return folded.contains(w); });
}

TextbookFind::TextbookFind(TF_tch* window) : QObject(window), window_(window) {
  E_find = new QLineEdit(window);
  E_find->setObjectName(QStringLiteral("E_find"));
  E_find->setGeometry(240, 504, 160, 21);
  E_find->setPlaceholderText(QStringLiteral("Найти (F3 — дальше)"));
  L_hits = new QLabel(window);
  L_hits->setGeometry(404, 504, 70, 21);
  B_all = new QPushButton(QStringLiteral("Во всех разделах"), window);
  B_all->setGeometry(476, 504, 110, 21);
  B_all->setAutoDefault(false);
  LB_results = new QListWidget(window);
  LB_results->setGeometry(0, 297, 705, 200);
  LB_results->setFont(window->memo(1)->font());
  for (QWidget* w : {static_cast<QWidget*>(E_find), static_cast<QWidget*>(L_hits), static_cast<QWidget*>(B_all),
                     static_cast<QWidget*>(LB_results)})
    w->hide();

  auto shortcut = [&](const QKeySequence& keys, void (TextbookFind::*slot)()) {
    auto* s = new QShortcut(keys, window);
    s->setContext(Qt::WindowShortcut);
    connect(s, &QShortcut::activated, this, slot);
  };
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_F), &TextbookFind::open);
  shortcut(QKeySequence(Qt::Key_F3), &TextbookFind::next);
  shortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), &TextbookFind::previous);
  connect(E_find, &QLineEdit::textChanged, this, [this] { highlight(); });
  connect(E_find, &QLineEdit::returnPressed, this, &TextbookFind::next);
  connect(B_all, &QPushButton::clicked, this, &TextbookFind::findEverywhere);
  connect(LB_results, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { openResult(LB_results->row(item)); });
  connect(LB_results, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { openResult(LB_results->row(item)); });
  // Another section: its own places.
  connect(window->CB_select, &QComboBox::activated, this, [this] {
    if (E_find->isVisible()) highlight();
  });
  E_find->installEventFilter(this);
}

bool TextbookFind::eventFilter(QObject* watched, QEvent* event) {
  if (watched == E_find && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    close();
    return true;  // the window stays open
  }
  return QObject::eventFilter(watched, event);
}

QPlainTextEdit* TextbookFind::pane() const {
  const int n = window_->CB_select->currentIndex();
  return window_->memo(std::clamp(n, 0, textbook::kSectionCount - 1) + 1);
}

void TextbookFind::open() {
  for (QWidget* w : {static_cast<QWidget*>(E_find), static_cast<QWidget*>(L_hits), static_cast<QWidget*>(B_all)})
    w->show();
  E_find->setFocus();
  E_find->selectAll();
  highlight();
}

void TextbookFind::close() {
  for (QWidget* w : {static_cast<QWidget*>(E_find), static_cast<QWidget*>(L_hits), static_cast<QWidget*>(B_all),
                     static_cast<QWidget*>(LB_results)})
    w->hide();
  for (int i = 1; i <= textbook::kSectionCount; ++i) window_->memo(i)->setExtraSelections({});
  hits_.clear();
  current_ = -1;
  window_->CB_select->setFocus();
}

void TextbookFind::highlight() {
  for (int i = 1; i <= textbook::kSectionCount; ++i) window_->memo(i)->setExtraSelections({});
  hits_.clear();
  current_ = -1;
  const QStringList wanted = words(E_find->text());
  QPlainTextEdit* p = pane();
  if (!wanted.isEmpty()) {
    const QString text = fold(p->toPlainText());
    for (const QString& w : wanted) {
      for (qsizetype at = text.indexOf(w); at >= 0; at = text.indexOf(w, at + w.size()))
        hits_.append({static_cast<int>(at), static_cast<int>(w.size())});
    }
    std::sort(hits_.begin(), hits_.end());
  }
  // The first place at or after the cursor is the current one.
  const int from = p->textCursor().selectionStart();
  for (int i = 0; i < hits_.size() && current_ < 0; ++i) {
    if (hits_[i].first >= from) current_ = i;
  }
  if (current_ < 0 && !hits_.isEmpty()) current_ = 0;
  showCurrent();
}

void TextbookFind::showCurrent() {
  QPlainTextEdit* p = pane();
  QList<QTextEdit::ExtraSelection> marks;
  for (int i = 0; i < hits_.size(); ++i) {
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(p->document());
    mark.cursor.setPosition(hits_[i].first);
    mark.cursor.setPosition(hits_[i].first + hits_[i].second, QTextCursor::KeepAnchor);
    mark.format.setBackground(i == current_ ? QColor(255, 150, 50) : QColor(255, 240, 120));
    marks.append(mark);
  }
  p->setExtraSelections(marks);
  if (current_ >= 0) {
    QTextCursor c(p->document());
    c.setPosition(hits_[current_].first);
    c.setPosition(hits_[current_].first + hits_[current_].second, QTextCursor::KeepAnchor);
    p->setTextCursor(c);
    p->ensureCursorVisible();
    L_hits->setText(QStringLiteral("%1 из %2").arg(current_ + 1).arg(hits_.size()));
  } else {
    L_hits->setText(E_find->text().trimmed().isEmpty() ? QString() : QStringLiteral("не найдено"));
  }
}

void TextbookFind::next() {
  if (!E_find->isVisible()) {
    open();
    return;
  }
  if (hits_.isEmpty()) return;
  current_ = (current_ + 1) % hits_.size();
  showCurrent();
}

void TextbookFind::previous() {
  if (!E_find->isVisible()) {
    open();
    return;
  }
  if (hits_.isEmpty()) return;
  current_ = (current_ - 1 + hits_.size()) % hits_.size();
  showCurrent();
}

void TextbookFind::findEverywhere() {
  const QStringList wanted = words(E_find->text());
  LB_results->clear();
  if (wanted.isEmpty()) {
    LB_results->hide();
    return;
  }
  for (int s = 0; s < textbook::kSectionCount; ++s) {
    const QTextDocument* doc = window_->memo(s + 1)->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
      if (!holdsAll(b.text(), wanted)) continue;
      auto* item = new QListWidgetItem(QStringLiteral("%1, строка %2:  %3")
                                           .arg(window_->CB_select->itemText(s))
                                           .arg(b.blockNumber() + 1)
                                           .arg(b.text().trimmed()));
      item->setData(kResultSection, s);
      item->setData(kResultLine, b.blockNumber());
      LB_results->addItem(item);
    }
  }
  if (LB_results->count() == 0) {
    L_hits->setText(QStringLiteral("нигде нет"));
    LB_results->hide();
    return;
  }
  L_hits->setText(QStringLiteral("строк: %1").arg(LB_results->count()));
  LB_results->show();
  LB_results->raise();
  LB_results->setCurrentRow(0);
}

void TextbookFind::openResult(int row) {
  QListWidgetItem* item = LB_results->item(row);
  if (!item) return;
  const int section = item->data(kResultSection).toInt();
  const int line = item->data(kResultLine).toInt();
  window_->CB_select->setCurrentIndex(section);
  window_->CB_selectChange();
  LB_results->hide();
  QPlainTextEdit* p = pane();
  QTextCursor c(p->document()->findBlockByNumber(line));
  p->setTextCursor(c);
  highlight();
  p->centerCursor();
}

}  // namespace quelmo::windows
