/*
 * Shows a Latin text read word by word against the reading dictionary and explains the clicked
 * word in a side panel. Opening a file or pasting normalises the text and starts a Job on a worker
 * thread. The job reads the words, maps their byte offsets to document positions, builds a
 * QTextDocument with the unknown words marked, and moves that document to the window's thread.
 * readingFinished then turns the job into the Text on screen. job_ names the one current reading,
 * and progress or results from any other job are dropped. Clicks and Ctrl+arrows select a word
 * through wordAt and selectWord. The user's choice of entry for a folded form lives in
 * Text::choice and drives the panel, the marks and the glossary.
 */
#include "windows/reading_window.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <limits>
#include <unordered_map>

#include "morph/lexeme.h"
#include "morph/quantity.h"
#include "reading/macrons.h"
#include "reading/model.h"
#include "reading/text_bytes.h"
#include "text/cp1251.h"
#include "windows/application.h"
#include "windows/fonts.h"
#include "windows/forms.h"
#include "windows/glossary_window.h"

using namespace quelmo;
using namespace quelmo::windows;

namespace {

// Stands for "no word" in selected_ and wordAt, and for "no entry" in chosenEntry and in choose,
// where it resets the choice.
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
// A larger file is no text to read word by word (a whole book is a few megabytes).
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;
// The same pixel size serves the document built on the worker and the edit's own font, so both lay
// out alike.
constexpr int kTextPixels = 17;

// The lexicon's Latin strings are in Windows-1251, unlike its Russian strings and the reading's
// marked forms, which are read as UTF-8.
QString latinText(const std::string& latin) { return text::fromCp1251(latin); }

// Line ends as the text view keeps them (one character each), and control
// characters other than tab and line end as blanks: each byte offset of the
// words then maps onto one position of the document.
std::string normalised(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    // Both CR LF and a lone CR become one LF, so "a\r\nb" turns into "a\nb". Bytes from 0x20 up,
    // which include every byte of a multibyte UTF-8 character, pass through unchanged.
    if (c == '\r') {
      out += '\n';
      if (i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
    } else if (c < 0x20 && c != '\t' && c != '\n') {
      out += ' ';
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

const QString kInvitation = QStringLiteral(
    "Вставьте сюда латинский текст (Ctrl+V) или откройте файл (Ctrl+O).\n\n"
    "Щелчок по слову покажет его статью и разбор формы, двойной щелчок - все формы слова. "
    "С клавиатуры: Ctrl+Стрелка вправо и Ctrl+Стрелка влево - следующее и предыдущее слово, "
    "Ctrl+Enter - формы слова.");

// The format of a word the dictionary does not know: a wavy underline and a tooltip saying so.
QTextCharFormat unknownFormat() {
  QTextCharFormat f;
  f.setForeground(QColor(0xb0, 0x10, 0x10));
  f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
  f.setUnderlineColor(QColor(0xd0, 0x20, 0x20));
  f.setToolTip(QStringLiteral("Этого слова нет в словаре"));
  return f;
}

// The format of every occurrence of a form whose entry the user chose. markChoice sets it and
// clears it.
QTextCharFormat choiceFormat() {
  QTextCharFormat f;
  f.setUnderlineStyle(QTextCharFormat::DashUnderline);
  f.setUnderlineColor(QColor(0x20, 0x60, 0xc0));
  f.setToolTip(QStringLiteral("Статья выбрана вами"));
  return f;
}

}  // namespace

// The text on screen with what was read of it.
struct TF_reading::Text {
  // The lexicon is shared, so the readings, the window's reader and the glossary all refer to the
  // same dictionary.
  std::shared_ptr<const reading::Lexicon> lexicon;   // the readings refer to it
  std::unique_ptr<reading::Reader> reader;
  std::vector<reading::Word> words;
  // These run parallel to words, giving each word's start and end as UTF-16 positions in the
  // document, in text order.
  std::vector<int> begin, end;                        // positions in the document
  // The key is the folded form, so one choice covers every occurrence that folds to it.
  std::unordered_map<std::string, std::size_t> choice;  // folded form -> entry chosen by the user
  QString source;                                     // the file, or empty
  QTextDocument* document = nullptr;                  // owned by the window
};

// A reading on the worker thread. The worker fills the words, their positions
// and the document, then hands the document to the window's thread.
struct TF_reading::Job {
  // stopReading sets this flag. It is passed to the reader and checked again after readText
  // returns.
  std::atomic<bool> cancel{false};
  std::string utf8;
  QString source;
  std::shared_ptr<const reading::Lexicon> lexicon;
  // The thread the finished document must be moved to, because the window uses it there.
  QThread* owner = nullptr;                           // the window's thread
  std::vector<reading::Word> words;
  std::vector<int> begin, end;
  QTextDocument* document = nullptr;
  QString error;

  void run(TF_reading* window);
};

void TF_reading::Job::run(TF_reading* window) {
  try {
    const reading::Reader reader(*lexicon, reading::Model::builtin());
    int lastPermille = -1;
    words = reader.readText(
        utf8,
        [&](std::size_t done, std::size_t total) {
          // Progress is counted in permille, and a total of 0 counts as complete. Example: 250 of
          // 1000 words gives 250. A queued call goes out only when the permille changes, so the
          // window gets one call per change rather than one per word.
          const int permille = total ? static_cast<int>(done * 1000 / total) : 1000;
          if (permille == lastPermille) return;
          lastPermille = permille;
          QMetaObject::invokeMethod(
              window, [window, job = this, done, total] {
                // This check runs on the window's thread. A job that is no longer job_ has been
                // stopped or replaced, and its late progress is ignored.
                if (window->job_.get() == job) window->readingProgress(done, total);
              },
              Qt::QueuedConnection);
        },
        &cancel);
    // A cancelled job leaves no document and no error.
    if (cancel) return;

    // Byte offsets -> positions of UTF-16 units (a character outside the
    // basic plane takes two).
    begin.resize(words.size());
    end.resize(words.size());
    std::size_t byte = 0;
    int position = 0;
    // Counts UTF-16 units. Every byte that is not a continuation byte (10xxxxxx) starts a
    // character, and a lead byte of 0xF0 or more starts a four-byte sequence that needs two units.
    // Example: "ā" is the two bytes C4 81 and takes one position. byte and position carry over
    // from word to word, so the pass is linear, which requires the words to come in text order.
    auto advanceTo = [&](std::size_t target) {
      for (; byte < target; ++byte) {
        const unsigned char c = static_cast<unsigned char>(utf8[byte]);
        if ((c & 0xC0) != 0x80) position += c >= 0xF0 ? 2 : 1;
      }
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
      advanceTo(words[i].begin);
      begin[i] = position;
      advanceTo(words[i].end);
      end[i] = position;
    }

    auto doc = std::make_unique<QTextDocument>();
    doc->setUndoRedoEnabled(false);
    doc->setDefaultFont(serifFont(kTextPixels));
    // The document gets the already normalised text, so every line end is one character, as the
    // position count assumes.
    doc->setPlainText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    QTextCursor cursor(doc.get());
    const QTextCharFormat unknown = unknownFormat();
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (words[i].known()) continue;
      cursor.setPosition(begin[i]);
      cursor.setPosition(end[i], QTextCursor::KeepAnchor);
      cursor.setCharFormat(unknown);
    }
    // The cursor is released before the hand-over so that nothing on the worker still refers to
    // the document once it belongs to the other thread.
    cursor = QTextCursor();
    // Qt moves an object only from its current thread, and that is this worker. After the move the
    // window's thread owns the document.
    doc->moveToThread(owner);
    // The job now owns the document. readingFinished gives it to Text, or deletes it for a stopped
    // reading.
    document = doc.release();
  } catch (const std::exception& e) {
    // No document is made in this case. readingFinished raises this text as a WindowError on the
    // window's thread.
    error = exceptionMessage(e);
  }
}

// ------------------------------------------------------------- creation

TF_reading::TF_reading(QWidget* parent)
    : SecondaryWindow(parent, Qt::Window, Placement::CentredFirstTime), selected_(kNone) {
  setObjectName(QStringLiteral("F_reading"));
  setWindowTitle(QStringLiteral("Чтение"));
  setFont(sansFont(11));
  resize(1000, 680);

  B_open = new QPushButton(QStringLiteral("Открыть файл..."), this);
  B_open->setObjectName(QStringLiteral("B_open"));
  B_open->setToolTip(QStringLiteral("Текстовый файл в кодировке UTF-8 или Windows-1251 (Ctrl+O)"));
  B_paste = new QPushButton(QStringLiteral("Вставить текст"), this);
  B_paste->setObjectName(QStringLiteral("B_paste"));
  B_paste->setToolTip(QStringLiteral("Текст из буфера обмена (Ctrl+V)"));
  B_glossary = new QPushButton(QStringLiteral("Словарик..."), this);
  B_glossary->setObjectName(QStringLiteral("B_glossary"));
  B_glossary->setToolTip(QStringLiteral("Слова текста с переводом: список и файл для карточек"));
  // The glossary button stays off until a text with at least one known word has been read.
  B_glossary->setEnabled(false);
  L_source = new QLabel(this);
  L_source->setObjectName(QStringLiteral("L_source"));

  T_text = new QTextEdit(this);
  T_text->setObjectName(QStringLiteral("T_text"));
  T_text->setReadOnly(true);
  T_text->setUndoRedoEnabled(false);
  T_text->setFont(serifFont(kTextPixels));
  T_text->setPlaceholderText(kInvitation);
  // A long text is laid out a piece at a time: with the scroll bar always
  // there, the width the first pieces were laid out for stays right.
  T_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  T_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Mouse tracking sends MouseMove events with no button pressed, which the filter needs to switch
  // the pointer shape over words.
  T_text->viewport()->setMouseTracking(true);
  T_text->viewport()->installEventFilter(this);

  // The panel beside the text: the word that was clicked.
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("P_word"));
  L_word = new QLabel(panel);
  L_word->setObjectName(QStringLiteral("L_word"));
  L_word->setFont(designFont("Times New Roman", 20, true));
  L_entry = new QLabel(panel);
  // The main window's Ctrl+D finds L_entry, L_russian and B_forms by these object names to star
  // the current word, so these names must stay as they are.
  L_entry->setObjectName(QStringLiteral("L_entry"));
  L_entry->setFont(designFont("Times New Roman", 16, true));
  L_quantities = new QLabel(panel);
  L_quantities->setObjectName(QStringLiteral("L_quantities"));
  L_quantities->setFont(serifFont(14));
  L_russian = new QLabel(panel);
  L_russian->setObjectName(QStringLiteral("L_russian"));
  L_russian->setFont(serifFont(16));
  L_analysis = new QLabel(panel);
  L_analysis->setObjectName(QStringLiteral("L_analysis"));
  L_analysis->setFont(sansFont(12));
  L_others = new QLabel(QStringLiteral("Другие статьи (щелчок выбирает статью):"), panel);
  L_others->setObjectName(QStringLiteral("L_others"));
  LB_others = new QListWidget(panel);
  LB_others->setObjectName(QStringLiteral("LB_others"));
  LB_others->setFont(serifFont(14));
  LB_others->setWordWrap(true);
  LB_others->setTextElideMode(Qt::ElideNone);
  LB_others->setSpacing(2);
  L_choice = new QLabel(panel);
  L_choice->setObjectName(QStringLiteral("L_choice"));
  L_choice->setFont(sansFont(11));
  // Plain-text labels: dictionary text is never read as rich text.
  for (QLabel* l : {L_word, L_entry, L_quantities, L_russian, L_analysis, L_choice}) {
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setTextFormat(Qt::PlainText);
  }
  B_reset = new QPushButton(QStringLiteral("Вернуть выбор программы"), panel);
  B_reset->setObjectName(QStringLiteral("B_reset"));
  B_forms = new QPushButton(QStringLiteral("Формы слова"), panel);
  B_forms->setObjectName(QStringLiteral("B_forms"));
  B_search = new QPushButton(QStringLiteral("Искать в словаре"), panel);
  B_search->setObjectName(QStringLiteral("B_search"));
  B_search->setToolTip(QStringLiteral("Слово в строку поиска главного окна"));
  auto* wordButtons = new QHBoxLayout;
  wordButtons->addWidget(B_forms);
  wordButtons->addWidget(B_search);
  wordButtons->addStretch(1);
  auto* side = new QVBoxLayout(panel);
  side->setContentsMargins(8, 0, 0, 0);
  side->addWidget(L_word);
  side->addWidget(L_entry);
  side->addWidget(L_quantities);
  side->addWidget(L_russian);
  side->addWidget(L_analysis);
  side->addSpacing(6);
  side->addLayout(wordButtons);
  side->addSpacing(6);
  side->addWidget(L_others);
  side->addWidget(LB_others, 1);
  side->addWidget(L_choice);
  side->addWidget(B_reset, 0, Qt::AlignLeft);
  side->addStretch(0);

  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->addWidget(T_text);
  splitter->addWidget(panel);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);
  splitter->setSizes({600, 380});
  splitter->setChildrenCollapsible(false);

