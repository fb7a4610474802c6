// Pronouns and the small declined numerals: whole tables, matched by the
// entry's exact Latin value ("is, ea, id", "quis, quid", "duo, duae, duo").
#include <cstring>

#include "morph/nominal_internal.h"

namespace quelmo::morph::nominal {

namespace {

// A gendered table: six rows (cases) separated by '|', each of six cells
// (singular m f n, plural m f n) separated by blanks; '-' for none,
// alternatives joined by '/'.
// clang-format off
constexpr const char* kQuiBase =
    "qui quae quod qui quae quae|cujus cujus cujus quorum quarum quorum|cui cui cui quibus quibus quibus|"
    "quem quam quod quos quas quae|quo qua quo quibus quibus quibus|- - - - - -";
constexpr const char* kQuidBase =
    "qui quae quid qui quae quae|cujus cujus cujus quorum quarum quorum|cui cui cui quibus quibus quibus|"
    "quem quam quid quos quas quae|quo qua quo quibus quibus quibus|- - - - - -";
constexpr const char* kQuisBase =
    "quis quae quid qui quae quae|cujus cujus cujus quorum quarum quorum|cui cui cui quibus quibus quibus|"
    "quem quam quid quos quas quae|quo qua quo quibus quibus quibus|- - - - - -";
constexpr const char* kQuiVisBase =
    "qui quae quod/quid qui quae quae|cujus cujus cujus quorum quarum quorum|cui cui cui quibus quibus quibus|"
    "quem quam quod/quid quos quas quae|quo qua quo quibus quibus quibus|- - - - - -";
constexpr const char* kQuisPiamBase =
    "quis quae quod/quid qui quae quae|cujus cujus cujus quorum quarum quorum|cui cui cui quibus quibus quibus|"
    "quem quam quod/quid quos quas quae|quo qua quo quibus quibus quibus|- - - - - -";

constexpr const char* kUterBase =
    "uter utra utrum utri utrae utra|utrius utrius utrius utrorum utrarum utrorum|utri utri utri utris utris utris|"
    "utrum utram utrum utros utras utra|utro utra utro utris utris utris|- - - - - -";

struct Table {
  const char* latin;      // the entry's value
  const char* forms;      // the table, or its base when `suffix` is set
  const char* suffix;     // appended to every form (quidam, quivis…)
  Kind kind;
};

const Table kGendered[] = {
    {"is, ea, id",
     "is ea id ei/ii eae ea|ejus ejus ejus eorum earum eorum|ei ei ei eis/iis eis/iis eis/iis|"
     "eum eam id eos eas ea|eo ea eo eis/iis eis/iis eis/iis|- - - - - -", nullptr, Kind::Pronoun},
    {"hic, haec, hoc",
     "hic haec hoc hi hae haec|hujus hujus hujus horum harum horum|huic huic huic his his his|"
     "hunc hanc hoc hos has haec|hoc hac hoc his his his|- - - - - -", nullptr, Kind::Pronoun},
    {"ille, illa, illud",
     "ille illa illud illi illae illa|illius illius illius illorum illarum illorum|illi illi illi illis illis illis|"
     "illum illam illud illos illas illa|illo illa illo illis illis illis|- - - - - -", nullptr, Kind::Pronoun},
    {"iste, ista, istud",
     "iste ista istud isti istae ista|istius istius istius istorum istarum istorum|isti isti isti istis istis istis|"
     "istum istam istud istos istas ista|isto ista isto istis istis istis|- - - - - -", nullptr, Kind::Pronoun},
    {"ipse, ipsa, ipsum",
     "ipse ipsa ipsum ipsi ipsae ipsa|ipsius ipsius ipsius ipsorum ipsarum ipsorum|ipsi ipsi ipsi ipsis ipsis ipsis|"
     "ipsum ipsam ipsum ipsos ipsas ipsa|ipso ipsa ipso ipsis ipsis ipsis|- - - - - -", nullptr, Kind::Pronoun},
    {"idem, eadem, idem",
     "idem eadem idem eidem/idem eaedem eadem|ejusdem ejusdem ejusdem eorundem earundem eorundem|"
     "eidem eidem eidem eisdem/isdem eisdem/isdem eisdem/isdem|eundem eandem idem eosdem easdem eadem|"
     "eodem eadem eodem eisdem/isdem eisdem/isdem eisdem/isdem|- - - - - -", nullptr, Kind::Pronoun},
    {"qui, quae, quod",
     "qui quae quod qui quae quae|cujus cujus cujus quorum quarum quorum|cui cui cui quibus/quis quibus/quis quibus/quis|"
     "quem quam quod quos quas quae|quo qua quo quibus/quis quibus/quis quibus/quis|- - - - - -", nullptr, Kind::Pronoun},
    {"quis, quid",
     "quis quis quid qui quae quae|cujus cujus cujus quorum quarum quorum|cui cui cui quibus quibus quibus|"
     "quem quem quid quos quas quae|quo quo quo quibus quibus quibus|- - - - - -", nullptr, Kind::Pronoun},
    {"qui, qua, quod",
     "qui qua quod qui quae qua|cujus cujus cujus quorum quarum quorum|cui cui cui quibus quibus quibus|"
     "quem quam quod quos quas qua|quo qua quo quibus quibus quibus|- - - - - -", nullptr, Kind::Pronoun},
    {"aliquis, aliquid",
     "aliquis aliqua aliquid aliqui aliquae aliqua|alicujus alicujus alicujus aliquorum aliquarum aliquorum|"
     "alicui alicui alicui aliquibus aliquibus aliquibus|aliquem aliquam aliquid aliquos aliquas aliqua|"
     "aliquo aliqua aliquo aliquibus aliquibus aliquibus|- - - - - -", nullptr, Kind::Pronoun},
    {"aliqui, aliqua, aliquod",
     "aliqui aliqua aliquod aliqui aliquae aliqua|alicujus alicujus alicujus aliquorum aliquarum aliquorum|"
     "alicui alicui alicui aliquibus aliquibus aliquibus|aliquem aliquam aliquod aliquos aliquas aliqua|"
     "aliquo aliqua aliquo aliquibus aliquibus aliquibus|- - - - - -", nullptr, Kind::Pronoun},
    {"quidam, quaedam, quoddam", kQuiBase, "dam", Kind::Pronoun},
    {"quidam, quaedam, quiddam", kQuidBase, "dam", Kind::Pronoun},
    {"quisque, quidque", kQuisBase, "que", Kind::Pronoun},
    {"quisnam, quidnam", kQuisBase, "nam", Kind::Pronoun},
    {"quispiam, quaepiam, quodpiam", kQuisPiamBase, "piam", Kind::Pronoun},
    {"quivis, quaevis, quodvis", kQuiVisBase, "vis", Kind::Pronoun},
    {"quilibet, quaelibet, quodlibet", kQuiVisBase, "libet", Kind::Pronoun},
    {"quicumque, quaecumque, quodcumque", kQuiBase, "cumque", Kind::Pronoun},
    {"quicunque, quaecunque, quodcunque", kQuiBase, "cunque", Kind::Pronoun},
    {"uterlibet, utralibet, utrumlibet", kUterBase, "libet", Kind::Pronoun},
    {"utervis, utravis, utrumvis", kUterBase, "vis", Kind::Pronoun},
    {"plerique, pleraeque, pleraque",
     "- - - plerique pleraeque pleraque|- - - plerorumque plerarumque plerorumque|- - - plerisque plerisque plerisque|"
     "- - - plerosque plerasque pleraque|- - - plerisque plerisque plerisque|- - - - - -", nullptr, Kind::Adjective},
    {"complures, a",
     "- - - complures complures complura|- - - complurium complurium complurium|"
     "- - - compluribus compluribus compluribus|- - - complures complures complura|"
     "- - - compluribus compluribus compluribus|- - - - - -", nullptr, Kind::Adjective},
    {"quisquam, quicquam",
     "quisquam quisquam quicquam/quidquam - - -|cujusquam cujusquam cujusquam - - -|cuiquam cuiquam cuiquam - - -|"
     "quemquam quemquam quicquam/quidquam - - -|quoquam quoquam quoquam - - -|- - - - - -", nullptr, Kind::Pronoun},
    {"quisquis, quidquid",
     "quisquis quisquis quidquid/quicquid - - -|- - - - - -|- - - - - -|"
     "quemquem quemquem quidquid/quicquid - - -|quoquo quoquo quoquo - - -|- - - - - -", nullptr, Kind::Pronoun},
    {"uterque, utraque, utrumque",
     "uterque utraque utrumque utrique utraeque utraque|utriusque utriusque utriusque utrorumque utrarumque utrorumque|"
     "utrique utrique utrique utrisque utrisque utrisque|utrumque utramque utrumque utrosque utrasque utraque|"
     "utroque utraque utroque utrisque utrisque utrisque|- - - - - -", nullptr, Kind::Pronoun},
    {"duo, duae, duo",
     "- - - duo duae duo|- - - duorum duarum duorum|- - - duobus duabus duobus|"
     "- - - duos/duo duas duo|- - - duobus duabus duobus|- - - - - -", nullptr, Kind::Numeral},
    {"ambo, ambae, ambo",
     "- - - ambo ambae ambo|- - - amborum ambarum amborum|- - - ambobus ambabus ambobus|"
     "- - - ambos/ambo ambas ambo|- - - ambobus ambabus ambobus|- - - - - -", nullptr, Kind::Numeral},
    {"tres, tria",
     "- - - tres tres tria|- - - trium trium trium|- - - tribus tribus tribus|"
     "- - - tres tres tria|- - - tribus tribus tribus|- - - - - -", nullptr, Kind::Numeral},
};

// Personal pronouns: six cells (cases) in one number.
struct Personal {
  const char* latin;
  Number number;   // None: the reflexive, the same in both numbers
  const char* forms;
  const char* withCum;
};

const Personal kPersonal[] = {
    {"ego, mei", Number::Sg, "ego mei mihi me me -", "mecum"},
    {"tu, tui", Number::Sg, "tu tui tibi te te tu", "tecum"},
    {"nos, nostri", Number::Pl, "nos nostri/nostrum nobis nos nobis -", "nobiscum"},
    {"vos, vestri", Number::Pl, "vos vestri/vestrum vobis vos vobis vos", "vobiscum"},
    {"sui, sibi, se", Number::None, "- sui sibi se/sese se/sese -", "secum"},
};
// clang-format on

std::vector<std::string> split(std::string_view s, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    std::size_t p = s.find(sep, start);
    out.emplace_back(s.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
    if (p == std::string_view::npos) break;
    start = p + 1;
  }
  return out;
}

std::string withSuffix(const std::string& form, const char* suffix) {
  if (suffix == nullptr) return form;
  std::string base = form;
  // quemdam -> quendam, quorumdam -> quorundam
  if (suffix[0] == 'd' && !base.empty() && base.back() == 'm') base.back() = 'n';
  return base + suffix;
}

bool endsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && std::string_view(s).substr(s.size() - tail.size()) == tail;
}

// Replaces the tail `from` by `to` (the same letters, marked).
std::string retail(const std::string& s, std::string_view from, const char* to) {
  return s.substr(0, s.size() - from.size()) + to;
}

// A pronoun's form with its long vowels, by its case and number: the
// ablative in -ā, -ō, the genitive plural -ōrum, -ārum, the dative and
// ablative plural -īs, the accusative plural -ōs, -ās, the nominative plural
// and the dative singular in -ī, the genitive -īus.
std::string markPronoun(const std::string& f, const Tag& t) {
  static const std::pair<const char*, const char*> kWhole[] = {
      {"nos", "nōs"},     {"vos", "vōs"},      {"me", "mē"},         {"te", "tē"},         {"se", "sē"},
      {"sese", "sēsē"},   {"tu", "tū"},        {"nobis", "nōbīs"},   {"vobis", "vōbīs"},   {"mecum", "mēcum"},
      {"tecum", "tēcum"}, {"secum", "sēcum"},  {"nobiscum", "nōbīscum"}, {"vobiscum", "vōbīscum"},
      {"mei", "meī"},     {"tui", "tuī"},      {"sui", "suī"},       {"nostri", "nostrī"}, {"vestri", "vestrī"},
      {"mihi", "mihi"},   {"tibi", "tibi"},    {"sibi", "sibi"},     {"cui", "cui"},       {"huic", "huic"},
      {"duo", "duo"},     {"tres", "trēs"},    {"ambo", "ambō"},     {"hi", "hī"},         {"qui", "quī"}};
  for (const auto& [plain, marked] : kWhole)
    if (f == plain) return marked;
  if (f.size() > 3 && endsWith(f, "dem")) {
    if (f == "idem") return t.gender == Gender::M ? "īdem" : "idem";
    std::string base = f.substr(0, f.size() - 3);
    const bool n = base.back() == 'n';
    if (n) base.back() = 'm';
    std::string m = markPronoun(base, t);
    if (n) m.back() = 'n';
    return m + "dem";
  }
  if (t.kase == Case::Abl && t.number != Number::Pl) {
    if (f == "hoc") return "hōc";
    if (f == "hac") return "hāc";
    if (endsWith(f, "a")) return retail(f, "a", "ā");
    if (endsWith(f, "o")) return retail(f, "o", "ō");
  }
  if (endsWith(f, "orum")) return retail(f, "orum", "ōrum");
  if (endsWith(f, "arum")) return retail(f, "arum", "ārum");
  if (endsWith(f, "obus")) return retail(f, "obus", "ōbus");
  if (endsWith(f, "abus")) return retail(f, "abus", "ābus");
  if (t.number == Number::Pl && (t.kase == Case::Dat || t.kase == Case::Abl) && endsWith(f, "is"))
    return retail(f, "is", "īs");
  if (t.number == Number::Pl && t.kase == Case::Acc && endsWith(f, "os")) return retail(f, "os", "ōs");
  if (t.number == Number::Pl && t.kase == Case::Acc && endsWith(f, "as")) return retail(f, "as", "ās");
  if (t.kase == Case::Gen && endsWith(f, "ius") && f != "alius") return retail(f, "ius", "īus");
  if (endsWith(f, "i") && (t.kase == Case::Dat || (t.kase == Case::Nom && t.number == Number::Pl) ||
                           (t.kase == Case::Nom && endsWith(f, "qui"))))
    return retail(f, "i", "ī");
  return f;
}

void addForms(Lexeme& lx, const std::string& cell, const char* suffix, const Tag& tag) {
  if (cell == "-" || cell.empty()) return;
  for (const std::string& alt : split(cell, '/'))
    lx.extra.push_back({withSuffix(alt, suffix), tag, withSuffix(markPronoun(alt, tag), suffix)});
}

}  // namespace

