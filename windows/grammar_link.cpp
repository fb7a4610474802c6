#include "windows/grammar_link.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "textbook/textbook.h"
#include "windows/application.h"
#include "windows/forms.h"
#include "windows/tch.h"

namespace quelmo::windows {

namespace {

const QString kNoun = QStringLiteral("Имя существительное");
const QString kAdjective = QStringLiteral("Имя прилагательное");
const QString kVerb = QStringLiteral("Глагол");

GrammarClass declension(int n) {
  static const char* const ordinals[] = {"Первое", "Второе", "Третье", "Четв[её]ртое", "Пятое"};
  return {QStringLiteral("%1-е склонение").arg(n), kNoun,
          QRegularExpression(QStringLiteral("§\\s*\\d+\\.\\s*%1 склонение").arg(QString::fromUtf8(ordinals[n - 1])))};
}

GrammarClass conjugation(const QString& roman, const QString& pattern) {
  return {roman + QStringLiteral(" спряжение"), kVerb, QRegularExpression(pattern)};
}

bool isGender(const QString& s) {
  return s == QLatin1String("m") || s == QLatin1String("f") || s == QLatin1String("n") ||
         s == QLatin1String("m, f") || s == QLatin1String("c");
}

}  // namespace

std::optional<GrammarClass> grammarClassOf(const QString& latin) {
  // The value up to a note in brackets or a dash, split at the commas.
  // Long vowels and stress may be marked (amō, amāre): the letters alone count.
  QString letters;
  for (QChar c : latin.normalized(QString::NormalizationForm_D)) {
    if (c.category() != QChar::Mark_NonSpacing) letters += c;
  }
  QString value = letters.section(QLatin1Char('('), 0, 0).section(QStringLiteral(" - "), 0, 0).trimmed().toLower();
  QStringList parts = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
  for (QString& p : parts) p = p.trimmed();
  if (parts.size() < 2) return std::nullopt;
  const QString& first = parts[0];
  const QString& second = parts[1];
  if (first.contains(QLatin1Char(' '))) return std::nullopt;

  // Nouns: nominative, genitive, gender.
  if (parts.size() >= 3 && isGender(parts.mid(2).join(QStringLiteral(", ")))) {
    if (second.endsWith(QLatin1String("ae"))) return declension(1);
    if (second.endsWith(QLatin1String("ei")) && first.endsWith(QLatin1String("es"))) return declension(5);
    if (second.endsWith(QLatin1String("i"))) return declension(2);
    if (second.endsWith(QLatin1String("is"))) return declension(3);
    if (second.endsWith(QLatin1String("us"))) return declension(4);
    return std::nullopt;
  }
  // Adjectives: "bonus, a, um", "liber, era, erum"; "fortis, e", "acer, acris, acre", "felix, icis".
  if (parts.size() == 3 && second.endsWith(QLatin1String("a")) && parts[2].endsWith(QLatin1String("um"))) {
    return GrammarClass{QStringLiteral("прилагательное I–II склонения"), kAdjective,
                        QRegularExpression(QStringLiteral("§\\s*\\d+\\.\\s*Прилагательные I–II склонения"))};
  }
  if ((parts.size() == 2 && first.endsWith(QLatin1String("is")) && second == QLatin1String("e")) ||
      (parts.size() == 3 && second.endsWith(QLatin1String("is")) && parts[2].endsWith(QLatin1String("e")))) {
    return GrammarClass{QStringLiteral("прилагательное III склонения"), kAdjective,
                        QRegularExpression(QStringLiteral("§\\s*\\d+\\.\\s*Прилагательные III склонения"))};
  }
  // Verbs: the first person and, last, the infinitive.
  if (parts.size() >= 3 && first.endsWith(QLatin1Char('o'))) {
    const QString& infinitive = parts.last();
    if (infinitive.endsWith(QLatin1String("are"))) return conjugation("I", QStringLiteral("\\s-O,\\s+-Are\\s+I спряжение"));
    if (infinitive.endsWith(QLatin1String("ire"))) return conjugation("IV", QStringLiteral("\\s-iO,\\s+-Ire\\s+IV спряжение"));
    if (infinitive.endsWith(QLatin1String("ere"))) {
      if (first.endsWith(QLatin1String("eo"))) return conjugation("II", QStringLiteral("\\s-eO,\\s+-Ere\\s+II спряжение"));
      if (first.endsWith(QLatin1String("io"))) return conjugation("III", QStringLiteral("Смешанное \\(III b\\) спряжение"));
      return conjugation("III", QStringLiteral("\\s-O,\\s+-ere\\s+III спряжение"));
    }
  }
  return std::nullopt;
}

void addGrammarLink(TF_forms* forms, const std::function<QWidget*()>& openTextbook) {
  auto* layout = qobject_cast<QBoxLayout*>(forms->layout());
  if (!layout) return;
  auto* link = new QLabel(forms);
  link->setObjectName(QStringLiteral("L_grammar"));
  link->setTextFormat(Qt::RichText);
  link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  layout->insertWidget(1, link);
  auto update = [forms, link] {
    const std::optional<GrammarClass> c = grammarClassOf(forms->L_entry->text());
    link->setVisible(c.has_value());
    if (c) {
      link->setText(QStringLiteral("%1 — <a href=\"textbook\">в учебнике: %2</a>").arg(c->label, c->section));
    }
    forms->layout()->activate();  // the line takes its place at once, not over the headword
  };
  QObject::connect(forms->M_forms->document(), &QTextDocument::contentsChanged, link, update);
  update();
  QObject::connect(link, &QLabel::linkActivated, link, [forms, openTextbook] {
    runGuarded([&] {
      const std::optional<GrammarClass> c = grammarClassOf(forms->L_entry->text());
      if (!c) return;
      auto* tch = qobject_cast<TF_tch*>(openTextbook());
      if (!tch) return;
      const int section = tch->CB_select->findText(c->section);
      if (section < 0) return;
      tch->CB_select->setCurrentIndex(section);
      tch->CB_selectChange();
      QPlainTextEdit* pane = tch->memo(section + 1);
      for (QTextBlock b = pane->document()->begin(); b.isValid(); b = b.next()) {
        if (!c->heading.match(b.text()).hasMatch()) continue;
        QTextCursor cursor(b);
        pane->setTextCursor(cursor);
        // The heading at the top of the pane.
        pane->moveCursor(QTextCursor::End);
        pane->setTextCursor(cursor);
        pane->ensureCursorVisible();
        break;
      }
    });
  });
}

}  // namespace quelmo::windows