  L_status = new QLabel(this);
  L_status->setObjectName(QStringLiteral("L_status"));
  PB_progress = new QProgressBar(this);
  PB_progress->setObjectName(QStringLiteral("PB_progress"));
  PB_progress->setFixedWidth(260);
  PB_progress->hide();
  B_close = new QPushButton(QStringLiteral("Закрыть"), this);
  B_close->setObjectName(QStringLiteral("B_close"));
  for (QPushButton* b : {B_open, B_paste, B_glossary, B_reset, B_forms, B_search, B_close})
    b->setAutoDefault(false);

  auto* top = new QHBoxLayout;
  top->addWidget(B_open);
  top->addWidget(B_paste);
  top->addWidget(B_glossary);
  top->addSpacing(12);
  top->addWidget(L_source, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(L_status, 1);
  bottom->addWidget(PB_progress);
  bottom->addWidget(B_close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(splitter, 1);
  layout->addLayout(bottom);

  connect(B_open, &QPushButton::clicked, this, guardSlot(this, &TF_reading::B_openClick));
  connect(B_paste, &QPushButton::clicked, this, guardSlot(this, &TF_reading::B_pasteClick));
  connect(B_glossary, &QPushButton::clicked, this, guardSlot(this, &TF_reading::B_glossaryClick));
  connect(B_forms, &QPushButton::clicked, this, guardSlot(this, &TF_reading::B_formsClick));
  connect(B_search, &QPushButton::clicked, this, guardSlot(this, &TF_reading::B_searchClick));
  connect(B_reset, &QPushButton::clicked, this, guardSlot(this, &TF_reading::B_resetClick));
  connect(LB_others, &QListWidget::itemClicked, this, guardSlot(this, &TF_reading::LB_othersClick));
  // A mouse click and keyboard activation choose an entry in the same way.
  connect(LB_others, &QListWidget::itemActivated, this, guardSlot(this, &TF_reading::LB_othersClick));
  // Closing only hides the window; hideEvent stops any reading still running.
  connect(B_close, &QPushButton::clicked, this, &QWidget::hide);
  auto* open = new QShortcut(QKeySequence::Open, this);
  connect(open, &QShortcut::activated, this, guardSlot(this, &TF_reading::B_openClick));
  auto* paste = new QShortcut(QKeySequence::Paste, this);
  connect(paste, &QShortcut::activated, this, guardSlot(this, &TF_reading::B_pasteClick));
  // Word by word from the keyboard: the next or the previous word, its forms.
  auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right), this);
  connect(next, &QShortcut::activated, this, [this] { runGuarded([this] { stepWord(1); }); });
  auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Left), this);
  connect(previous, &QShortcut::activated, this, [this] { runGuarded([this] { stepWord(-1); }); });
  auto* forms = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
  connect(forms, &QShortcut::activated, this, guardSlot(this, &TF_reading::B_formsClick));

  // No text is open yet, so the panel stays empty, without the click hint.
  clearWordPanel();
  L_status->setText(QStringLiteral("Текста нет."));
}

