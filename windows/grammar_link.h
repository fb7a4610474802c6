// The link from the forms window to the textbook: the declension or
// conjugation of a dictionary entry, read from its dictionary form (the
// genitive of a noun, the endings of an adjective, the first person and the
// infinitive of a verb), and the place of the textbook that describes it.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
class TF_forms;

namespace quelmo::windows {

struct GrammarClass {
  QString label;         // "1-е склонение", "III спряжение"
  QString section;       // the textbook section's title
  QRegularExpression heading;  // the line of the section where it is described
};

// The class of an entry's Latin value ("rosa, ae, f"); none for an entry whose
// form says nothing certain (indeclinable words, irregular verbs, phrases).
std::optional<GrammarClass> grammarClassOf(const QString& latin);

// Adds to the forms window a line naming the class of the entry shown, which
// opens that place of the textbook with one click (`openTextbook` shows the
// textbook window and returns it).
void addGrammarLink(TF_forms* forms, const std::function<QWidget*()>& openTextbook);

}  // namespace quelmo::windows
