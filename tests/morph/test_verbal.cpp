// Verbs through the public analyser: the forms of the regular conjugations,
// the contracted perfects, deponents, impersonal, perfect-only, defective and
// irregular verbs with their compounds; forms that must not exist; entries
// that are no verbs; and the paradigm tables with their two-word forms.
#include <QtTest>

#include <algorithm>

#include "morph/analyser.h"

using quelmo::morph::Analyser;
using quelmo::morph::Lexeme;
using quelmo::morph::Section;

namespace {

// Converts as UTF-8 text, so the Cyrillic descriptions and section titles from the analyser
// compare equal to the QString literals in the rows.
QString q(const std::string& s) { return QString::fromStdString(s); }

// One dictionary for every case, so that a form shared by two entries is
// looked up among all of them, as in the program.
const char* const kEntries[] = {
    "laudo, avi, atum, are",
    "amo, avi, atum, are",
    "do, dedi, datum, dare",
    "moneo, ui, itum, ere",
    "deleo, evi, etum, ere",
    "jubeo, jussi, jussum, ere",
    "moveo, movi, motum, ere",
    "timeo, ui, -, ere",
    "lego, legi, lectum, ere",
    "capio, cepi, captum, ere",
    "audio, ivi, itum, ire",
    "nosco, novi, notum, ere",
    "peto, petivi, petitum, ere",
    "hortor, atus sum, ari",
    "vereor, veritus sum, eri",
    "loquor, locutus sum, loqui",
    "patior, passus sum, pati",
    "largior, itus sum, iri",
    "morior, mortuus sum, mori",
    "audeo, ausus sum, ere",
    "fio, factus sum, fieri",
    "licet, licuit, licere",
    "pudet, puditum est, pudere",
    "decet, decuit, decere",
    "pereo, perivi, peritum, perire",
    "memini, meminisse",
    "odi, odisse",
    "coepi, coepisse",
    "ajo",
    "inquam",
    "sum, fui, -, esse",
    "prosum, profui, -, prodesse",
    "absum, afui, -, abesse",
    "possum, potui, -, posse",
    "eo, ivi, itum, ire",
    "redeo, redii, reditum, redire",
    "fero, tuli, latum, ferre",
    "affero, attuli, allatum, afferre",
    "volo, volui, -, velle",
    "nolo, nolui, -, nolle",
    "malo, malui, -, malle",
    "edo, edi, esum, esse",
    "facio, feci, factum, ere",
    "interficio, interfeci, interfectum, ere",
    "dico, dixi, dictum, ere",
    "educo, eduxi, eductum, ere",
};

// The dictionary is built once, on the first call, and the same static Analyser serves every test
// afterwards. Its entry indices follow the order of kEntries, and nothing ever removes an entry.
Analyser& dictionary() {
  static Analyser a;
  static bool filled = false;
  if (!filled) {
    for (const char* e : kEntries) a.add(e);
    filled = true;
  }
  return a;
}

// Looks up an entry by its plain Latin text, as written in kEntries, and returns the first index
// that matches.
std::size_t entryOf(const Analyser& a, const QString& latin) {
  for (std::size_t e = 0; e < a.size(); ++e)
    if (q(a.latin(e)) == latin) return e;
  // qFatal ends the whole test run when a row names an entry missing from kEntries, so a typo in a
  // row stops every later test instead of failing one row.
  qFatal("no such entry in the fixture");
}

// Analyses the form against the whole dictionary, then keeps only the descriptions that belong to
// the named entry. For example, "est" is analysed as a form of both sum and edo, but for edo's row
// only edo's descriptions remain.
QStringList descriptionsFor(const QString& latin, const QString& form) {
  Analyser& a = dictionary();
  const std::size_t entry = entryOf(a, latin);
  QStringList out;
  for (const auto& an : a.analyse(form.toStdString()))
    if (an.entry == entry) out << q(an.description);
  return out;
}

// Returns a pointer into the sections vector, or null when no section has that exact title. The
// pointer stays valid only while the caller's vector lives.
const Section* sectionTitled(const std::vector<Section>& sections, const QString& title) {
  for (const Section& s : sections)
    if (q(s.title) == title) return &s;
  return nullptr;
}

// The column is found by its header and its index then used in the matching row's cells. In a
// section with columns "перф.", "плюсквамперф." and "буд. II", for example, "буд. II" gives index
// 2. The column is checked first, so "<no column>" is reported even when the row is missing too.
QString cellOf(const Section& s, const QString& row, const QString& column) {
  auto c = std::find_if(s.columns.begin(), s.columns.end(), [&](const std::string& x) { return q(x) == column; });
  if (c == s.columns.end()) return "<no column>";
  for (const Section::Row& r : s.rows)
    if (q(r.label) == row) return q(r.cells.at(static_cast<std::size_t>(c - s.columns.begin())));
  return "<no row>";
}

}  // namespace

