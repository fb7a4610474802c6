#include "windows/edit.h"

#include <QFrame>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/dbf_file.h"
#include "text/cp1251.h"
#include "windows/application.h"
#include "windows/db_navigator.h"
#include "windows/edit_cell_delegate.h"
#include "windows/edit_grid.h"
#include "windows/edit_grid_model.h"
#include "windows/fonts.h"

using quelmo::windows::DbNavigator;

TF_edit* F_edit = nullptr;

namespace {

const QString kDictionary = QStringLiteral("Словарь");
const QString kProverbs = QStringLiteral("Пословицы");

// The window as designed measures 550 x 455 with its frame; these are the
// client sizes inside a sizeable frame of that size.
constexpr int kClientWidth = 542;
constexpr int kClientHeight = 428;
constexpr int kPanelHeight = 35;

}  // namespace

TF_edit::TF_edit(QWidget* parent)
    : SecondaryWindow(parent, Qt::Window, Placement::CentredFirstTime) {
  whyNotWritable = [](const std::string& file) {
    return quelmo::text::fromCp1251(quelmo::data::DbfFile::whyNotWritable(file));
  };
  T_edit.setTableName("ruslatx");
  openTable();

  setObjectName(QStringLiteral("F_edit"));
  setWindowTitle(QStringLiteral("Редактирование дополнительной базы"));
  setFont(quelmo::windows::sansFont(11));
  resize(kClientWidth, kClientHeight);

  DS_edit = new quelmo::windows::EditGridModel(this);
  DS_edit->setObjectName(QStringLiteral("DS_edit"));
  DS_edit->setColumnField(0, QStringLiteral("LAT"));
  DS_edit->setColumnField(1, QStringLiteral("RUS"));
  DS_edit->setDataSet(&T_edit);

  DB_edit = new quelmo::windows::EditGrid(this);
  DB_edit->setObjectName(QStringLiteral("DB_edit"));
  DB_edit->setFont(quelmo::windows::sansFont(11));
  DB_edit->horizontalHeader()->setFont(quelmo::windows::sansFont(11));
  DB_edit->setItemDelegate(new quelmo::windows::EditCellDelegate(DB_edit));
  DB_edit->setModel(DS_edit);
  DB_edit->setSelectionAlwaysVisible(true);
  DB_edit->setColumnWidth(0, 250);
  DB_edit->setColumnWidth(1, 258);
  DB_edit->stretchRightColumn(kClientWidth, 258);
  DB_edit->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  DB_edit->verticalHeader()->setDefaultSectionSize(18);
  DB_edit->verticalHeader()->setFixedWidth(14);  // the narrow indicator column
  DB_edit->verticalHeader()->setFont(quelmo::windows::sansFont(11));

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::NoFrame);
  Panel1->setFixedHeight(kPanelHeight);

  B_base = new QPushButton(QStringLiteral("B_base"), Panel1);
  B_base->setObjectName(QStringLiteral("B_base"));
  QFont bold = B_base->font();
  bold.setBold(true);
  B_base->setFont(bold);
  B_base->setGeometry(8, 8, 97, 25);

  DBNavigator1 = new DbNavigator(Panel1);
  DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
  DBNavigator1->setGeometry(112, 8, 340, 25);
  DBNavigator1->setFlat(true);
  DBNavigator1->setHints({QStringLiteral("Первая запись"), QStringLiteral("Предыдущая запись"),
                          QStringLiteral("Следующая запись"), QStringLiteral("Последняя запись"),
                          QStringLiteral("Добавить запись"), QStringLiteral("Удалить запись"),
                          QStringLiteral("Редактировать запись"), QStringLiteral("Сохранить запись"),
                          QStringLiteral("Отмена редактирования"), QStringLiteral("Обновить данные")});
  DBNavigator1->setDataSet(&T_edit);
  // A button acts on the row as it stands in the grid: what is typed in an
  // open cell editor belongs to the row before the button posts or moves it.
  for (int i = 0; i < DbNavigator::kButtonCount; ++i)
    DBNavigator1->button(static_cast<DbNavigator::Button>(i))->installEventFilter(this);

  B_close = new QPushButton(QStringLiteral("Закрыть"), Panel1);
  B_close->setObjectName(QStringLiteral("B_close"));
  B_close->setGeometry(464, 8, 75, 25);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(DB_edit, 1);
  layout->addWidget(Panel1);

  setTabOrder(DB_edit, B_base);
  setTabOrder(B_base, DBNavigator1);
  setTabOrder(DBNavigator1, B_close);

  connect(B_base, &QPushButton::clicked, this, quelmo::windows::guardSlot(this, &TF_edit::B_baseClick));
  connect(B_close, &QPushButton::clicked, this, quelmo::windows::guardSlot(this, &TF_edit::B_closeClick));
  connect(DB_edit, &quelmo::windows::EditGrid::deleteRequested, this, [this] {
    quelmo::windows::runGuarded([this] { DBNavigator1->btnClick(DbNavigator::Delete); });
  });
}

TF_edit::~TF_edit() {
  // The grid and the navigator outlive this destructor's body (Qt deletes
  // children later), T_edit does not: unbind them first.
  DBNavigator1->setDataSet(nullptr);
  DB_edit->setModel(nullptr);
  DS_edit->setDataSet(nullptr);
}

void TF_edit::reopen(const std::string& tableName) {
  DB_edit->discardEditor();
  T_edit.close();
  T_edit.setTableName(tableName);
  openTable();
  DB_edit->setToolTip(readOnlyReason_.isEmpty() ? QString() : readOnlyText());
  if (!readOnlyReason_.isEmpty()) {
    QMessageBox::information(this, QStringLiteral("Quelmo"), readOnlyText(), QMessageBox::Ok);
  }
}

void TF_edit::openTable() {
  // A table the user may read but not write is shown for reading, instead of
  // making the whole program fail.
  readOnlyReason_ = whyNotWritable(T_edit.tableName() + ".dbf");
  T_edit.setReadOnly(!readOnlyReason_.isEmpty());
  T_edit.open();
}

QString TF_edit::readOnlyText() const {
  return QStringLiteral("Таблица %1.dbf открыта только для чтения: %2. Записи можно просматривать, "
                        "но не изменять.")
      .arg(QString::fromStdString(T_edit.tableName()), readOnlyReason_);
}

void TF_edit::openBase(const std::string& S_base) {
  B_base->setText(S_base == "ruslat" ? kDictionary : kProverbs);
  reopen(S_base + "x");
  show();
  raise();
  activateWindow();
}

void TF_edit::B_baseClick() {
  if (B_base->text() == kDictionary) {
    B_base->setText(kProverbs);
    reopen("proverbx");
  } else {
    B_base->setText(kDictionary);
    reopen("ruslatx");
  }
}

void TF_edit::B_closeClick() { hide(); }

bool TF_edit::eventFilter(QObject* watched, QEvent* event) {
  // A refused cell stops the button: the row is neither posted nor moved
  // with the value the user meant, so the user corrects it or cancels.
  // Cancelling drops what is typed in the cell along with the row's change.
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == DBNavigator1->button(DbNavigator::Cancel)) {
      DB_edit->discardEditor();
    } else if (!DB_edit->commitEditor()) {
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TF_edit::escapePressed() {
  if (T_edit.state() == quelmo::data::DataSet::State::Edit ||
      T_edit.state() == quelmo::data::DataSet::State::Insert) {
    DB_edit->discardEditor();
    T_edit.cancel();
  } else {
    hide();
  }
}
