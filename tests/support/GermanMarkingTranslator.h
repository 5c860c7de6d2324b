#pragma once

#include "core/Texts.h"
#include "support/GermanCatalogue.h"
#include "support/MarkingTranslator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTranslator>
#include <gtest/gtest.h>

#include <memory>

namespace pelvane {

// The German run of a view, marked for UnmarkedTexts: every text of the program's German catalogue
// (the one built beside the program) reads "[Beenden]", and a text the catalogue has no German for
// stays English and unmarked, so a text the translation tool never saw (built in a loop, kept in a
// table, passed on before it is looked up) is found as surely as one never looked up. Qt's own texts
// (of other contexts) count as translated: Qt's German catalogue has them. Only in the tests of the
// program's views, which know where the program is built.
class GermanMarkingTranslator final : public QTranslator {
public:
    GermanMarkingTranslator()
    {
        m_loaded = loadGermanCatalogue(m_german);
        QCoreApplication::installTranslator(this);
    }
    ~GermanMarkingTranslator() override { QCoreApplication::removeTranslator(this); }

    // Whether the German catalogue was found; without it nothing would be marked.
    bool isLoaded() const { return m_loaded; }

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation = nullptr,
        int n = -1) const override
    {
        if (qstrcmp(context, textContext) != 0)
            return u'[' + QString::fromUtf8(source) + u']';
        const QString german = m_german.translate(context, source, disambiguation, n);
        return german.isEmpty() ? QString() : u'[' + german + u']';
    }

private:
    QTranslator m_german;
    bool m_loaded = false;
};

// The two marked runs a test of a view's texts makes: every text looked up marked (what never goes
// through the translation stays unmarked), then the German catalogue's texts marked (what has no
// German stays unmarked).
enum class Marking { everyLookup, german };
inline constexpr Marking markings[] {Marking::everyLookup, Marking::german};

inline const char* markingName(Marking marking)
{
    return marking == Marking::german ? "German" : "every lookup";
}

inline std::unique_ptr<QTranslator> markingTranslator(Marking marking)
{
    if (marking == Marking::everyLookup)
        return std::make_unique<MarkingTranslator>();
    auto german = std::make_unique<GermanMarkingTranslator>();
    if (!german->isLoaded())
        ADD_FAILURE() << "the German catalogue is not built beside the program";
    return german;
}

} // namespace pelvane