// Every slot here reads from the same shared dictionary(), so each check sees all entries at once.
class TestVerbal : public QObject {
  Q_OBJECT
 private slots:
  // A form, the entry it belongs to and one of the things it is there.
  void forms_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("description");
    // The entry text of laudo, reused by many rows below.
    const QString laudo = "laudo, avi, atum, are";
    QTest::newRow("amavit") << "amo, avi, atum, are" << "amavit" << "перф. изъяв. действ. 3 л. ед. ч.";
    // The entry spells jubeo with j, while the form is written iussit with i; the analysis must
    // still reach the j entry.
    QTest::newRow("iussit, spelt with i") << "jubeo, jussi, jussum, ere" << "iussit" << "перф. изъяв. действ. 3 л. ед. ч.";
    QTest::newRow("present") << laudo << "laudant" << "наст. изъяв. действ. 3 л. мн. ч.";
    QTest::newRow("future of the 1st") << laudo << "laudabimus" << "буд. I изъяв. действ. 1 л. мн. ч.";
    QTest::newRow("passive -ris") << laudo << "laudaris" << "наст. изъяв. страд. 2 л. ед. ч.";
    QTest::newRow("passive -re") << laudo << "laudabere" << "буд. I изъяв. страд. 2 л. ед. ч.";
    // laudaverint is ambiguous, so it has two rows: this one and the next, each expecting one of
    // its two descriptions.
    QTest::newRow("future perfect") << laudo << "laudaverint" << "буд. II изъяв. действ. 3 л. мн. ч.";
    QTest::newRow("perfect subjunctive") << laudo << "laudaverint" << "перф. сосл. действ. 3 л. мн. ч.";
    // -ere is the second ending of the perfect third person plural, beside -erunt.
    QTest::newRow("perfect in -ere") << laudo << "laudavere" << "перф. изъяв. действ. 3 л. мн. ч.";
    QTest::newRow("imperative II passive") << laudo << "laudantor" << "повел. II страд. 3 л. мн. ч.";
    QTest::newRow("perfect infinitive") << laudo << "laudavisse" << "инф. перф. действ.";
    QTest::newRow("present participle, one ending") << laudo << "laudantis" << "прич. наст. действ. род. п. ед. ч.";
    QTest::newRow("ablative of the participle in -i") << laudo << "laudanti" << "прич. наст. действ. абл. ед. ч.";
    QTest::newRow("neuter plural of the participle") << laudo << "laudantia" << "прич. наст. действ. им. п. мн. ч. ср. р.";
    QTest::newRow("perfect participle") << laudo << "laudatae" << "прич. перф. страд. род. п. ед. ч. ж. р.";
    QTest::newRow("future participle") << laudo << "laudaturus" << "прич. буд. действ. им. п. ед. ч. м. р.";
    QTest::newRow("gerund") << laudo << "laudandi" << "герундий род. п.";
    QTest::newRow("gerundive") << laudo << "laudandam" << "герундив вин. п. ед. ч. ж. р.";
    QTest::newRow("supine I") << laudo << "laudatum" << "супин I";
    QTest::newRow("supine II") << laudo << "laudatu" << "супин II";
    QTest::newRow("short a of do") << "do, dedi, datum, dare" << "dabamus" << "имперф. изъяв. действ. 1 л. мн. ч.";
    QTest::newRow("2nd conjugation subjunctive") << "moneo, ui, itum, ere" << "moneant" << "наст. сосл. действ. 3 л. мн. ч.";
    // legi is analysed both as the passive infinitive and as the perfect first person singular;
    // each reading has its own row.
    QTest::newRow("3rd: legi passive infinitive") << "lego, legi, lectum, ere" << "legi" << "инф. наст. страд.";
    QTest::newRow("3rd: legi perfect") << "lego, legi, lectum, ere" << "legi" << "перф. изъяв. действ. 1 л. ед. ч.";
    QTest::newRow("3rd: future in -e-") << "lego, legi, lectum, ere" << "leges" << "буд. I изъяв. действ. 2 л. ед. ч.";
    QTest::newRow("3rd -io: capiunt") << "capio, cepi, captum, ere" << "capiunt" << "наст. изъяв. действ. 3 л. мн. ч.";
    QTest::newRow("3rd -io: caperem") << "capio, cepi, captum, ere" << "caperem" << "имперф. сосл. действ. 1 л. ед. ч.";
    QTest::newRow("3rd -io: cape") << "capio, cepi, captum, ere" << "cape" << "повел. I действ. 2 л. ед. ч.";
    QTest::newRow("3rd -io: capi") << "capio, cepi, captum, ere" << "capi" << "инф. наст. страд.";
    QTest::newRow("4th: audiebant") << "audio, ivi, itum, ire" << "audiebant" << "имперф. изъяв. действ. 3 л. мн. ч.";
    QTest::newRow("4th: audiri") << "audio, ivi, itum, ire" << "audiri" << "инф. наст. страд.";

