#include "core/widgets/WidgetKindSets.h"
#include "support/GermanCatalogue.h"
#include "support/QtPrinters.h"
#include "support/ScopedLocale.h"
#include "support/Snapshot.h"
#include "support/WholeTexts.h"
#include "support/WidgetContexts.h"
#include "widgets/host/WidgetRegistry.h"
#include "widgets/host/WidgetView.h"
#include "widgets/kit/WidgetReadout.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTranslator>
#include <gtest/gtest.h>

#include <memory>

namespace pelvane {
namespace {

using testing::cutTexts;

// Every widget kind in every style, as a left or right Dock of every size from the smallest icons
// to large ones shows it, in English, in German, and in German with the dates and figures of the
// US: no text is cut or reaches out of its view, since each may shrink and a side Dock's caption
// may wrap between its words.
TEST(SideDockReadouts, NoReadoutTextIsCutOnSideDocks)
{
    QTranslator german;
    ASSERT_TRUE(loadGermanCatalogue(german));
    struct Language {
        bool inGerman;
        const char* locale;
    };
    for (const auto [inGerman, localeName] :
        {Language {false, "en_US"}, Language {true, "de_DE"}, Language {true, "en_US"}}) {
        const ScopedLocale locale(localeName);
        if (inGerman)
            QCoreApplication::installTranslator(&german);
        QStringList cut;
        for (const WidgetKind kind : availableWidgetKinds()) {
            for (const WidgetStyle& style : styles(kind)) {
                for (const DockEdge edge : {DockEdge::left, DockEdge::right}) {
                    for (const double unit : {32.0, 40.0, 48.0, 56.0, 64.0, 80.0, 96.0}) {
                        const WidgetContext context = widgetContext(kind, edge, unit, style);
                        std::unique_ptr<WidgetView> view(WidgetRegistry::view(kind, context));
                        view->resize(context.size.toSize());
                        view->show();
                        QApplication::sendPostedEvents();
                        saveSnapshot(renderWidget(*view, QColor(200, 200, 205)),
                            QStringLiteral("%1-%2-%3-%4-%5")
                                .arg(QString::fromLatin1(inGerman ? "de-" : "en-")
                                        + QString::fromLatin1(localeName),
                                    rawName(kind), style.id,
                                    edge == DockEdge::left ? QStringLiteral("left") : QStringLiteral("right"))
                                .arg(unit));
                        for (const QString& text : cutTexts(*view))
                            cut << QStringLiteral("%1 %2 %3 %4: %5")
                                       .arg(rawName(kind), style.id,
                                           edge == DockEdge::left ? QStringLiteral("left")
                                                                  : QStringLiteral("right"))
                                       .arg(unit)
                                       .arg(text);
                    }
                }
            }
        }
        if (inGerman)
            QCoreApplication::removeTranslator(&german);
        EXPECT_TRUE(cut.isEmpty()) << (inGerman ? "German, " : "English, ") << localeName << ":\n"
                                   << cut.join(u'\n').toStdString();
    }
}

} // namespace
} // namespace pelvane