bool parsePronoun(std::string_view latin, const std::vector<std::string>& parts, std::vector<Lexeme>& out) {
  for (const Table& t : kGendered) {
    if (latin != t.latin) continue;
    Lexeme lx;
    lx.kind = t.kind;
    lx.headword = parts[0];
    lx.layout = adjectiveLayout;
    const std::vector<std::string> rows = split(t.forms, '|');
    for (std::size_t r = 0; r < rows.size() && r < 6; ++r) {
      const std::vector<std::string> cells = split(rows[r], ' ');
      for (std::size_t c = 0; c < cells.size() && c < 6; ++c) {
        const Gender g = c % 3 == 0 ? Gender::M : c % 3 == 1 ? Gender::F : Gender::N;
        addForms(lx, cells[c], t.suffix, adjTag(kCases[r], c < 3 ? Number::Sg : Number::Pl, g, Degree::None));
      }
    }
    out.push_back(std::move(lx));
    return true;
  }
  for (const Personal& p : kPersonal) {
    if (latin != p.latin) continue;
    Lexeme lx;
    lx.kind = Kind::Pronoun;
    lx.headword = parts[0];
    lx.layout = nounLayout;
    const std::vector<std::string> cells = split(p.forms, ' ');
    for (std::size_t c = 0; c < cells.size() && c < 6; ++c) addForms(lx, cells[c], nullptr, nounTag(kCases[c], p.number));
    // the ablative with cum written as one word: mecum, nobiscum
    if (p.withCum != nullptr)
      lx.extra.push_back({p.withCum, nounTag(Case::Abl, p.number), markPronoun(p.withCum, nounTag(Case::Abl, p.number))});
    out.push_back(std::move(lx));
    return true;
  }
  if (latin == "milia, ium, n") {
    std::vector<Lexeme> made;
    if (!parseNoun(parts, made)) return false;
    for (Lexeme& lx : made) {
      lx.kind = Kind::Numeral;
      out.push_back(std::move(lx));
    }
    return true;
  }
  return false;
}

}  // namespace quelmo::morph::nominal
