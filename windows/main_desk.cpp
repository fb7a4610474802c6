// The learner's desk in the main window: the history of key searches (Alt+Left,
// Alt+Right, the mouse's back and forward buttons, the drop-down of the last
// searches on Alt+Down), the starred words and their trainer, the font size
// of the grid and of the other windows, the place of the window kept across
// runs, and the key search's second try for a Russian word in another form.
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "desk/russian_search.h"
#include "search/query_compose.h"
#include "text/cp1251.h"
#include "windows/application.h"
#include "windows/data_grid_model.h"
#include "windows/desk_store.h"
#include "windows/font_zoom.h"
#include "windows/forms.h"
#include "windows/grammar_link.h"
#include "windows/history.h"
#include "windows/main.h"
#include "windows/my_words.h"
#include "windows/status_bar.h"
#include "windows/tch.h"
#include "windows/trainer.h"
#include "windows/window_place.h"

using namespace quelmo;
using namespace quelmo::windows;

namespace {

const QString kFoundForms = QStringLiteral(" записей найдено (%1 \u2192 %2).");

// Watches the program's windows: the mouse's back and forward buttons over
// the main window, the font size of the windows that
// show text (attached the first time each is shown), and Ctrl+D in the reading
// window.
class DeskWatcher : public QObject {
 public:
  explicit DeskWatcher(TF_main* main) : QObject(main), main_(main) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* w = qobject_cast<QWidget*>(watched);
        const auto button = static_cast<QMouseEvent*>(event)->button();
        if (w && w->window() == main_ && (button == Qt::BackButton || button == Qt::ForwardButton)) {
          runGuarded([&] { button == Qt::BackButton ? main_->historyBack() : main_->historyForward(); });
          return true;
        }
        break;
      }
      case QEvent::Show:
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow()) attach(w);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void attach(QWidget* window) {
    if (window->property("quelmoDesk").toBool()) return;
    const QString kind = QString::fromLatin1(window->metaObject()->className());
    QString name;
    if (kind == QLatin1String("TF_tch")) {
      name = QStringLiteral("textbook");
    } else if (kind == QLatin1String("TF_forms")) {
      name = QStringLiteral("forms");
      addGrammarLink(static_cast<TF_forms*>(window), [this]() -> QWidget* {
        main_->B_tchClick();
        return F_tch;
      });
    } else if (kind == QLatin1String("TF_reading")) {
      name = QStringLiteral("reading");
      addReadingStar(window);
    } else {
      return;
    }
    window->setProperty("quelmoDesk", true);
    QList<QWidget*> targets;
    for (QAbstractScrollArea* area : window->findChildren<QAbstractScrollArea*>()) targets.append(area);
    new FontZoom(window, name, targets);
  }

  // Ctrl+D in the reading window stars the entry shown for the current word:
  // its Latin and Russian as the window's panel shows them, when the word is
  // one the dictionary knows (its forms can be opened).
  void addReadingStar(QWidget* window) {
    auto* star = new QAction(window);
    star->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    star->setShortcutContext(Qt::WindowShortcut);
    window->addAction(star);
    QPointer<QWidget> reading = window;
    connect(star, &QAction::triggered, window, [reading, this] {
      runGuarded([&] {
        if (!reading) return;
        auto* latin = reading->findChild<QLabel*>(QStringLiteral("L_entry"));
        auto* russian = reading->findChild<QLabel*>(QStringLiteral("L_russian"));
        auto* forms = reading->findChild<QPushButton*>(QStringLiteral("B_forms"));
        if (!latin || !russian || !forms || !forms->isVisibleTo(reading) || !forms->isEnabled()) return;
        withDesk([&](desk::DeskStore& s) { s.addWord(latin->text(), russian->text()); });
        if (main_->myWordsWindow() && main_->myWordsWindow()->isVisible()) main_->myWordsWindow()->refresh();
      });
    });
  }

  TF_main* main_;
};

}  // namespace

void TF_main::buildDesk() {
  A_star = new QAction(QStringLiteral("В «Мои слова»"), this);
  A_star->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  A_myWords = new QAction(QStringLiteral("Мои слова..."), this);
  A_myWords->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  A_trainer = new QAction(QStringLiteral("Тренировка..."), this);
  A_trainer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
  A_back = new QAction(QStringLiteral("Предыдущий поиск"), this);
  A_back->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
  A_forward = new QAction(QStringLiteral("Следующий поиск"), this);
  A_forward->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
  A_history = new QAction(QStringLiteral("Последние поиски"), this);
  A_history->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
  for (QAction* a : {A_star, A_myWords, A_trainer, A_back, A_forward, A_history}) addAction(a);
  PopMenu->addSeparator();
  PopMenu->addAction(A_star);
  PopMenu->addAction(A_myWords);
  PopMenu->addAction(A_trainer);
  connect(A_star, &QAction::triggered, this, guardSlot(this, &TF_main::starCurrentRow));
  connect(A_myWords, &QAction::triggered, this, guardSlot(this, &TF_main::openMyWords));
  connect(A_trainer, &QAction::triggered, this, guardSlot(this, &TF_main::openTrainer));
  connect(A_back, &QAction::triggered, this, guardSlot(this, &TF_main::historyBack));
  connect(A_forward, &QAction::triggered, this, guardSlot(this, &TF_main::historyForward));
  connect(A_history, &QAction::triggered, this, guardSlot(this, &TF_main::showHistoryMenu));

  historyMenu_ = new QMenu(this);
  history_ = std::make_shared<SearchHistory>();
  auto* watcher = new DeskWatcher(this);
  qApp->installEventFilter(watcher);

  new FontZoom(this, QStringLiteral("grid"), {DBGrid}, [this] {
    const int h = QFontMetrics(DBGrid->font()).height();
    DBGrid->verticalHeader()->setMinimumSectionSize(h + 2);
    DBGrid->verticalHeader()->setDefaultSectionSize(h + 4);
  });

  // The kept place (no centring then) and history; an unreadable store is
  // reported by the first search that writes to it.
  placed_ = hasKeptPlace(QStringLiteral("main"));
  keepPlace(this, QStringLiteral("main"));
  try {
    history_->load(deskStore());
  } catch (const desk::StoreError&) {
  }
}