TF_reading::~TF_reading() {
  // The worker is stopped and waited for before anything it refers to goes away. The document is
  // taken off the edit before it is deleted so the edit holds no pointer to a deleted document.
  stopReading();
  if (text_ && T_text->document() == text_->document) T_text->setDocument(nullptr);
  if (text_) delete text_->document;
}

// ------------------------------------------------------------- opening a text

void TF_reading::B_openClick() {
  QString path;
  // A test can supply the file name here instead of the dialog.
  if (chooseOpenFile) {
    path = chooseOpenFile();
  } else {
    path = QFileDialog::getOpenFileName(this, QStringLiteral("Открыть текст"), QString(),
                                        QStringLiteral("Тексты (*.txt);;Все файлы (*)"), nullptr,
                                        QFileDialog::DontUseNativeDialog);
  }
  if (path.isEmpty()) return;
  openFile(path);
}

void TF_reading::B_pasteClick() {
  const QString text = QGuiApplication::clipboard()->text();
  // A blank clipboard only changes the status text; the text on screen stays.
  if (text.trimmed().isEmpty()) {
    L_status->setText(QStringLiteral("В буфере обмена нет текста: скопируйте текст и нажмите "
                                     "\"Вставить текст\" еще раз."));
    return;
  }
  openText(text, QString());
}

