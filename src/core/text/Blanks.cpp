/*
 * Strips blanks from both ends of a text by moving two indexes inwards; an all-blank text becomes
 * empty.
 */
#include "core/text/Blanks.h"

namespace pelvane {

namespace {

bool isBlank(QChar c)
{
    // Unicode classes the tab as a control character, so the category test alone would miss it.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

} // namespace

QString trimmedBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text.at(start)))
        ++start;
    while (end > start && isBlank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

} // namespace pelvane
