#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace pelvane {

// The one translation context of the program's own texts.
inline constexpr char textContext[] = "pelvane";

// The program's own texts. Every call is written `Text::localized("…")`: lupdate reads it as a text
// of the context "pelvane" wherever it stands, so the catalogue and the lookups agree.
class Text final {
    Q_DECLARE_TR_FUNCTIONS(pelvane)

public:
    // A user-visible text in the current application language; the English text is the key, so a
    // text without a translation shows in English. Fixed names ("Liquid Glass", "AirDrop") are never
    // passed through here.
    static QString localized(const char* english)
    {
        return QCoreApplication::translate(textContext, english);
    }

    // A localized text with numbers or names in it: the English key marks each integer "%lld" and
    // each text "%@", and `values` fill them in order ("Session %lld of %lld" with 2 and 4).
    static QString localized(const char* english, const QStringList& values);
};

} // namespace pelvane