    // contracted perfects
    QTest::newRow("laudasti") << laudo << "laudasti" << "перф. изъяв. действ. 2 л. ед. ч.";
    QTest::newRow("laudarunt") << laudo << "laudarunt" << "перф. изъяв. действ. 3 л. мн. ч.";
    QTest::newRow("laudaram") << laudo << "laudaram" << "плюсквамперф. изъяв. действ. 1 л. ед. ч.";
    QTest::newRow("laudassem") << laudo << "laudassem" << "плюсквамперф. сосл. действ. 1 л. ед. ч.";
    QTest::newRow("laudasse") << laudo << "laudasse" << "инф. перф. действ.";
    QTest::newRow("amasti") << "amo, avi, atum, are" << "amasti" << "перф. изъяв. действ. 2 л. ед. ч.";
    QTest::newRow("delesti") << "deleo, evi, etum, ere" << "delesti" << "перф. изъяв. действ. 2 л. ед. ч.";
    // Perfects of the 4th conjugation drop the v: audii for audivi and audierunt for audiverunt,
    // and with vi dropped, audisti and audissem.
    QTest::newRow("audii") << "audio, ivi, itum, ire" << "audii" << "перф. изъяв. действ. 1 л. ед. ч.";
    QTest::newRow("audiit") << "audio, ivi, itum, ire" << "audiit" << "перф. изъяв. действ. 3 л. ед. ч.";
    QTest::newRow("audisti") << "audio, ivi, itum, ire" << "audisti" << "перф. изъяв. действ. 2 л. ед. ч.";
    QTest::newRow("audierunt") << "audio, ivi, itum, ire" << "audierunt" << "перф. изъяв. действ. 3 л. мн. ч.";
    QTest::newRow("audissem") << "audio, ivi, itum, ire" << "audissem" << "плюсквамперф. сосл. действ. 1 л. ед. ч.";
    // petisse drops vi from petivisse.
    QTest::newRow("petisse") << "peto, petivi, petitum, ere" << "petisse" << "инф. перф. действ.";
    // nosco's perfect stem nov- contracts the same way: nosti, norunt, noram, norint and nosse.
    QTest::newRow("nosti") << "nosco, novi, notum, ere" << "nosti" << "перф. изъяв. действ. 2 л. ед. ч.";
    QTest::newRow("norunt") << "nosco, novi, notum, ere" << "norunt" << "перф. изъяв. действ. 3 л. мн. ч.";
    QTest::newRow("noram") << "nosco, novi, notum, ere" << "noram" << "плюсквамперф. изъяв. действ. 1 л. ед. ч.";
    QTest::newRow("norint") << "nosco, novi, notum, ere" << "norint" << "перф. сосл. действ. 3 л. мн. ч.";
    QTest::newRow("periere") << "pereo, perivi, peritum, perire" << "periere" << "перф. изъяв. действ. 3 л. мн. ч.";
    QTest::newRow("nosse") << "nosco, novi, notum, ere" << "nosse" << "инф. перф. действ.";

    // deponents and semi-deponents: no voice named
    QTest::newRow("deponent present") << "hortor, atus sum, ari" << "hortatur" << "наст. изъяв. 3 л. ед. ч.";
    QTest::newRow("deponent -re") << "hortor, atus sum, ari" << "hortabere" << "буд. I изъяв. 2 л. ед. ч.";
    QTest::newRow("deponent infinitive") << "hortor, atus sum, ari" << "hortari" << "инф. наст.";
    QTest::newRow("deponent imperative") << "hortor, atus sum, ari" << "hortamini" << "повел. I 2 л. мн. ч.";
    QTest::newRow("deponent present participle") << "hortor, atus sum, ari" << "hortantem" << "прич. наст. вин. п. ед. ч. м. р.";
    QTest::newRow("deponent perfect participle") << "hortor, atus sum, ari" << "hortatus" << "прич. перф. им. п. ед. ч. м. р.";
    QTest::newRow("deponent future participle") << "hortor, atus sum, ari" << "hortaturi" << "прич. буд. им. п. мн. ч. м. р.";
    QTest::newRow("deponent gerundive") << "hortor, atus sum, ari" << "hortandus" << "герундив им. п. ед. ч. м. р.";
    QTest::newRow("deponent supine") << "hortor, atus sum, ari" << "hortatum" << "супин I";
    QTest::newRow("2nd deponent") << "vereor, veritus sum, eri" << "veremur" << "наст. изъяв. 1 л. мн. ч.";
    QTest::newRow("3rd deponent") << "loquor, locutus sum, loqui" << "loquuntur" << "наст. изъяв. 3 л. мн. ч.";
    QTest::newRow("3rd deponent infinitive") << "loquor, locutus sum, loqui" << "loqui" << "инф. наст.";
    QTest::newRow("3rd -io deponent") << "patior, passus sum, pati" << "patiuntur" << "наст. изъяв. 3 л. мн. ч.";
    QTest::newRow("3rd -io deponent subjunctive") << "patior, passus sum, pati" << "pateretur" << "имперф. сосл. 3 л. ед. ч.";
    QTest::newRow("4th deponent") << "largior, itus sum, iri" << "largiuntur" << "наст. изъяв. 3 л. мн. ч.";
    // The future participle is built as moriturus, not from the perfect participle mortuus.
    QTest::newRow("moriturus, not from mortuus") << "morior, mortuus sum, mori" << "moriturus" << "прич. буд. им. п. ед. ч. м. р.";
    // audeo's present forms carry no voice in their descriptions, just as its perfect participle
    // ausus does in the next row.
    QTest::newRow("semi-deponent present") << "audeo, ausus sum, ere" << "audet" << "наст. изъяв. 3 л. ед. ч.";
    QTest::newRow("semi-deponent participle") << "audeo, ausus sum, ere" << "ausus" << "прич. перф. им. п. ед. ч. м. р.";
    // fio is listed as an entry of its own, separate from facio.
    QTest::newRow("fio") << "fio, factus sum, fieri" << "fiunt" << "наст. изъяв. 3 л. мн. ч.";
    QTest::newRow("fieri") << "fio, factus sum, fieri" << "fieri" << "инф. наст.";
    QTest::newRow("fierem") << "fio, factus sum, fieri" << "fierem" << "имперф. сосл. 1 л. ед. ч.";