void TF_reading::openFile(const QString& path) {
  const QString shown = QDir::toNativeSeparators(path);
  QFile file(path);
  // Existence is checked first so that a missing file gets its own message rather than an open
  // error.
  if (!QFileInfo::exists(path)) throw WindowError(QStringLiteral("Файл «%1» не найден").arg(shown));
  if (!file.open(QIODevice::ReadOnly))
    throw WindowError(QStringLiteral("Не удалось открыть файл «%1»: %2").arg(shown, file.errorString()));
  // The size is checked after opening and before reading, so nothing beyond the 64 MB limit is
  // loaded.
  if (file.size() > kMaxFileSize)
    throw WindowError(QStringLiteral("Файл «%1» слишком велик для чтения: больше 64 МБ").arg(shown));
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    throw WindowError(QStringLiteral("Не удалось прочитать файл «%1»: %2").arg(shown, file.errorString()));
  // decodeText returns nothing for bytes it does not take as text; the message then names null
  // bytes and control characters.
  std::optional<std::string> utf8 = reading::decodeText(std::string_view(bytes.constData(), bytes.size()));
  if (!utf8) {
    throw WindowError(QStringLiteral("В файле «%1» не текст: в нем есть нулевые байты или "
                                     "управляющие символы. Откройте текстовый файл в кодировке "
                                     "UTF-8 или Windows-1251")
                          .arg(shown));
  }
  startReading(normalised(*utf8), path);
}

