// Word forms in the main window: a key search for one Latin word lists, beside
// its own rows, the entries the word is a form of and the rows of its spelling
// in the bases, with the likeliest entry as the current row; a double click
// on a dictionary row opens the forms of its entry.
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "support_main_window.h"
#include "text/cp1251.h"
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
    // words whose own rows hide the entry a reader wants
    {QStringLiteral("sequester, estri, m"), QStringLiteral("посредник")},
    {QStringLiteral("sum, fui, -, esse"), QStringLiteral("быть")},
    {QStringLiteral("abdomen, inis, n"), QStringLiteral("живот")},
    {QStringLiteral("in"), QStringLiteral("в, на (с абл.)")},
    {QStringLiteral("in"), QStringLiteral("в, на (с вин. п.)")},
    {QStringLiteral("quaero, quaesivi, quaesitum, ere"), QStringLiteral("искать")},
    {QStringLiteral("qui, quae, quod"), QStringLiteral("который")},
    {QStringLiteral("qui, qua, quod"), QStringLiteral("какой-нибудь")},
    {QStringLiteral("dediticius, i, m"), QStringLiteral("сдавшийся")},
    {QStringLiteral("do, dedi, datum, dare"), QStringLiteral("давать")},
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

  void oneWord_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("current");   // Latin and Russian of the current row
    QTest::newRow("noun, plural") << "partes" << QStringList{"pars, partis, f"} << "pars, partis, f|часть";
    QTest::newRow("perfect") << "amavit" << QStringList{"amo, avi, atum, are"} << "amo, avi, atum, are|любить";
    QTest::newRow("i for j, perfect") << "iussit" << QStringList{"jubeo, jussi, jussum, ere"}
                                      << "jubeo, jussi, jussum, ere|приказывать";
    QTest::newRow("genitive plural") << "urbium" << QStringList{"urbs, urbis, f"} << "urbs, urbis, f|город";
    // The rows of the bases' spelling join those of the word as typed.
    QTest::newRow("spelling of the bases") << "iam" << QStringList{"iambus, i, m", "jam"} << "jam|уже";
    QTest::newRow("u for v") << "uinum" << QStringList{"vinum, i, n"} << "vinum, i, n|вино";
    QTest::newRow("enclitic") << "virtusque" << QStringList{"virtus, utis, f"} << "virtus, utis, f|доблесть";
    QTest::newRow("capitals") << "AMAVIT" << QStringList{"amo, avi, atum, are"} << "amo, avi, atum, are|любить";
    QTest::newRow("two entries, one headword") << "amicorum" << QStringList{"amicus, a, um", "amicus, i, m"}
                                               << "amicus, i, m|друг";
    QTest::newRow("the user's own row") << "Romae" << QStringList{"Roma, ae, f"} << "Roma, ae, f|Рим";
    // The word's own rows stay, and the entry it is a form of joins them and is current.
    QTest::newRow("est") << "est" << QStringList{"sequester, estri, m", "sum, fui, -, esse"}
                         << "sum, fui, -, esse|быть";
    QTest::newRow("in") << "in" << QStringList{"abdomen, inis, n", "in", "in"} << "in|в, на (с абл.)";
    QTest::newRow("quae") << "quae"
                          << QStringList{"quaero, quaesivi, quaesitum, ere", "qui, qua, quod", "qui, quae, quod"}
                          << "qui, quae, quod|который";
    QTest::newRow("dedit") << "dedit" << QStringList{"dediticius, i, m", "do, dedi, datum, dare"}
                           << "do, dedi, datum, dare|давать";
    QTest::newRow("no form of any entry") << "xyzzy" << QStringList{} << "";
    QTest::newRow("a mask is no single word") << "amavi?" << QStringList{} << "";
    QTest::newRow("two words") << "amavit partes" << QStringList{} << "";
    QTest::newRow("200 letters") << QString(200, 'a') << QStringList{} << "";
  }
  void oneWord() {
    QFETCH(QString, typed);
    QFETCH(QStringList, rows);
    QFETCH(QString, current);
    searchFor(typed);
    QCOMPARE(gridColumn(0), rows);
    QCOMPARE(panel0(), QString::number(rows.size()) + QStringLiteral(" записей найдено."));
    if (!current.isEmpty()) {
      QCOMPARE(QString::fromUtf8(quelmo::text::fromCp1251(F_main->Query->fieldText("lat")).toUtf8() + "|" +
                                 quelmo::text::fromCp1251(F_main->Query->fieldText("rus")).toUtf8()),
               current);
      // the grid shows the current row as selected
      QCOMPARE(F_main->DBGrid->currentIndex().row(), F_main->Query->recNo());
    }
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
    QCOMPARE(panelHint(), QStringLiteral("amavit: amo — перф. изъяв. действ. 3 л. ед. ч."));
    searchFor("urbium");
    QCOMPARE(panelHint(), QStringLiteral("urbium: urbs — род. п. мн. ч."));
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
    QCOMPARE(panel0(), QStringLiteral("1 записей найдено."));
    QCOMPARE(gridColumn(0), QStringList{"rosa, ae, f"});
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
