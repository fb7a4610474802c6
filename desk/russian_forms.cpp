#include "desk/russian_forms.h"

#include <hunspell.hxx>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

namespace quelmo::desk {

namespace {

// Forms that the dictionary's stemming leaves as they are, because it lists
// them as words of their own: suppletive and irregular forms, the oblique
// cases of the pronouns, plurals in -ья and -еса. One line a form group:
// the dictionary form(s) before the colon, the forms after it.
constexpr const char* kIrregular = R"(
идти: шел шла шло шли иду идешь идет идем идете идут
пойти: пошел пошла пошло пошли пойду пойдешь пойдет пойдем пойдете пойдут
прийти: пришел пришла пришло пришли приду придешь придет придем придете придут
уйти: ушел ушла ушло ушли уйду уйдешь уйдет уйдем уйдете уйдут
войти: вошел вошла вошло вошли войду войдешь войдет войдем войдете войдут
выйти: вышел вышла вышло вышли выйду выйдешь выйдет выйдем выйдете выйдут
найти: нашел нашла нашло нашли найду найдешь найдет найдем найдете найдут
люди человек: людей людям людьми людях
дети ребенок: детей детям детьми детях
мать: матери матерью матерей матерям матерями матерях
дочь: дочери дочерью дочерей дочерям дочерьми дочерях
имя: имени именем имена имен именам именами именах
время: времени временем времена времен временам временами временах
знамя: знамени знаменем знамена знамен
семя: семени семенем семена семян
племя: племени племенем племена племен
путь: пути путем
есть: ел ела ело ели ем ешь ест едим едите едят
дать: дам дашь даст дадим дадите дадут
хотеть: хочу хочешь хочет хотим хотите хотят
бежать: бегу бежишь бежит бежим бежите бегут
мочь: могу можешь может можем можете могут мог могла могло могли
лечь: лег легла легло легли лягу ляжешь ляжет ляжем ляжете лягут
сесть: сел села село сели сяду сядешь сядет сядем сядете сядут
я: меня мне мной мною
ты: тебя тебе тобой тобою
мы: нас нам нами
вы: вас вам вами
он: его него ему нему нем
он они: им ним
она: ее нее ей ней ею нею
они: их них ими ними
себя: себе собой собою
кто: кого кому кем ком
что: чего чему чем
хороший: лучше лучший лучшая лучшее лучшие
плохой: хуже худший худшая худшее худшие
большой: больше больший
маленький: меньше меньший
брат: братья братьев братьям братьями братьях
друг: друзья друзей друзьям друзьями друзьях
сын: сыновья сыновей сыновьям сыновьями сыновьях
дерево: деревья деревьев деревьям деревьями деревьях
лист: листья листьев листьям листьями листьях
небо: небеса небес небесам небесами небесах
чудо: чудеса чудес чудесам чудесами чудесах
ухо: уши ушей ушам ушами ушах
око: очи очей очам очами очах
церковь: церкви церковью церквей церквам
любовь: любви любовью
лев: льва льву львом льве львы львов львам львами львах
сон: сна сну сном сне сны снов
рот: рта рту ртом рте
день: дня дню днем дне дни дней дням днями днях
)";

// Windows-1251 letters of Russian and UTF-8, the dictionary's encoding.
std::string toUtf8(const std::string& cp1251) {
  std::string out;
  for (unsigned char c : cp1251) {
    unsigned cp;
    if (c >= 0xC0) {
      cp = 0x410 + (c - 0xC0);
    } else if (c == 0xA8) {
      cp = 0x401;
    } else if (c == 0xB8) {
      cp = 0x451;
    } else if (c == '-') {
      cp = c;
    } else {
      return {};
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// Back to Windows-1251, lower case, ё as е; empty when a character is no
// Russian letter or hyphen.
std::string fromUtf8Folded(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = utf8[i];
    unsigned cp;
    if (c < 0x80) {
      cp = c;
      i += 1;
    } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
      cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
      i += 2;
    } else {
      return {};
    }
    if (cp == 0x401 || cp == 0x451) {
      out += static_cast<char>(0xE5);  // е
    } else if (cp >= 0x410 && cp <= 0x42F) {
      out += static_cast<char>(0xE0 + (cp - 0x410));
    } else if (cp >= 0x430 && cp <= 0x44F) {
      out += static_cast<char>(0xE0 + (cp - 0x430));
    } else if (cp == '-') {
      out += '-';
    } else {
      return {};
    }
  }
  return out;
}

// Lower case with е for ё, or empty for anything but Russian letters and hyphens.
std::string foldWord(const std::string& cp1251) {
  std::string out;
  bool letter = false;
  for (unsigned char c : cp1251) {
    if (c >= 0xE0) {
      out += static_cast<char>(c);
    } else if (c >= 0xC0) {
      out += static_cast<char>(c + 0x20);
    } else if (c == 0xA8 || c == 0xB8) {
      out += static_cast<char>(0xE5);
    } else if (c == '-') {
      out += '-';
      continue;
    } else {
      return {};
    }
    letter = true;
  }
  return letter ? out : std::string();
}

void addOnce(std::vector<std::string>& to, const std::string& form) {
  if (!form.empty() && std::find(to.begin(), to.end(), form) == to.end()) to.push_back(form);
}

std::string systemFile(const char* ext) {
  for (const char* dir : {"/usr/share/hunspell/", "/usr/share/myspell/dicts/", "/usr/share/myspell/"}) {
    const std::string path = std::string(dir) + "ru_RU." + ext;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return path;
  }
  return {};
}

}  // namespace

struct RussianForms::Impl {
  std::unique_ptr<Hunspell> hunspell;
  std::map<std::string, std::vector<std::string>> irregular;  // folded form: dictionary forms