void TF_reading::openText(const QString& text, const QString& source) {
  // Pasted text has no source, and L_source then names the clipboard.
  const QByteArray utf8 = text.toUtf8();
  startReading(normalised(std::string_view(utf8.constData(), utf8.size())), source);
}

void TF_reading::startReading(std::string utf8, const QString& source) {
  // The owner must supply lexiconSource; without it no text can be read.
  if (!lexiconSource) throw WindowError(QStringLiteral("Словарь для чтения не подключен"));
  // The dictionary first: a table that cannot be read leaves the text on
  // screen as it was.
  std::shared_ptr<const reading::Lexicon> lexicon = lexiconSource();
  // Any running reading stops before the old text is discarded, so two workers never run at once.
  stopReading();

  // The old text goes at once; the new one appears when it has been read.
  clearWordPanel();
  // The document is taken off the edit before it is deleted.
  T_text->setDocument(nullptr);
  if (text_) delete text_->document;
  text_.reset();
  // The glossary belongs to the old text, so it is hidden together with it.
  if (glossary_) glossary_->hide();
  B_glossary->setEnabled(false);

  auto job = std::make_shared<Job>();
  job->utf8 = std::move(utf8);
  job->source = source;
  job->lexicon = std::move(lexicon);
  job->owner = thread();
  // From here on only this job's progress and result reach the screen.
  job_ = job;
  L_source->setText(source.isEmpty() ? QStringLiteral("Текст из буфера обмена")
                                     : QStringLiteral("Файл: %1").arg(QDir::toNativeSeparators(source)));
  L_status->setText(QStringLiteral("Чтение текста..."));
  T_text->setPlaceholderText(QStringLiteral("Текст читается..."));
  // A range of 0 to 0 makes the bar a busy indicator until the first progress call sets a 0 to
  // 1000 range.
  PB_progress->setRange(0, 0);
  PB_progress->show();
  // The lambda holds the job by shared pointer, so the job outlives job_ being reset or replaced
  // while the thread still runs.
  thread_ = QThread::create([this, job] { job->run(this); });
  // finished is emitted on the worker thread. With this window as the context object, the handler
  // runs queued on the window's thread.
  connect(thread_, &QThread::finished, this, [this, job] { runGuarded([&] { readingFinished(job); }); });
  thread_->start(QThread::LowPriority);
}

// Expects thread_ to be set. The QThread is deleted only after wait returns, and resetting job_
// makes any progress still queued from the job count as stale.
void TF_reading::releaseThread() {
  thread_->wait();
  delete thread_;
  thread_ = nullptr;
  job_.reset();
  PB_progress->hide();
  T_text->setPlaceholderText(kInvitation);
}

void TF_reading::stopReading() {
  if (!thread_) return;
  if (job_) job_->cancel = true;
  releaseThread();
}

void TF_reading::readingProgress(std::size_t done, std::size_t total) {
  PB_progress->setRange(0, 1000);
  // The same permille the worker computed, for example 1000 words at 250 done gives 250.
  PB_progress->setValue(total ? static_cast<int>(done * 1000 / total) : 1000);
  L_status->setText(QStringLiteral("Чтение текста: %1 из %2 слов").arg(done).arg(total));
}

void TF_reading::readingFinished(const std::shared_ptr<Job>& job) {
  if (job != job_) {
    // A reading that was stopped: nobody shows its document.
    delete job->document;
    return;
  }
  releaseThread();
  // A null document means the job was cancelled or failed; only a failure carries an error text to
  // raise.
  if (!job->document) {
    L_status->setText(QStringLiteral("Текст не прочитан."));
    if (!job->error.isEmpty()) throw WindowError(job->error);
    return;
  }

  text_ = std::make_unique<Text>();
  text_->lexicon = job->lexicon;
  // The worker's reader was local to run. This reader builds the analysis lines on the window's
  // thread from the same lexicon.
  text_->reader = std::make_unique<reading::Reader>(*text_->lexicon, reading::Model::builtin());
  text_->words = std::move(job->words);
  text_->begin = std::move(job->begin);
  text_->end = std::move(job->end);
  text_->source = job->source;
  text_->document = job->document;
  T_text->setDocument(text_->document);
  T_text->moveCursor(QTextCursor::Start);

  std::size_t known = 0;
  for (const reading::Word& w : text_->words) known += w.known() ? 1 : 0;
  L_status->setText(QStringLiteral("Слов: %1, известных: %2, неизвестных: %3")
                        .arg(text_->words.size())
                        .arg(known)
                        .arg(text_->words.size() - known));
  // The glossary lists only known words, so it is enabled only when there is at least one.
  B_glossary->setEnabled(known > 0);
  // Now that text_ exists, clearing the panel also shows the hint to click a word.
  clearWordPanel();
  emit textRead();
}

