#include "windows/trainer.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "desk/leitner.h"
#include "windows/application.h"
#include "windows/desk_store.h"
#include "windows/fonts.h"
#include "windows/font_zoom.h"
#include "windows/window_place.h"

using namespace quelmo;
using namespace quelmo::windows;

TF_trainer::TF_trainer(QWidget* parent) : SecondaryWindow(parent, Qt::Window,
                      hasKeptPlace(QStringLiteral("trainer")) ? Placement::AsPlaced : Placement::CentredFirstTime) {
  setWindowTitle(QStringLiteral("Тренировка: Мои слова"));
  setFont(sansFont(11));
  resize(520, 300);

  CB_direction = new QComboBox(this);
  CB_direction->addItems({QStringLiteral("Латынь → русский"), QStringLiteral("Русский → латынь")});
  L_question = new QLabel(this);
  L_question->setFont(serifFont(20));
  L_question->setAlignment(Qt::AlignCenter);
  L_question->setWordWrap(true);
  L_answer = new QLabel(this);
  L_answer->setFont(serifFont(16));
  L_answer->setAlignment(Qt::AlignCenter);
  L_answer->setWordWrap(true);
  B_show = new QPushButton(QStringLiteral("Показать ответ"), this);
  B_forgot = new QPushButton(QStringLiteral("1  Не помню"), this);
  B_hard = new QPushButton(QStringLiteral("2  Трудно"), this);
  B_knew = new QPushButton(QStringLiteral("3  Помню"), this);
  L_progress = new QLabel(this);
  L_progress->setWordWrap(true);
  for (QPushButton* b : {B_show, B_forgot, B_hard, B_knew}) b->setAutoDefault(false);

  auto* grades = new QHBoxLayout;
  for (QPushButton* b : {B_forgot, B_hard, B_knew}) grades->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(CB_direction, 0, Qt::AlignLeft);
  layout->addWidget(L_question, 2);
  layout->addWidget(L_answer, 2);
  layout->addWidget(B_show);
  layout->addLayout(grades);
  layout->addWidget(L_progress);

  int direction = 0;
  try {
    direction = deskStore().setting(QStringLiteral("trainer/direction"), 0).toInt();
  } catch (const desk::StoreError&) {
    // An unreadable store is reported when the words are read.
  }
  CB_direction->setCurrentIndex(direction == 1 ? 1 : 0);
  connect(CB_direction, &QComboBox::activated, this, [this](int index) {
    runGuarded([&] {
      withDesk([&](desk::DeskStore& s) { s.setSetting(QStringLiteral("trainer/direction"), index); });
      nextQuestion();
    });
  });
  connect(B_show, &QPushButton::clicked, this, guardSlot(this, &TF_trainer::showAnswer));
  connect(B_forgot, &QPushButton::clicked, this, [this] { runGuarded([this] { grade(desk::Grade::Forgot); }); });
  connect(B_hard, &QPushButton::clicked, this, [this] { runGuarded([this] { grade(desk::Grade::Hard); }); });
  connect(B_knew, &QPushButton::clicked, this, [this] { runGuarded([this] { grade(desk::Grade::Knew); }); });
  keepPlace(this, QStringLiteral("trainer"));
  new FontZoom(this, QStringLiteral("trainer"), {L_question, L_answer});
}

void TF_trainer::showEvent(QShowEvent* event) {
  SecondaryWindow::showEvent(event);
  runGuarded([this] { nextQuestion(); });
}

void TF_trainer::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
    switch (event->key()) {
      case Qt::Key_Space:
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (B_show->isEnabled()) B_show->click();
        return;
      case Qt::Key_1:
        if (B_forgot->isEnabled()) B_forgot->click();
        return;
      case Qt::Key_2:
        if (B_hard->isEnabled()) B_hard->click();
        return;
      case Qt::Key_3:
        if (B_knew->isEnabled()) B_knew->click();
        return;
      default:
        break;
    }
  }
  SecondaryWindow::keyPressEvent(event);
}

QString TF_trainer::askedLatin() const { return asked_ ? asked_->latin : QString(); }

void TF_trainer::nextQuestion() {
  QList<desk::StarredWord> words;
  withDesk([&](desk::DeskStore& s) { words = s.words(); });
  const QDateTime t = now();
  const std::optional<qsizetype> next = desk::nextWord(words, t);
  asked_.reset();
  L_answer->clear();
  if (next) {
    asked_ = words[*next];
    L_question->setText(CB_direction->currentIndex() == 1 ? asked_->russian : asked_->latin);
  } else if (words.isEmpty()) {
    L_question->setText(QStringLiteral("В «Моих словах» пока нет слов. Отметьте слово в словаре: Ctrl+D."));
  } else {
    QDateTime soonest = words.front().due;
    for (const desk::StarredWord& w : words) soonest = std::min(soonest, w.due);
    L_question->setText(QStringLiteral("На сейчас все слова повторены. Следующее — %1.")
                            .arg(soonest.toString(QStringLiteral("dd.MM.yyyy hh:mm"))));
  }
  B_show->setEnabled(asked_.has_value());
  for (QPushButton* b : {B_forgot, B_hard, B_knew}) b->setEnabled(false);
  showProgress(words);
}

void TF_trainer::showAnswer() {
  if (!asked_) return;
  L_answer->setText(CB_direction->currentIndex() == 1 ? asked_->latin : asked_->russian);
  B_show->setEnabled(false);
  for (QPushButton* b : {B_forgot, B_hard, B_knew}) b->setEnabled(true);
}

void TF_trainer::grade(desk::Grade g) {
  if (!asked_ || L_answer->text().isEmpty()) return;
  const QDateTime t = now();
  const desk::Schedule s = desk::scheduleAnswer(asked_->box, g, t);
  withDesk([&](desk::DeskStore& store) { store.recordAnswer(asked_->id, g, s.box, s.due, t); });
  nextQuestion();
}

void TF_trainer::showProgress(const QList<desk::StarredWord>& words) {
  int today = 0;
  withDesk([&](desk::DeskStore& s) { today = s.answersOn(now().date()); });
  int boxes[desk::kTopBox + 1] = {};
  for (const desk::StarredWord& w : words) ++boxes[std::clamp(w.box, 0, desk::kTopBox)];
  QString spread = QStringLiteral("новых %1").arg(boxes[0]);
  for (int b = 1; b <= desk::kTopBox; ++b) spread += QStringLiteral(", %1-я коробка: %2").arg(b).arg(boxes[b]);
  L_progress->setText(QStringLiteral("Сегодня ответов: %1. Ждут повторения: %2 из %3.\nСлов: %4.")
                          .arg(today)
                          .arg(desk::dueCount(words, now()))
                          .arg(words.size())
                          .arg(spread));
}
