// Word forms in the main window: a key search for one Latin word that lists
// nothing tries the spelling of the bases, then the entries the word is a
// form of; a double click on a dictionary row opens the forms of its entry.
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "support_main_window.h"
#include "windows/data_grid_model.h"
#include "windows/forms.h"
#include "windows/main.h"
#include "windows/status_bar.h"

using namespace quelmo::test;

namespace {

const Rows kDictionary = {
    {QStringLiteral("pars, partis, f"), QStringLiteral("часть")},
    {QStringLiteral("amo, avi, atum, are"), QStringLiteral("любить")},
    {QStringLiteral("jubeo, jussi, jussum, ere"), QStringLiteral("приказывать")},
    {QStringLiteral("urbs, urbis, f"), QStringLiteral("город")},
    {QStringLiteral("jam"), QStringLiteral("уже")},
    {QStringLiteral("iambus, i, m"), QStringLiteral("ямб")},
    {QStringLiteral("virtus, utis, f"), QStringLiteral("доблесть")},
    {QStringLiteral("vinum, i, n"), QStringLiteral("вино")},
    {QStringLiteral("amicus, i, m"), QStringLiteral("друг")},
    {QStringLiteral("amicus, a, um"), QStringLiteral("дружеский")},
};
// The user's own rows: one in the dictionary's format, one free-form.
const Rows kOwn = {
    {QStringLiteral("Roma, ae, f"), QStringLiteral("Рим")},
    {QStringLiteral("кошка, мяу"), QStringLiteral("кошка")},
};
const Rows kProverbs = {{QStringLiteral("Festina lente"), QStringLiteral("Торопись медленно")}};

QString panelHint() { return F_main->SBar->panel(0)->toolTip(); }

void doubleClickRow(int row) {
  auto* grid = F_main->DBGrid;
  QRect r = grid->visualRect(F_main->DataSource1->index(row, grid->columnAt(0)));
  // As the system delivers a double click: a click, then the second press as a double click.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, r.center());
}

}  // namespace

