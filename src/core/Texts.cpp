/*
 * Fills the markers of a translated text in one pass from left to right, so a marker inside a
 * filled-in value is never itself filled.
 */
#include "core/Texts.h"

namespace pelvane {

QString Text::localized(const char* english, const QStringList& values)
{
    const QString text = localized(english);
    QString result;
    qsizetype next = 0;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype length = 0;
        if (text.mid(i, 4) == u"%lld")
            length = 4;
        else if (text.mid(i, 2) == u"%@")
            length = 2;
        // Once the values run out, further markers stay as written; surplus values are ignored.
        if (length > 0 && next < values.size()) {
            result += values[next++];
            i += length;
        } else {
            result += text[i++];
        }
    }
    return result;
}

} // namespace pelvane