    // impersonal, perfect only, defective
    QTest::newRow("licet") << "licet, licuit, licere" << "licet" << "наст. изъяв. действ. 3 л. ед. ч.";
    QTest::newRow("licuit") << "licet, licuit, licere" << "licuit" << "перф. изъяв. действ. 3 л. ед. ч.";
    QTest::newRow("liceret") << "licet, licuit, licere" << "liceret" << "имперф. сосл. действ. 3 л. ед. ч.";
    QTest::newRow("licere") << "licet, licuit, licere" << "licere" << "инф. наст. действ.";
    // decet also has a third person plural, used when it has a subject.
    QTest::newRow("decent, with a subject") << "decet, decuit, decere" << "decent" << "наст. изъяв. действ. 3 л. мн. ч.";
    QTest::newRow("pudebat") << "pudet, puditum est, pudere" << "pudebat" << "имперф. изъяв. действ. 3 л. ед. ч.";
    QTest::newRow("meminit") << "memini, meminisse" << "meminit" << "перф. изъяв. действ. 3 л. ед. ч.";
    // memini has only the second imperative: memento and mementote.
    QTest::newRow("memento") << "memini, meminisse" << "memento" << "повел. II действ. 2 л. ед. ч.";
    QTest::newRow("mementote") << "memini, meminisse" << "mementote" << "повел. II действ. 2 л. мн. ч.";
    QTest::newRow("oderunt") << "odi, odisse" << "oderunt" << "перф. изъяв. действ. 3 л. мн. ч.";
    // odi has a future active participle, osurus.
    QTest::newRow("osurus") << "odi, odisse" << "osurus" << "прич. буд. действ. им. п. ед. ч. м. р.";
    QTest::newRow("coeperat") << "coepi, coepisse" << "coeperat" << "плюсквамперф. изъяв. действ. 3 л. ед. ч.";
    QTest::newRow("ait") << "ajo" << "ait" << "наст. изъяв. действ. 3 л. ед. ч.";
    // ajo is spelt with j, but the form aiunt with i must still reach it.
    QTest::newRow("aiunt, spelt with i") << "ajo" << "aiunt" << "наст. изъяв. действ. 3 л. мн. ч.";
    QTest::newRow("ajebat") << "ajo" << "ajebat" << "имперф. изъяв. действ. 3 л. ед. ч.";
    QTest::newRow("inquit") << "inquam" << "inquit" << "наст. изъяв. действ. 3 л. ед. ч.";
    QTest::newRow("inquiunt") << "inquam" << "inquiunt" << "наст. изъяв. действ. 3 л. мн. ч.";