  // The stems hunspell gives for the word as spelt, folded.
  std::vector<std::string> stems(const std::string& folded) const {
    std::vector<std::string> out;
    if (!hunspell) return out;
    for (const std::string& s : hunspell->stem(toUtf8(folded))) addOnce(out, fromUtf8Folded(s));
    return out;
  }
};

RussianForms::RussianForms(const std::string& aff, const std::string& dic) : impl_(std::make_unique<Impl>()) {
  const std::string affPath = aff.empty() ? systemFile("aff") : aff;
  const std::string dicPath = dic.empty() ? systemFile("dic") : dic;
  std::error_code ec;
  if (!affPath.empty() && !dicPath.empty() && std::filesystem::exists(affPath, ec) &&
      std::filesystem::exists(dicPath, ec)) {
    impl_->hunspell = std::make_unique<Hunspell>(affPath.c_str(), dicPath.c_str());
  }
  std::istringstream table(kIrregular);
  std::string line;
  while (std::getline(table, line)) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::vector<std::string> lemmas;
    std::istringstream head(line.substr(0, colon));
    for (std::string w; head >> w;) lemmas.push_back(fromUtf8Folded(w));
    std::istringstream forms(line.substr(colon + 1));
    for (std::string w; forms >> w;) {
      for (const std::string& l : lemmas) addOnce(impl_->irregular[fromUtf8Folded(w)], l);
    }
  }
}

RussianForms::~RussianForms() = default;

bool RussianForms::hasDictionary() const { return impl_->hunspell != nullptr; }

std::vector<std::string> RussianForms::dictionaryForms(const std::string& word) const {
  const std::string folded = foldWord(word);
  if (folded.empty()) return {};
  std::vector<std::string> found;
  if (auto it = impl_->irregular.find(folded); it != impl_->irregular.end()) found = it->second;
  for (const std::string& s : impl_->stems(folded)) {
    // The dictionary lists some irregular forms as words of their own
    // (шли: шла): the table knows what they are forms of.
    if (auto it = impl_->irregular.find(s); it != impl_->irregular.end()) {
      for (const std::string& l : it->second) addOnce(found, l);
    } else {
      addOnce(found, s);
    }
  }
  auto others = [&] {
    return std::count_if(found.begin(), found.end(), [&](const std::string& f) { return f != folded; });
  };
  if (others() == 0) {
    // The dictionary may spell the word with ё where it was typed with е:
    // every choice of е letters as ё, for words with a few of them.
    std::vector<std::size_t> es;
    for (std::size_t i = 0; i < folded.size(); ++i) {
      if (static_cast<unsigned char>(folded[i]) == 0xE5) es.push_back(i);
    }
    if (!es.empty() && es.size() <= 4) {
      for (unsigned mask = 1; mask < (1u << es.size()); ++mask) {
        std::string variant = folded;
        for (std::size_t k = 0; k < es.size(); ++k) {
          if (mask & (1u << k)) variant[es[k]] = static_cast<char>(0xB8);
        }
        if (!impl_->hunspell) break;
        for (const std::string& s : impl_->hunspell->stem(toUtf8(variant))) addOnce(found, fromUtf8Folded(s));
      }
    }
  }
  found.erase(std::remove(found.begin(), found.end(), folded), found.end());
  return found;
}

const RussianForms& systemRussianForms() {
  static const RussianForms forms;
  return forms;
}

}  // namespace quelmo::desk