void TF_reading::hideEvent(QHideEvent* event) {
  // Only hides the program makes, such as Close or hide(), stop the reading. Spontaneous hides
  // from the window system, such as minimising, leave it running.
  if (!event->spontaneous()) {
    // Closing the window stops a reading that is still going on.
    if (thread_) {
      stopReading();
      L_status->setText(QStringLiteral("Чтение текста прервано."));
    }
    if (glossary_) glossary_->hide();
  }
  SecondaryWindow::hideEvent(event);
}

// ------------------------------------------------------------- the words

bool TF_reading::isReading() const { return thread_ != nullptr; }

std::size_t TF_reading::wordCount() const { return text_ ? text_->words.size() : 0; }

// Expects an open text; at throws for an index beyond the words.
const reading::Word& TF_reading::word(std::size_t index) const { return text_->words.at(index); }

// The user's choice for the folded form counts only if this word's candidates include that entry;
// otherwise the first candidate is used. Example: "est" chosen as entry 42 at one place; another
// "est" without 42 among its candidates keeps its own first entry. An unknown word gives kNone.
std::size_t TF_reading::chosenEntry(std::size_t index) const {
  const reading::Word& w = text_->words.at(index);
  if (!w.known()) return kNone;
  auto it = text_->choice.find(morph::fold(w.text));
  if (it != text_->choice.end()) {
    for (const reading::Candidate& c : w.candidates) {
      if (c.entry == it->second) return c.entry;
    }
  }
  return w.candidates.front().entry;
}

QRect TF_reading::wordRect(std::size_t index) const {
  if (!text_ || index >= text_->words.size()) return {};
  QTextCursor c(text_->document);
  c.setPosition(text_->begin[index]);
  const QRect first = T_text->cursorRect(c);
  c.setPosition(text_->end[index]);
  const QRect last = T_text->cursorRect(c);
  // The rectangle runs from the word's first cursor position to just before its last, keeps the
  // first line's height, and is at least one pixel wide.
  return QRect(first.topLeft(), QPoint(std::max(first.left() + 1, last.left() - 1), first.bottom()));
}

std::size_t TF_reading::wordAt(const QPoint& viewportPos) const {
  if (!text_ || text_->words.empty()) return kNone;
  // Viewport coordinates plus the scroll offsets give document coordinates.
  const QPoint docPos = viewportPos + QPoint(T_text->horizontalScrollBar()->value(),
                                             T_text->verticalScrollBar()->value());
  // ExactHit returns -1 when the point is not over any text.
  const int position = text_->document->documentLayout()->hitTest(docPos, Qt::ExactHit);
  if (position < 0) return kNone;
  // The last word that begins at or before the position.
  auto it = std::upper_bound(text_->begin.begin(), text_->begin.end(), position);
  if (it == text_->begin.begin()) return kNone;
  const std::size_t i = static_cast<std::size_t>(it - text_->begin.begin()) - 1;
  return position <= text_->end[i] ? i : kNone;
}

bool TF_reading::eventFilter(QObject* watched, QEvent* event) {
  if (watched == T_text->viewport()) {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        // The press position is kept so that the release can tell a click from a drag.
        if (e->button() == Qt::LeftButton) pressPos_ = e->position().toPoint();
        break;
      }
      case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint pos = e->position().toPoint();
        // A click, not the end of a selection dragged over the text.
        if (e->button() == Qt::LeftButton &&
            (pos - pressPos_).manhattanLength() < QApplication::startDragDistance()) {
          const std::size_t i = wordAt(pos);
          if (i != kNone) runGuarded([&] { selectWord(i); });
        }
        break;
      }
      case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        const std::size_t i = wordAt(e->position().toPoint());
        if (e->button() == Qt::LeftButton && i != kNone) {
          runGuarded([&] { openWordForms(i); });
          // The event is consumed, so the edit never sees the double click and does not select the
          // word's text.
          return true;
        }
        break;
      }
      case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        const bool overWord = wordAt(e->position().toPoint()) != kNone;
        T_text->viewport()->setCursor(overWord ? Qt::PointingHandCursor : Qt::IBeamCursor);
        break;
      }
      default:
        break;
    }
  }
  return SecondaryWindow::eventFilter(watched, event);
}

void TF_reading::selectWord(std::size_t index) {
  if (!text_ || index >= text_->words.size()) return;
  selected_ = index;
  markCurrentWord();
  showWordPanel();
}