    // irregular verbs and their compounds
    QTest::newRow("est") << "sum, fui, -, esse" << "est" << "наст. изъяв. 3 л. ед. ч.";
    QTest::newRow("erant") << "sum, fui, -, esse" << "erant" << "имперф. изъяв. 3 л. мн. ч.";
    QTest::newRow("sint") << "sum, fui, -, esse" << "sint" << "наст. сосл. 3 л. мн. ч.";
    QTest::newRow("foret") << "sum, fui, -, esse" << "foret" << "имперф. сосл. 3 л. ед. ч.";
    // fore is the future infinitive of sum.
    QTest::newRow("fore") << "sum, fui, -, esse" << "fore" << "инф. буд.";
    QTest::newRow("fuerunt") << "sum, fui, -, esse" << "fuerunt" << "перф. изъяв. 3 л. мн. ч.";
    QTest::newRow("futurus") << "sum, fui, -, esse" << "futurus" << "прич. буд. им. п. ед. ч. м. р.";
    QTest::newRow("prodest") << "prosum, profui, -, prodesse" << "prodest" << "наст. изъяв. 3 л. ед. ч.";
    QTest::newRow("prosunt") << "prosum, profui, -, prodesse" << "prosunt" << "наст. изъяв. 3 л. мн. ч.";
    QTest::newRow("proderat") << "prosum, profui, -, prodesse" << "proderat" << "имперф. изъяв. 3 л. ед. ч.";
    QTest::newRow("abesse") << "absum, afui, -, abesse" << "abesse" << "инф. наст.";
    QTest::newRow("afuit") << "absum, afui, -, abesse" << "afuit" << "перф. изъяв. 3 л. ед. ч.";
    QTest::newRow("potest") << "possum, potui, -, posse" << "potest" << "наст. изъяв. 3 л. ед. ч.";
    QTest::newRow("possem") << "possum, potui, -, posse" << "possem" << "имперф. сосл. 1 л. ед. ч.";
    QTest::newRow("poterimus") << "possum, potui, -, posse" << "poterimus" << "буд. I изъяв. 1 л. мн. ч.";
    QTest::newRow("potuisse") << "possum, potui, -, posse" << "potuisse" << "инф. перф.";
    QTest::newRow("eunt") << "eo, ivi, itum, ire" << "eunt" << "наст. изъяв. действ. 3 л. мн. ч.";
    // The forms of eo run on the stem i- and, before a or u, the stem e-: ibant but eunt, euntis,
    // eundi.
    QTest::newRow("ibant") << "eo, ivi, itum, ire" << "ibant" << "имперф. изъяв. действ. 3 л. мн. ч.";
    QTest::newRow("iit") << "eo, ivi, itum, ire" << "iit" << "перф. изъяв. действ. 3 л. ед. ч.";
    QTest::newRow("isse") << "eo, ivi, itum, ire" << "isse" << "инф. перф. действ.";
    QTest::newRow("euntis") << "eo, ivi, itum, ire" << "euntis" << "прич. наст. действ. род. п. ед. ч.";
    QTest::newRow("eundi") << "eo, ivi, itum, ire" << "eundi" << "герундий род. п.";
    // eo has an impersonal passive, itur, described as passive.
    QTest::newRow("itur") << "eo, ivi, itum, ire" << "itur" << "наст. изъяв. страд. 3 л. ед. ч.";
    QTest::newRow("redire") << "redeo, redii, reditum, redire" << "redire" << "инф. наст. действ.";
    QTest::newRow("redeunt") << "redeo, redii, reditum, redire" << "redeunt" << "наст. изъяв. действ. 3 л. мн. ч.";
    QTest::newRow("redisset") << "redeo, redii, reditum, redire" << "redisset" << "плюсквамперф. сосл. действ. 3 л. ед. ч.";
    QTest::newRow("rediturus") << "redeo, redii, reditum, redire" << "rediturus" << "прич. буд. действ. им. п. ед. ч. м. р.";
    // fero has short forms such as fert, fers, fer, ferrem and ferris.
    QTest::newRow("fert") << "fero, tuli, latum, ferre" << "fert" << "наст. изъяв. действ. 3 л. ед. ч.";
    QTest::newRow("fers") << "fero, tuli, latum, ferre" << "fers" << "наст. изъяв. действ. 2 л. ед. ч.";
    QTest::newRow("ferunt") << "fero, tuli, latum, ferre" << "ferunt" << "наст. изъяв. действ. 3 л. мн. ч.";
    QTest::newRow("fer") << "fero, tuli, latum, ferre" << "fer" << "повел. I действ. 2 л. ед. ч.";
    QTest::newRow("ferrem") << "fero, tuli, latum, ferre" << "ferrem" << "имперф. сосл. действ. 1 л. ед. ч.";
    QTest::newRow("ferris") << "fero, tuli, latum, ferre" << "ferris" << "наст. изъяв. страд. 2 л. ед. ч.";
    QTest::newRow("fertur") << "fero, tuli, latum, ferre" << "fertur" << "наст. изъяв. страд. 3 л. ед. ч.";
    QTest::newRow("ferri") << "fero, tuli, latum, ferre" << "ferri" << "инф. наст. страд.";
    QTest::newRow("feretur") << "fero, tuli, latum, ferre" << "feretur" << "буд. I изъяв. страд. 3 л. ед. ч.";
    QTest::newRow("latus") << "fero, tuli, latum, ferre" << "latus" << "прич. перф. страд. им. п. ед. ч. м. р.";
    // affero's perfect and supine are spelt attuli and allatum and must be found under their own
    // spellings.
    QTest::newRow("attulit") << "affero, attuli, allatum, afferre" << "attulit" << "перф. изъяв. действ. 3 л. ед. ч.";
    QTest::newRow("affert") << "affero, attuli, allatum, afferre" << "affert" << "наст. изъяв. действ. 3 л. ед. ч.";
    QTest::newRow("allaturus") << "affero, attuli, allatum, afferre" << "allaturus" << "прич. буд. действ. им. п. ед. ч. м. р.";
    QTest::newRow("vult") << "volo, volui, -, velle" << "vult" << "наст. изъяв. действ. 3 л. ед. ч.";
    // vis is a form of volo; the noForms row for nolo expects it to give nothing under nolo.
    QTest::newRow("vis") << "volo, volui, -, velle" << "vis" << "наст. изъяв. действ. 2 л. ед. ч.";
    QTest::newRow("velim") << "volo, volui, -, velle" << "velim" << "наст. сосл. действ. 1 л. ед. ч.";
    QTest::newRow("vellet") << "volo, volui, -, velle" << "vellet" << "имперф. сосл. действ. 3 л. ед. ч.";
    QTest::newRow("voluit") << "volo, volui, -, velle" << "voluit" << "перф. изъяв. действ. 3 л. ед. ч.";
    QTest::newRow("noli") << "nolo, nolui, -, nolle" << "noli" << "повел. I действ. 2 л. ед. ч.";
    QTest::newRow("nolunt") << "nolo, nolui, -, nolle" << "nolunt" << "наст. изъяв. действ. 3 л. мн. ч.";
    QTest::newRow("mavult") << "malo, malui, -, malle" << "mavult" << "наст. изъяв. действ. 3 л. ед. ч.";
    QTest::newRow("mallem") << "malo, malui, -, malle" << "mallem" << "имперф. сосл. действ. 1 л. ед. ч.";
    // The forms est and esse belong both to edo and to sum; descriptionsFor keeps only edo's,
    // which say действ.
    QTest::newRow("edo: est") << "edo, edi, esum, esse" << "est" << "наст. изъяв. действ. 3 л. ед. ч.";
    QTest::newRow("edo: edit") << "edo, edi, esum, esse" << "edit" << "наст. изъяв. действ. 3 л. ед. ч.";
    QTest::newRow("edo: esse") << "edo, edi, esum, esse" << "esse" << "инф. наст. действ.";
    // fac, dic and educ are the short imperatives; face and dice are rejected in noForms_data.
    QTest::newRow("fac") << "facio, feci, factum, ere" << "fac" << "повел. I действ. 2 л. ед. ч.";
    QTest::newRow("facite") << "facio, feci, factum, ere" << "facite" << "повел. I действ. 2 л. мн. ч.";
    QTest::newRow("faciendus") << "facio, feci, factum, ere" << "faciendus" << "герундив им. п. ед. ч. м. р.";
    QTest::newRow("factus") << "facio, feci, factum, ere" << "factus" << "прич. перф. страд. им. п. ед. ч. м. р.";
    // interficio has its own passive, while facio's passive is fio (see the facitur row in
    // noForms_data).
    QTest::newRow("interficitur: -ficio has a passive") << "interficio, interfeci, interfectum, ere" << "interficitur"
                                                      << "наст. изъяв. страд. 3 л. ед. ч.";
    QTest::newRow("interfice") << "interficio, interfeci, interfectum, ere" << "interfice" << "повел. I действ. 2 л. ед. ч.";
    QTest::newRow("dic") << "dico, dixi, dictum, ere" << "dic" << "повел. I действ. 2 л. ед. ч.";
    QTest::newRow("educ") << "educo, eduxi, eductum, ere" << "educ" << "повел. I действ. 2 л. ед. ч.";
    // The enclitic -que is split off, and " + -que" is appended to the description of the form it
    // was attached to.
    QTest::newRow("enclitic") << laudo << "laudavitque" << "перф. изъяв. действ. 3 л. ед. ч. + -que";
  }
  // A row passes when its expected description is one of the descriptions found; any others are
  // ignored.
  void forms() {
    QFETCH(QString, entry);
    QFETCH(QString, form);
    QFETCH(QString, description);
    const QStringList found = descriptionsFor(entry, form);
    // The failure message lists every description found for the entry, or none at all, to show
    // what the form was taken for.
    if (!found.contains(description))
      QFAIL(qPrintable(QString("%1 as %2: %3").arg(form, entry, found.join("; "))));
  }

  // Words that look like forms of an entry but are none.
  void noForms_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("form");
    // movi does not contract the way novi gives nosti, so mosti must not be a form of moveo.
    QTest::newRow("the v of moveo stays") << "moveo, movi, motum, ere" << "mosti";
    QTest::newRow("no future in -ibo") << "audio, ivi, itum, ire" << "audibo";
    // timeo's supine part is "-", so it has no perfect or future participle.
    QTest::newRow("no supine: no participle") << "timeo, ui, -, ere" << "timitus";
    QTest::newRow("no supine: no future participle") << "timeo, ui, -, ere" << "timiturus";
    // A deponent has no active forms and no perfect of its own; its perfect is built with sum.
    QTest::newRow("deponent: no active") << "hortor, atus sum, ari" << "hortat";
    QTest::newRow("deponent: no perfect of its own") << "hortor, atus sum, ari" << "hortavit";
    QTest::newRow("semi-deponent: no passive") << "audeo, ausus sum, ere" << "audetur";
    QTest::newRow("semi-deponent: no perfect of its own") << "audeo, ausus sum, ere" << "ausit";
    // Impersonal verbs have only third person forms and no imperative.
    QTest::newRow("impersonal: no first person plural") << "pudet, puditum est, pudere" << "pudemus";
    QTest::newRow("impersonal: no first person") << "licet, licuit, licere" << "liceo";
    QTest::newRow("impersonal: no imperative") << "licet, licuit, licere" << "lice";
    // Perfect-only verbs have no present-system forms.
    QTest::newRow("perfect only: no present") << "coepi, coepisse" << "coepiunt";
    QTest::newRow("perfect only: no present stem") << "memini, meminisse" << "meminunt";
    // fero's short forms replace the regular ones: feris, ferite and ferit must not be found.
    QTest::newRow("fero: no regular feris") << "fero, tuli, latum, ferre" << "feris";
    QTest::newRow("fero: no regular ferite") << "fero, tuli, latum, ferre" << "ferite";
    QTest::newRow("fero: no regular ferit") << "fero, tuli, latum, ferre" << "ferit";
    QTest::newRow("facio: passive is fio") << "facio, feci, factum, ere" << "facitur";
    QTest::newRow("facio: no face") << "facio, feci, factum, ere" << "face";
    QTest::newRow("dico: no dice") << "dico, dixi, dictum, ere" << "dice";
    QTest::newRow("sum: no passive") << "sum, fui, -, esse" << "estur";
    QTest::newRow("possum: no imperative") << "possum, potui, -, posse" << "poteste";
    // vis belongs to volo; under nolo it must give no analysis.
    QTest::newRow("nolo: no vis") << "nolo, nolui, -, nolle" << "vis";
    QTest::newRow("volo: no passive") << "volo, volui, -, velle" << "vultur";
  }
  // Fails if the analyser returns any description at all for the entry, and lists them in the
  // message.
  void noForms() {
    QFETCH(QString, entry);
    QFETCH(QString, form);
    const QStringList found = descriptionsFor(entry, form);
    if (!found.isEmpty()) QFAIL(qPrintable(QString("%1 as %2: %3").arg(form, entry, found.join("; "))));
  }

  // Every form the generator makes for an entry is a single word.
  void generatedFormsAreWords() {
    Analyser& a = dictionary();
    for (std::size_t e = 0; e < a.size(); ++e)
      for (const auto& f : a.forms(e)) {
        // QVERIFY2 returns from the slot at the first failure, so only the first bad form is
        // reported, with its entry in the message.
        QVERIFY2(!f.text.empty(), a.latin(e).c_str());
        QVERIFY2(f.text.find(' ') == std::string::npos, (a.latin(e) + ": " + f.text).c_str());
      }
  }

  // parseVerbal runs first on every entry: what is no verb must be left alone.
  void notVerbs_data() {
    QTest::addColumn<QString>("latin");
    QTest::newRow("noun") << "homo, inis, m";
    QTest::newRow("noun in -t") << "caput, itis, n";
    QTest::newRow("adjective in -re") << "acer, acris, acre";
    QTest::newRow("adjective of two endings") << "fortis, e";
    QTest::newRow("adjective of three") << "magnus, a, um";
    QTest::newRow("personal pronoun") << "ego, mei";
    QTest::newRow("numeral") << "duo, duae, duo";
    QTest::newRow("pronoun is") << "is, ea, id";
    QTest::newRow("reflexive pronoun") << "sui, sibi, se";
    // eo and licet alone, without principal parts, are rejected, although "eo, ivi, itum, ire" and
    // "licet, licuit, licere" in kEntries are verbs.
    QTest::newRow("adverb eo") << "eo";
    QTest::newRow("conjunction licet") << "licet";
    QTest::newRow("empty") << "";
    QTest::newRow("commas only") << ", , ,";
    QTest::newRow("dashes only") << "-, -, -, -";
    // The infinitive part ends in no known conjugation ending.
    QTest::newRow("infinitive of no conjugation") << "laudo, avi, atum, arx";
    // The infinitive does not share the stem laud- of the first part.
    QTest::newRow("infinitive of another verb") << "laudo, avi, atum, monere";
    // Taking the ending off "o" leaves an empty stem.
    QTest::newRow("no stem") << "o, avi, atum, are";
    QTest::newRow("five parts") << "laudo, avi, atum, are, x";
    QTest::newRow("capital letters") << "LAUDO, AVI, ATUM, ARE";
    // The first part holds a non-ASCII byte sequence.
    QTest::newRow("not ASCII") << "laud\xc3\xb3, avi, atum, are";
    QTest::newRow("perfect without -i") << "laudo, avus, atum, are";
    // The deponent's perfect part lacks sum.
    QTest::newRow("deponent without sum") << "hortor, atus, ari";
    QTest::newRow("two words unrelated") << "odi, amare";
  }
  void notVerbs() {
    QFETCH(QString, latin);
    const std::string value = latin.toStdString();
    // out starts empty, so the check after the call shows the rejected parse added no lexemes.
    std::vector<Lexeme> out;
    QVERIFY(!quelmo::morph::parseVerbal(value, out));
    QVERIFY(out.empty());
  }

  // The tables: titles by voice, two-word forms in the perfect system,
  // rows of persons that do not exist left out.
  void paradigmOfARegularVerb() {
    Analyser& a = dictionary();
    const auto p = a.paradigm(entryOf(a, "laudo, avi, atum, are"));
    const Section* active = sectionTitled(p, "Изъявительное наклонение, действительный залог");
    const Section* passive = sectionTitled(p, "Изъявительное наклонение, страдательный залог");
    const Section* subjPassive = sectionTitled(p, "Сослагательное наклонение, страдательный залог");
    const Section* inf = sectionTitled(p, "Инфинитивы");
    const Section* part = sectionTitled(p, "Причастия");
    QVERIFY(active && passive && subjPassive && inf && part);
    QCOMPARE(cellOf(*active, "3 л. мн. ч.", "буд. I"), QString("laudabunt"));
    // Alternative forms share a cell, separated by " / ", with the full form first and the
    // contracted one second.
    QCOMPARE(cellOf(*active, "2 л. ед. ч.", "перф."), QString("laudavisti / laudasti"));
    QCOMPARE(cellOf(*passive, "2 л. ед. ч.", "наст."), QString("laudaris / laudare"));
    // The perfect-system passive is written as two words: the participle and a form of sum.
    QCOMPARE(cellOf(*passive, "1 л. ед. ч.", "перф."), QString("laudatus sum"));
    QCOMPARE(cellOf(*passive, "3 л. мн. ч.", "буд. II"), QString("laudati erunt"));
    QCOMPARE(cellOf(*subjPassive, "1 л. мн. ч.", "плюсквамперф."), QString("laudati essemus"));
    QCOMPARE(cellOf(*inf, "буд.", "действ."), QString("laudaturus esse"));
    // The future passive infinitive is the supine with iri.
    QCOMPARE(cellOf(*inf, "буд.", "страд."), QString("laudatum iri"));
    QCOMPARE(cellOf(*inf, "перф.", "страд."), QString("laudatus esse"));
    // Participle rows are named by tense and voice, and their columns by case or gender.
    QCOMPARE(cellOf(*part, "наст. действ.", "род. п."), QString("laudantis"));
    QCOMPARE(cellOf(*part, "перф. страд.", "ж. р."), QString("laudata"));
  }

  // A deponent has one indicative section whose title names no voice; the voice-split titles must
  // be absent.
  void paradigmOfADeponent() {
    Analyser& a = dictionary();
    const auto p = a.paradigm(entryOf(a, "hortor, atus sum, ari"));
    QVERIFY(!sectionTitled(p, "Изъявительное наклонение, действительный залог"));
    QVERIFY(!sectionTitled(p, "Изъявительное наклонение, страдательный залог"));
    const Section* ind = sectionTitled(p, "Изъявительное наклонение");
    const Section* inf = sectionTitled(p, "Инфинитивы");
    QVERIFY(ind && inf);
    QCOMPARE(cellOf(*ind, "1 л. ед. ч.", "наст."), QString("hortor"));
    QCOMPARE(cellOf(*ind, "3 л. мн. ч.", "перф."), QString("hortati sunt"));
    // The infinitive columns of a deponent have an empty header, since no voice is named.
    QCOMPARE(cellOf(*inf, "перф.", ""), QString("hortatus esse"));
    QCOMPARE(cellOf(*inf, "буд.", ""), QString("hortaturus esse"));
  }

  // An impersonal verb's table has only the third person singular row, and no participle or
  // imperative section.
  void paradigmOfAnImpersonalVerb() {
    Analyser& a = dictionary();
    const auto p = a.paradigm(entryOf(a, "pudet, puditum est, pudere"));
    const Section* ind = sectionTitled(p, "Изъявительное наклонение, действительный залог");
    QVERIFY(ind);
    QCOMPARE(ind->rows.size(), std::size_t(1));
    QCOMPARE(cellOf(*ind, "3 л. ед. ч.", "наст."), QString("pudet"));
    QCOMPARE(cellOf(*ind, "3 л. ед. ч.", "перф."), QString("puditum est"));
    QVERIFY(!sectionTitled(p, "Причастия"));
    QVERIFY(!sectionTitled(p, "Повелительное наклонение"));
  }

  // The columns of memini hold only perfect-system tenses, in the order perfect, pluperfect,
  // future II.
  void paradigmOfAPerfectOnlyVerb() {
    Analyser& a = dictionary();
    const auto p = a.paradigm(entryOf(a, "memini, meminisse"));
    const Section* ind = sectionTitled(p, "Изъявительное наклонение, действительный залог");
    const Section* imp = sectionTitled(p, "Повелительное наклонение");
    QVERIFY(ind && imp);
    QStringList columns;
    for (const std::string& c : ind->columns) columns << q(c);
    QCOMPARE(columns, QStringList({"перф.", "плюсквамперф.", "буд. II"}));
    QCOMPARE(cellOf(*ind, "3 л. мн. ч.", "перф."), QString("meminerunt / meminere"));
    // Its imperative section has only the column II.
    QCOMPARE(cellOf(*imp, "2 л. мн. ч.", "II"), QString("mementote"));
    QVERIFY(!sectionTitled(p, "Причастия"));
  }

  // sum's sections are titled without voice, and its alternative forms share cells: esset / foret,
  // futurus esse / fore.
  void paradigmOfSum() {
    Analyser& a = dictionary();
    const auto p = a.paradigm(entryOf(a, "sum, fui, -, esse"));
    const Section* ind = sectionTitled(p, "Изъявительное наклонение");
    const Section* subj = sectionTitled(p, "Сослагательное наклонение");
    const Section* inf = sectionTitled(p, "Инфинитивы");
    QVERIFY(ind && subj && inf);
    QCOMPARE(cellOf(*ind, "2 л. мн. ч.", "плюсквамперф."), QString("fueratis"));
    QCOMPARE(cellOf(*subj, "3 л. ед. ч.", "имперф."), QString("esset / foret"));
    QCOMPARE(cellOf(*inf, "буд.", ""), QString("futurus esse / fore"));
  }

};

// Builds main without a Qt application object and runs every private slot; the first call to
// dictionary() fills the shared fixture.
QTEST_APPLESS_MAIN(TestVerbal)
#include "test_verbal.moc"