class TestMainForms : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    fixture_ = std::make_unique<ProgramFixture>(false);
    fixture_->folder().writeBases(kDictionary, kOwn, kProverbs, {});
    QVERIFY(fixture_->start());
  }
  void cleanup() { fixture_.reset(); }

  void fallback_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("noun, plural") << "partes" << "partes → pars. 1 записей найдено."
                                  << QStringList{"pars, partis, f"};
    QTest::newRow("perfect") << "amavit" << "amavit → amo. 1 записей найдено."
                             << QStringList{"amo, avi, atum, are"};
    QTest::newRow("i for j, perfect") << "iussit" << "iussit → jubeo. 1 записей найдено."
                                      << QStringList{"jubeo, jussi, jussum, ere"};
    QTest::newRow("genitive plural") << "urbium" << "urbium → urbs. 1 записей найдено."
                                     << QStringList{"urbs, urbis, f"};
    // The rows of the bases' spelling join those of the word as typed.
    QTest::newRow("spelling of the bases") << "iam" << "iam → jam. 2 записей найдено."
                                           << QStringList{"iambus, i, m", "jam"};
    QTest::newRow("u for v") << "uinum" << "uinum → vinum. 1 записей найдено."
                             << QStringList{"vinum, i, n"};
    QTest::newRow("enclitic") << "virtusque" << "virtusque → virtus. 1 записей найдено."
                              << QStringList{"virtus, utis, f"};
    QTest::newRow("capitals") << "AMAVIT" << "AMAVIT → amo. 1 записей найдено."
                              << QStringList{"amo, avi, atum, are"};
    QTest::newRow("two entries, one headword") << "amicorum" << "amicorum → amicus. 2 записей найдено."
                                               << QStringList{"amicus, a, um", "amicus, i, m"};
    QTest::newRow("the user's own row") << "Romae" << "Romae → Roma. 1 записей найдено."
                                        << QStringList{"Roma, ae, f"};
    QTest::newRow("no form of any entry") << "xyzzy" << "0 записей найдено." << QStringList{};
    QTest::newRow("a mask is no single word") << "amavi?" << "0 записей найдено." << QStringList{};
    QTest::newRow("two words") << "amavit partes" << "0 записей найдено." << QStringList{};
    QTest::newRow("200 letters") << QString(200, 'a') << "0 записей найдено." << QStringList{};
  }
  void fallback() {
    QFETCH(QString, typed);
    QFETCH(QString, status);
    QFETCH(QStringList, rows);
    searchFor(typed);
    QCOMPARE(panel0(), status);
    QCOMPARE(gridColumn(0), rows);
    // The key phrase line keeps what was typed (the export header takes it from there).
    QCOMPARE(F_main->E_str->text(), typed);
  }

  void prefixSearchUnchanged() {
    searchFor("am");
    QCOMPARE(panel0(), QStringLiteral("3 записей найдено."));
    QCOMPARE(gridColumn(0), (QStringList{"amicus, a, um", "amicus, i, m", "amo, avi, atum, are"}));
    QCOMPARE(panelHint(), QString());
  }

  void hintDescribesTheForm() {
    searchFor("amavit");
    QCOMPARE(panelHint(), QStringLiteral("amavit: amo, avi, atum, are — перф. изъяв. действ. 3 л. ед. ч."));
    searchFor("urbium");
    QCOMPARE(panelHint(), QStringLiteral("urbium: urbs, urbis, f — род. п. мн. ч."));
    // The next status carries no hint of the last one.
    searchFor("am");
    QCOMPARE(panelHint(), QString());
  }

  void proverbsAreSearchedAsTyped() {
    F_main->B_proverb->click();
    searchFor("festinat");
    QCOMPARE(panel0(), QStringLiteral("0 записей найдено."));
  }

  void entryAddedByTheUserIsFound() {
    // The index follows the user's table when it changes.
    searchFor("rosas");
    QCOMPARE(panel0(), QStringLiteral("0 записей найдено."));
    fixture_->folder().write("ruslatx.dbf", Rows{{QStringLiteral("rosa, ae, f"), QStringLiteral("роза")}});
    searchFor("rosas");
    QCOMPARE(panel0(), QStringLiteral("rosas → rosa. 1 записей найдено."));
  }

  void doubleClickShowsTheForms() {
    searchFor("amo");
    QCOMPARE(gridColumn(0), QStringList{"amo, avi, atum, are"});
    F_main->E_str->clear();
    doubleClickRow(0);
    // The click still copies the row into the key phrase line.
    QCOMPARE(F_main->E_str->text(), QStringLiteral("amo, avi, atum, are"));
    TF_forms* forms = F_main->formsWindow();
    QVERIFY(forms);
    QVERIFY(forms->isVisible());
    QCOMPARE(forms->windowTitle(), QStringLiteral("Формы слова"));
    // The headword line with its long vowels; the forms with them and with
    // the stressed vowel (an acute after it).
    QCOMPARE(forms->L_entry->text(), QString::fromUtf8("amō, amāvī, amātum, amāre"));
    const QString text = forms->M_forms->toPlainText().normalized(QString::NormalizationForm_C);
    for (const char* form : {"ámō", "amā́vit", "amābántur", "amātū́rus", "amándī"})
      QVERIFY2(text.contains(QString::fromUtf8(form).normalized(QString::NormalizationForm_C)), form);
    QVERIFY(forms->M_forms->font().fixedPitch() || QFontInfo(forms->M_forms->font()).fixedPitch());

    // The same window, refilled for another entry; a word without forms says so.
    searchFor("jam");
    doubleClickRow(0);
    QCOMPARE(F_main->formsWindow(), forms);
    QCOMPARE(forms->L_entry->text(), QStringLiteral("jam"));
    QVERIFY(forms->M_forms->toPlainText().startsWith(QStringLiteral("Форм для этой статьи нет")));
    QTest::keyClick(forms, Qt::Key_Escape);
    QVERIFY(!forms->isVisible());
  }

 private:
  std::unique_ptr<ProgramFixture> fixture_;
};

QUELMO_GUI_TEST_MAIN(TestMainForms)
#include "test_main_forms.moc"
