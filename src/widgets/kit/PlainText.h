#pragma once

#include <QString>
#include <QTextDocument>

namespace pelvane {

// Outside text (file names, titles from files) as a tool tip that shows exactly that text: Qt
// renders a tool tip that looks like markup as rich text, so such text is escaped and kept
// whitespace-exact.
inline QString plainToolTip(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

} // namespace pelvane