void TF_reading::stepWord(int step) {
  if (!text_ || text_->words.empty()) return;
  const std::size_t last = text_->words.size() - 1;
  std::size_t i = 0;
  // With no word selected (kNone is beyond last) either direction starts at word 0. At either end
  // the selection stays put: with 3 words and word 2 selected, +1 gives min(2, 3) = 2.
  if (selected_ <= last) {
    i = step > 0 ? std::min(last, selected_ + 1) : (selected_ > 0 ? selected_ - 1 : 0);
  }
  selectWord(i);
  // The word comes into view.
  QTextCursor c(text_->document);
  c.setPosition(text_->begin[i]);
  // Putting the edit's cursor at the word's start and then calling ensureCursorVisible scrolls the
  // word into view.
  T_text->setTextCursor(c);
  T_text->ensureCursorVisible();
}

void TF_reading::markCurrentWord() {
  QList<QTextEdit::ExtraSelection> marks;
  if (text_ && selected_ < text_->words.size()) {
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(text_->document);
    mark.cursor.setPosition(text_->begin[selected_]);
    mark.cursor.setPosition(text_->end[selected_], QTextCursor::KeepAnchor);
    // The highlight is an extra selection, so it leaves the document's own formats for unknown and
    // chosen words untouched.
    mark.format.setBackground(QColor(0xff, 0xe4, 0x8a));
    marks << mark;
  }
  T_text->setExtraSelections(marks);
}

void TF_reading::clearWordPanel() {
  selected_ = kNone;
  otherEntries_.clear();
  L_word->setText(QString());
  L_entry->setText(QString());
  L_quantities->setText(QString());
  L_entry->setStyleSheet(QString());
  // The click hint appears only when a text with words is open.
  L_russian->setText(text_ && !text_->words.empty()
                         ? QStringLiteral("Щелкните по слову в тексте: здесь появится его статья.")
                         : QString());
  L_analysis->setText(QString());
  LB_others->clear();
  L_others->hide();
  LB_others->hide();
  L_choice->setText(QString());
  L_choice->hide();
  B_reset->hide();
  B_forms->hide();
  B_search->hide();
  T_text->setExtraSelections({});
}

void TF_reading::showWordPanel() {
  const reading::Word& w = text_->words.at(selected_);
  L_word->setText(QString::fromStdString(w.text));
  LB_others->clear();
  otherEntries_.clear();
  B_forms->setVisible(true);
  // The search button shows only when the owner has wired searchInDictionary.
  B_search->setVisible(bool(searchInDictionary));
  if (!w.known()) {
    L_entry->setText(QStringLiteral("Этого слова нет в словаре"));
    L_entry->setStyleSheet(QStringLiteral("color: #b01010;"));
    L_quantities->setText(QString());
    L_russian->setText(searchInDictionary ? QStringLiteral("Можно поискать его в главном окне: "
                                                           "кнопка \"Искать в словаре\".")
                                          : QString());
    L_analysis->setText(QString());
    // A disabled forms button also keeps the main window's Ctrl+D from starring an unknown word.
    B_forms->setEnabled(false);
    L_others->hide();
    LB_others->hide();
    L_choice->hide();
    B_reset->hide();
    return;
  }
  const reading::Lexicon& lexicon = *text_->lexicon;
  const std::size_t chosen = chosenEntry(selected_);
  // shown is the candidate whose entry is the chosen one; the loop does not break, so the last
  // such candidate wins.
  const reading::Candidate* shown = &w.candidates.front();
  for (const reading::Candidate& c : w.candidates) {
    if (c.entry == chosen) shown = &c;
  }
  L_entry->setStyleSheet(QString());
  L_entry->setText(latinText(lexicon.latin(chosen)));
  {
    // The entry with its long vowels, and the word as read here with them
    // and its stressed vowel ("amī́cum", "virúmque").
    reading::Word asChosen = w;
    // A copy holding only the shown candidate makes markedForm mark the word as read under the
    // chosen entry.
    asChosen.candidates = {*shown};
    const std::string form = reading::markedForm(lexicon, asChosen);
    QString q = QString::fromUtf8(reading::markedLine(lexicon, chosen));
    if (!form.empty())
      q += QStringLiteral("\n") + QString::fromUtf8(morph::stressed(form, w.enclitic.size()));
    L_quantities->setText(q);
  }
  L_russian->setText(QString::fromUtf8(lexicon.russian(chosen)));
  L_analysis->setText(QString::fromUtf8(text_->reader->analysisLine(w, *shown)));
  B_forms->setEnabled(true);

  // otherEntries_ runs parallel to the rows of LB_others, which LB_othersClick relies on to map a
  // row to an entry.
  for (const reading::Candidate& c : w.candidates) {
    if (c.entry == chosen) continue;
    auto* item = new QListWidgetItem(latinText(lexicon.latin(c.entry)) + QStringLiteral(" — ") +
                                     QString::fromUtf8(lexicon.russian(c.entry)));
    item->setToolTip(QString::fromUtf8(text_->reader->analysisLine(w, c)));
    LB_others->addItem(item);
    otherEntries_.push_back(c.entry);
  }
  const bool others = !otherEntries_.empty();
  L_others->setVisible(others);
  LB_others->setVisible(others);

  const QString form = QString::fromStdString(w.text);
  // The choice is looked up by folded form, so it reads as the user's even where it came from
  // another occurrence.
  const bool own = text_->choice.count(morph::fold(w.text)) > 0;
  if (own) {
    L_choice->setText(QStringLiteral("Статья выбрана вами. Выбор действует везде в этом тексте, "
                                     "где стоит форма «%1», пока текст открыт.")
                          .arg(form));
  } else if (others) {
    L_choice->setText(QStringLiteral("Выбранная здесь статья будет стоять везде в этом тексте, "
                                     "где стоит форма «%1».")
                          .arg(form));
  }
  L_choice->setVisible(own || others);
  B_reset->setVisible(own);
}