// ------------------------------------------------------------- history

void TF_main::rememberSearch() {
  if (replaying_ || historyFailed_) return;
  try {
    history_->add(deskStore(), {E_str->text(), QString::fromLatin1(S_base.c_str())});
  } catch (const desk::StoreError& e) {
    // The search goes on; the history says once, after it, that it cannot be kept.
    historyFailed_ = true;
    const QString message = e.text();
    QTimer::singleShot(0, this, [message] { showDefaultError(message); });
  }
}

void TF_main::replaySearch(const desk::HistoryEntry& entry) {
  const std::string base = entry.base.toStdString();
  if (base != S_base) {
    if (base == search::kProverbBase) {
      B_proverbClick();
    } else {
      B_ruslatClick();
    }
  }
  E_str->setText(entry.phrase);
  replaying_ = true;
  try {
    B_enterClick();
  } catch (...) {
    replaying_ = false;
    throw;
  }
  replaying_ = false;
}

void TF_main::historyBack() {
  if (auto entry = history_->back()) replaySearch(*entry);
}

void TF_main::historyForward() {
  if (auto entry = history_->forward()) replaySearch(*entry);
}

void TF_main::showHistoryMenu() {
  historyMenu_->clear();
  for (qsizetype index : history_->offered()) {
    const desk::HistoryEntry& e = history_->entries()[index];
    QString caption = e.phrase;
    if (e.base == QLatin1String(search::kProverbBase)) caption += QStringLiteral("   (пословицы)");
    QAction* a = historyMenu_->addAction(caption);
    connect(a, &QAction::triggered, this, [this, index] {
      runGuarded([&] {
        history_->moveTo(index);
        replaySearch(history_->entries()[index]);
      });
    });
  }
  if (historyMenu_->isEmpty()) historyMenu_->addAction(QStringLiteral("(поисков еще не было)"))->setEnabled(false);
  historyMenu_->popup(E_str->mapToGlobal(QPoint(0, E_str->height())));
}

// ------------------------------------------------------------- my words

void TF_main::starCurrentRow() {
  if (!Query->active() || Query->recordCount() == 0) return;
  const QString latin = text::fromCp1251(Query->fieldText("lat"));
  const QString russian = text::fromCp1251(Query->fieldText("rus"));
  bool added = false;
  withDesk([&](desk::DeskStore& s) { added = s.addWord(latin, russian); });
  setStatus(added ? QStringLiteral("«%1» добавлено в «Мои слова».").arg(latin)
                  : QStringLiteral("«%1» уже есть в «Моих словах».").arg(latin));
  if (myWords_ && myWords_->isVisible()) myWords_->refresh();
}

TF_myWords* TF_main::myWordsWindow() const { return myWords_.data(); }

TF_trainer* TF_main::trainerWindow() const { return trainer_.data(); }

void TF_main::openMyWords() {
  if (!myWords_) {
    myWords_ = new TF_myWords(this);
    myWords_->openTrainer = [this] { openTrainer(); };
  }
  myWords_->show();
  myWords_->raise();
  myWords_->activateWindow();
}

void TF_main::openTrainer() {
  if (!trainer_) trainer_ = new TF_trainer(this);
  if (trainer_->isVisible()) trainer_->nextQuestion();
  trainer_->show();
  trainer_->raise();
  trainer_->activateWindow();
}

// ------------------------------------------------------------- Russian word forms

bool TF_main::findRussianForms(const search::TKeyPhrase& typed) {
  // Rows of longer words that begin with the word (шел: шелест) are kept and
  // joined by those of its dictionary forms; a row of the word itself ends it.
  std::vector<std::string> listed;
  const int field = Query->fieldIndex("rus");
  for (int row = 0; field >= 0 && row < Query->recordCount(); ++row) listed.push_back(Query->text(row, field));
  if (desk::holdsWholeWord(listed, typed.S_pattern)) return false;
  const desk::RussianFormSearch found = desk::composeRussianFormSearch(typed, S_base, !listed.empty());
  if (found.query.lines.empty()) return false;
  Query->close();
  runListing(found.query.lines);
  if (Query->recordCount() == 0) {
    Query->close();
    runListing({S_sql});
    return false;
  }
  QStringList forms;
  for (const std::string& f : found.forms) forms << text::fromCp1251(f);
  const QString word = text::fromCp1251(typed.S_pattern);
  // the best Latin equivalent of the dictionary forms is the current row
  const QString best = chooseRussianRow(found.forms, forms.join(QStringLiteral(", ")));
  setStatus(recordCountText() + kFoundForms.arg(word, forms.join(QStringLiteral(", "))));
  SBar->panel(0)->setToolTip(QStringLiteral("Слова «%1» нет в словаре в этой форме; найдено по словарной форме: %2")
                                 .arg(word, forms.join(QStringLiteral(", "))) +
                             (best.isEmpty() ? QString() : QStringLiteral("\n") + best));
  return true;
}
