#include "widgets/host/WidgetRegistry.h"

#include "core/stocks/Stocks.h"
#include "core/time/WorldClockZones.h"
#include "core/weather/WeatherLocation.h"
#include "core/widgets/WidgetKindSets.h"
#include "support/GermanMarkingTranslator.h"
#include "support/UnmarkedTexts.h"
#include "support/WidgetContexts.h"
#include "widgets/calendar/CalendarPopout.h"
#include "widgets/host/CustomizeView.h"
#include "widgets/host/PopoutView.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/note/NoteEditor.h"
#include "widgets/note/NoteWidget.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QMenu>
#include <gtest/gtest.h>

#include <memory>

namespace pelvane {
namespace {

TEST(WidgetRegistry, EverySwitchAgreesWithTheKindSets)
{
    int popouts = 0;
    int customizable = 0;
    for (const WidgetKind kind : availableWidgetKinds()) {
        SCOPED_TRACE(rawName(kind).toStdString());
        const WidgetContext context = widgetContext(kind, DockEdge::bottom);
        const bool popoutBit = (0x33F708u >> static_cast<int>(kind)) & 1;
        const bool customizeBit = (0x321708u >> static_cast<int>(kind)) & 1;

        EXPECT_NE(std::unique_ptr<WidgetView>(WidgetRegistry::view(kind, context)), nullptr);
        EXPECT_EQ(WidgetKindSets::hasPopout(kind), popoutBit);
        EXPECT_EQ(std::unique_ptr<PopoutView>(WidgetRegistry::popout(kind, context)) != nullptr, popoutBit);
        EXPECT_EQ(WidgetKindSets::isCustomizable(kind), customizeBit);
        EXPECT_EQ(std::unique_ptr<CustomizeView>(WidgetRegistry::customize(kind, context)) != nullptr,
            customizeBit);
        // Every kind with its own panel has a popout to show it in.
        EXPECT_TRUE(!customizeBit || popoutBit);
        EXPECT_EQ(WidgetKindSets::canCustomize(kind), customizeBit || styles(kind).size() >= 2);

        QMenu menu;
        WidgetRegistry::addMenuItems(kind, context, menu);
        const bool hasItems = kind != WidgetKind::clock && kind != WidgetKind::airDrop;
        EXPECT_EQ(!menu.actions().isEmpty(), hasItems);
        EXPECT_EQ(WidgetKindSets::hasMenuItems(kind), hasItems);
        popouts += popoutBit;
        customizable += customizeBit;
    }
    EXPECT_EQ(popouts, 12);
    EXPECT_EQ(customizable, 8);
    // Kinds with a popout but no panel of their own still offer the page for their styles.
    for (const WidgetKind kind :
        {WidgetKind::battery, WidgetKind::systemActivity, WidgetKind::networkActivity, WidgetKind::storage})
        EXPECT_TRUE(WidgetKindSets::canCustomize(kind)) << rawName(kind).toStdString();
}

TEST(WidgetRegistry, AViewKeepsItsIdentityAndTakesEachNewContext)
{
    WidgetContext context = widgetContext(WidgetKind::note, DockEdge::bottom);
    std::unique_ptr<WidgetView> view(WidgetRegistry::view(WidgetKind::note, context));
    auto* note = dynamic_cast<NoteWidget*>(view.get());
    ASSERT_NE(note, nullptr);
    NoteEditor* editor = note->editor();
    const qreal bottomSize = editor->font().pointSizeF();

    context = widgetContext(WidgetKind::note, DockEdge::bottom, 96);
    context.item.id = view->context().item.id;
    view->setContext(context);
    EXPECT_EQ(note->editor(), editor);
    EXPECT_EQ(view->context().unit, 96);
    EXPECT_GT(editor->font().pointSizeF(), bottomSize);
}

// Every text a widget shows in the bar, its menu, its popout and its customize page goes through the
// translation; only names and figures stand as they are.
TEST(WidgetRegistry, EveryWidgetTextIsTranslatedIntoGerman)
{
    // City names come from the zone names, as they stand.
    QStringList fixed {QStringLiteral("AM"), QStringLiteral("PM")};
    for (const char* zone : WorldClockZones::common)
        fixed << WorldClockZones::cityName(QString::fromLatin1(zone));
    // So do the stock symbols a new stocks widget watches and the place a new weather widget shows.
    fixed << Stocks::defaultSymbols() << WeatherLocation::kassel().place;
    // The calendar popout's date, today's or, past midnight, tomorrow's, in the locale's words.
    for (const QDate day : {QDate::currentDate(), QDate::currentDate().addDays(1)})
        fixed << CalendarPopout::weekdayTitle(day) << CalendarPopout::dayMonthText(day);
    // The stocks list's prompt ("AAPL, MSFT, SAP.DE") stands as written in every language.
    fixed << QStringLiteral("SAP.DE");
    for (const Marking marking : markings) {
        SCOPED_TRACE(markingName(marking));
        const auto translator = markingTranslator(marking);
        UnmarkedTexts texts(fixed);
        for (const WidgetKind kind : availableWidgetKinds()) {
            for (const WidgetStyle& style : styles(kind)) {
                for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
                    const WidgetContext context = widgetContext(kind, edge, 48, style);
                    std::unique_ptr<WidgetView> view(WidgetRegistry::view(kind, context));
                    texts.walk(*view);
                }
            }
            const WidgetContext context = widgetContext(kind, DockEdge::bottom);
            if (std::unique_ptr<PopoutView> popout(WidgetRegistry::popout(kind, context)); popout)
                texts.walk(*popout);
            if (std::unique_ptr<CustomizeView> page(WidgetRegistry::customize(kind, context)); page)
                texts.walk(*page);
            QMenu menu;
            WidgetRegistry::addMenuItems(kind, context, menu);
            texts.walk(menu);
        }
        EXPECT_TRUE(texts.found().isEmpty()) << texts.found().join(u'\n').toStdString();
    }
}

bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

// Checks the controls `view` shows: each has a name, and Tab reaches it (a disabled one aside, which
// Tab passes by). Returns how many it checked.
int expectControlsNamedAndReachedByTab(QWidget& view)
{
    view.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    int checked = 0;
    for (QWidget* widget : view.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&view) || !widget->isEnabled())
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        if (!face || !isControl(face->role()))
            continue;
        ++checked;
        const std::string what = std::string(widget->metaObject()->className()) + " \""
            + face->text(QAccessible::Name).toStdString() + '"';
        EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty()) << what << " has no name";
        EXPECT_TRUE(widget->focusPolicy() & Qt::TabFocus) << what << " is not reached by Tab";
    }
    return checked;
}

// What a screen reader and the keyboard meet in every popout as it opens, and on every customize
// page ("Include All-Day Events" is a switch called so).
TEST(WidgetRegistry, EveryPopoutsAndCustomizePagesControlsAreNamedAndReachedByTab)
{
    int popouts = 0;
    int pages = 0;
    for (const WidgetKind kind : availableWidgetKinds()) {
        const WidgetContext context = widgetContext(kind, DockEdge::bottom);
        SCOPED_TRACE(rawName(kind).toStdString());
        if (std::unique_ptr<PopoutView> popout(WidgetRegistry::popout(kind, context)); popout)
            popouts += expectControlsNamedAndReachedByTab(*popout);
        if (std::unique_ptr<CustomizeView> page(WidgetRegistry::customize(kind, context)); page)
            pages += expectControlsNamedAndReachedByTab(*page);
    }
    EXPECT_GT(popouts, 12);
    EXPECT_GT(pages, 8);
}

} // namespace
} // namespace pelvane
