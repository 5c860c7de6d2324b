#pragma once

#include "core/help/Question.h"
#include "core/help/Tutorial.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pelvane {

// The fixed texts of the Help tab, in the order the page shows them, and the rule by which its
// search field picks entries.
namespace HelpContent {

// The five how-tos, "Getting started" first.
const QList<Tutorial>& tutorials();
// The twelve questions, "Apple’s Dock still shows up." first.
const QList<Question>& questions();

// The search text as it is matched: spaces and tabs taken off both ends, line breaks kept.
QString trimmedSearch(const QString& search);

// Whether an entry whose texts (in the language shown) are `texts` is shown for `search`: every
// entry for a search that is empty once trimmed, else one of whose texts contains the trimmed search,
// ignoring case but not accents.
bool matches(const QStringList& texts, const QString& search);

// The texts of an entry in the current application language, in the order they are searched.
QStringList texts(const Tutorial& tutorial);
QStringList texts(const Question& question);

} // namespace HelpContent

} // namespace pelvane