void TF_reading::LB_othersClick() {
  const int row = LB_others->currentRow();
  // Ignores clicks when no word is selected or when the row has no entry.
  if (!text_ || selected_ >= text_->words.size() || row < 0 || row >= static_cast<int>(otherEntries_.size()))
    return;
  choose(selected_, otherEntries_[static_cast<std::size_t>(row)]);
}

void TF_reading::B_resetClick() {
  if (!text_ || selected_ >= text_->words.size()) return;
  // kNone removes the choice, so the program's first candidate applies again.
  choose(selected_, kNone);
}

// The choice is stored under the folded form, so every occurrence follows it. The marks, the panel
// and any open glossary are then refreshed in that order.
void TF_reading::choose(std::size_t index, std::size_t entry) {
  const std::string form = morph::fold(text_->words.at(index).text);
  if (entry == kNone) {
    text_->choice.erase(form);
  } else {
    text_->choice[form] = entry;
  }
  markChoice(index);
  showWordPanel();
  updateGlossary();
}

void TF_reading::markChoice(std::size_t index) {
  const std::string form = morph::fold(text_->words.at(index).text);
  const bool own = text_->choice.count(form) > 0;
  const QTextCharFormat format = own ? choiceFormat() : QTextCharFormat();
  QTextCursor cursor(text_->document);
  for (std::size_t i = 0; i < text_->words.size(); ++i) {
    // The byte length is compared first, and only words of equal length are folded and compared.
    if (text_->words[i].text.size() != text_->words[index].text.size() ||
        morph::fold(text_->words[i].text) != form)
      continue;
    cursor.setPosition(text_->begin[i]);
    cursor.setPosition(text_->end[i], QTextCursor::KeepAnchor);
    // With no choice left, an empty format is set, which removes the dashed underline.
    cursor.setCharFormat(format);
  }
}

// ------------------------------------------------------------- other windows

void TF_reading::openWordForms(std::size_t index) {
  if (!text_ || index >= text_->words.size()) return;
  // The word is selected first, so the panel shows the word whose forms open.
  if (selected_ != index) selectWord(index);
  const std::size_t entry = chosenEntry(index);
  // An unknown word has no entry, so no forms window opens.
  if (entry == kNone) return;
  const std::string& latin = text_->lexicon->latin(entry);
  // The owner's showForms, when set, replaces this window's own forms window.
  if (showForms) {
    showForms(text_->lexicon->analyser(), latin);
    return;
  }
  // The forms window is made once, as this window's child, and reused.
  if (!forms_) forms_ = new TF_forms(this);
  forms_->showEntry(text_->lexicon->analyser(), latin);
}

void TF_reading::B_formsClick() {
  // With no word selected, selected_ is kNone and openWordForms returns at its range check.
  if (text_) openWordForms(selected_);
}

void TF_reading::B_searchClick() {
  if (!text_ || selected_ >= text_->words.size() || !searchInDictionary) return;
  searchInDictionary(QString::fromStdString(text_->words[selected_].text));
}

TF_glossary* TF_reading::glossary() const { return glossary_.data(); }

void TF_reading::B_glossaryClick() {
  if (!text_) return;
  if (!glossary_) glossary_ = new TF_glossary(this);
  // Shown first, because updateGlossary fills only a visible glossary.
  glossary_->show();
  updateGlossary();
  glossary_->raise();
  glossary_->activateWindow();
}

void TF_reading::updateGlossary() {
  if (!glossary_ || !glossary_->isVisible() || !text_) return;
  std::vector<std::size_t> chosen(text_->words.size());
  // One entry per word, kNone for unknown words, each following the user's choices.
  for (std::size_t i = 0; i < chosen.size(); ++i) chosen[i] = chosenEntry(i);
  glossary_->setWords(std::move(chosen), text_->lexicon, text_->source);
}
