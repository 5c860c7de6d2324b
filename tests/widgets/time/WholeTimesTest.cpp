#include "core/time/IsoInstant.h"
#include "core/time/Region.h"
#include "model/DockModelFixture.h"
#include "support/GermanCatalogue.h"
#include "support/ScopedLocale.h"
#include "support/ScopedTimeZone.h"
#include "support/Snapshot.h"
#include "support/WholeTexts.h"
#include "widgets/host/WidgetRegistry.h"
#include "widgets/host/WidgetView.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTranslator>
#include <gtest/gtest.h>

#include <memory>

namespace pelvane {
namespace {

using testing::cutTexts;
using testing::DockModelTest;

// Makes a region the user's for as long as it lives, then puts back the one before.
class ScopedRegion {
public:
    explicit ScopedRegion(std::optional<QLocale> region)
        : m_previous(Region::current())
    {
        Region::setCurrent(std::move(region));
    }
    ~ScopedRegion() { Region::setCurrent(m_previous); }
    ScopedRegion(const ScopedRegion&) = delete;
    ScopedRegion& operator=(const ScopedRegion&) = delete;

private:
    std::optional<QLocale> m_previous;
};

// The languages and regions a time is read in: English in the United States, German in Germany,
// and German texts with the United States' 12-hour clock.
struct Speech {
    const char* name;
    const char* locale;
    const char* region;
    bool germanTexts;
};
constexpr Speech speeches[] = {
    {"en_US", "en_US", "en_US", false},
    {"de_DE", "de_DE", "de_DE", true},
    {"German in the US", "de_DE", "en_US", true},
};

// Every tile and style that shows a time of day or a time left, with the options that make it show
// one: the local time is UTC, and London keeps it in January.
struct Shown {
    WidgetKind kind;
    const char* style;
    // The options for a time of day `at` (the alarm's own time, a countdown's target).
    std::function<QMap<QString, QString>(const QDateTime& at)> settings;
};

QMap<QString, QString> none(const QDateTime&)
{
    return {};
}

const QList<Shown>& shownTimes()
{
    static const QList<Shown> shown {
        {WidgetKind::clock, "analog", none},
        {WidgetKind::clock, "digital", none},
        {WidgetKind::clock, "seconds", none},
        {WidgetKind::worldClock, "city",
            [](const QDateTime&) {
                return QMap<QString, QString> {{QStringLiteral("zones"), QStringLiteral("Europe/London")}};
            }},
        {WidgetKind::worldClock, "cities",
            [](const QDateTime&) {
                return QMap<QString, QString> {{QStringLiteral("zones"),
                    QStringLiteral("Europe/London,Africa/Abidjan,Atlantic/Reykjavik,Africa/Accra")}};
            }},
        {WidgetKind::alarm, nullptr,
            [](const QDateTime& at) {
                return QMap<QString, QString> {{QStringLiteral("time"), at.time().toString(u"HH:mm")},
                    {QStringLiteral("enabled"), QStringLiteral("1")}};
            }},
        // A day less a minute left ("23h 59m"), and the most days with hours.
        {WidgetKind::countdown, nullptr,
            [](const QDateTime& at) {
                return QMap<QString, QString> {
                    {QStringLiteral("target"), IsoInstant::format(at.addSecs(1439 * 60))},
                    {QStringLiteral("title"), QStringLiteral("Trip")}};
            }},
        {WidgetKind::countdown, nullptr,
            [](const QDateTime& at) {
                return QMap<QString, QString> {
                    {QStringLiteral("target"), IsoInstant::format(at.addDays(999).addSecs(23 * 3600 + 60))}};
            }},
        {WidgetKind::stopwatch, nullptr, none},
        {WidgetKind::quickTimer, nullptr, none},
        {WidgetKind::focusTimer, nullptr, none},
        {WidgetKind::hydration, nullptr, none},
    };
    return shown;
}

class WholeTimesTest : public DockModelTest {
protected:
    WholeTimesTest() { EXPECT_TRUE(loadGermanCatalogue(german)); }

    QTranslator german;
    ScopedTimeZone utc {"UTC"};
};

// The day's widest times (two-digit hours with either marker, noon, midnight and the last minute)
// and a narrow one, in each language and region, on every edge at the icon sizes the bar takes and
// the gallery's: every time-showing tile draws each of its texts whole, inside the tile. The tiles
// at 10:08, 12:30 and 23:59 are saved as one picture per time and language.
TEST_F(WholeTimesTest, EveryTimeReadsWholeAtEveryHourInEveryLanguageAndOnEveryEdge)
{
    const QTime times[] = {QTime(0, 0), QTime(9, 41), QTime(10, 8), QTime(10, 10), QTime(12, 30),
        QTime(12, 59), QTime(22, 22), QTime(23, 59)};
    const DockEdge edges[] = {DockEdge::bottom, DockEdge::left, DockEdge::right};
    const double units[] = {32, 44, 64, 128};
    const auto model = makeModel();
    for (const Speech& speech : speeches) {
        const ScopedLocale locale(speech.locale);
        const ScopedRegion region(QLocale(QString::fromLatin1(speech.region)));
        if (speech.germanTexts)
            QCoreApplication::installTranslator(&german);
        QStringList cut;
        // The tiles at the gallery's size on a bottom and a left Dock, at the times pictured.
        QMap<QTime, QList<QImage>> pictured;
        for (const QTime time : times) {
            const QDateTime now(QDate(2026, 1, 5), time, Qt::UTC);
            clock.setNow(now);
            for (const Shown& shown : shownTimes()) {
                const WidgetStyle style = shown.style
                    ? pelvane::style(shown.kind, QString::fromLatin1(shown.style))
                    : defaultStyle(shown.kind);
                for (const DockEdge edge : edges) {
                    for (const double unit : units) {
                        const DockItem item {
                            QUuid::createUuid(), DockItem::Kind::widget(shown.kind), shown.settings(now)};
                        const WidgetContext context {
                            item, model.get(), edge, unit, style, size(unit, style, edge)};
                        std::unique_ptr<WidgetView> view(WidgetRegistry::view(shown.kind, context));
                        view->resize(context.size.toSize());
                        view->show();
                        for (const QString& text : cutTexts(*view))
                            cut << QStringLiteral("%1 %2 %3 %4 at %5: %6")
                                       .arg(rawName(shown.kind), style.id, rawName(edge))
                                       .arg(unit)
                                       .arg(time.toString(u"HH:mm"), text);
                        if ((time == QTime(10, 8) || time == QTime(12, 30) || time == QTime(23, 59))
                            && unit == 44 && edge != DockEdge::right)
                            pictured[time] << renderWidget(*view, QColor(236, 236, 240));
                    }
                }
            }
        }
        if (speech.germanTexts)
            QCoreApplication::removeTranslator(&german);
        for (auto [time, images] : pictured.asKeyValueRange()) {
            QImage sheet(900, 520, QImage::Format_ARGB32_Premultiplied);
            sheet.fill(QColor(236, 236, 240));
            QPainter painter(&sheet);
            QPoint next(10, 10);
            for (const QImage& image : images) {
                if (next.x() + image.width() > sheet.width())
                    next = QPoint(10, next.y() + 130);
                painter.drawImage(next, image);
                next.rx() += image.width() + 10;
            }
            saveSnapshot(
                sheet, QString::fromLatin1(speech.name).replace(u' ', u'-') + time.toString(u"-HHmm"));
        }
        EXPECT_TRUE(cut.isEmpty()) << speech.name << ":\n" << cut.join(u'\n').toStdString();
    }
}

} // namespace
} // namespace pelvane
