/*
 * Checks the page that customizes one widget: its optional panel and its optional style section
 * with a picker. The page does not hold the settings itself. Picking a style writes to the model,
 * the model announces a changed layout, and the fixture answers by handing the page a new context.
 * Tests without a model build the context by hand and look only at what the page makes of it.
 */
#include "widgets/popout/PopoutCustomizePage.h"

#include "model/DockModelFixture.h"
#include "support/WidgetContexts.h"
#include "widgets/host/CustomizeView.h"
#include "widgets/kit/CustomizePicker.h"
#include "widgets/kit/CustomizeSection.h"
#include "widgets/kit/ElidedLabel.h"

#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

using testing::DockModelTest;
using testing::widgetItem;

const QString styleKey = QStringLiteral("style");
const QString sizeKey = QStringLiteral("size");

class PopoutCustomizePageTest : public DockModelTest {
protected:
    // Looks the item up afresh by its id, since the copy a test made at the start keeps its old
    // settings. A missing item is recorded as a failure and a default item is returned, so the
    // test goes on instead of stopping here.
    DockItem liveItem(const DockModel& model, const QUuid& id)
    {
        for (const DockItem& item : model.layout().activeProfile().items) {
            if (item.id == id)
                return item;
        }
        ADD_FAILURE() << "the item is gone";
        return {};
    }

    // As the popout does: every change of the model hands the page its item's new context.
    void followModel(DockModel& model, PopoutCustomizePage& page)
    {
        // The page is the receiver, so the connection ends with it. The id is read from the page's
        // present context at each change, and the new context is built from the model as it then
        // stands.
        QObject::connect(&model, &DockModel::layoutChanged, &page,
            [&] { page.setContext(WidgetContext::make(liveItem(model, page.context().item.id), model)); });
    }

    // Triggers the menu's action as a user's choice would. The title must match exactly, and the
    // search stops at the first match because triggering may change the page.
    static void choose(PopoutCustomizePage& page, const QString& title)
    {
        for (QAction* action : page.stylePicker()->button()->menu()->actions()) {
            if (action->text() == title) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no style titled " << title.toStdString();
    }
};

TEST_F(PopoutCustomizePageTest, PickingAStyleWritesItThenDropsTheLegacySize)
{
    // A calendar from before styles: its "small" size stands for the "next" style.
    const DockItem calendar = widgetItem(WidgetKind::calendar, {{sizeKey, QStringLiteral("small")}});
    const auto model = makeModel({calendar});
    PopoutCustomizePage page(WidgetContext::make(calendar, *model));
    // Connected before the recorder below, so at each change the page has its new context before
    // the settings are noted.
    followModel(*model, page);
    // With no style set, the old size "small" decides which style is shown.
    EXPECT_EQ(page.stylePicker()->shownTitle(), style(WidgetKind::calendar, u"next").title);

    QList<QMap<QString, QString>> seen;
    // Each change of the layout adds one snapshot of the live settings, so two writes show up as
    // two entries in their order.
    QObject::connect(model.get(), &DockModel::layoutChanged, model.get(),
        [&] { seen << liveItem(*model, calendar.id).settings; });
    // The kind's default style is written too, not left to be implied.
    choose(page, style(WidgetKind::calendar, u"dateNext").title);
    const QMap<QString, QString> styleFirst {
        {styleKey, QStringLiteral("dateNext")}, {sizeKey, QStringLiteral("small")}};
    const QMap<QString, QString> thenNoSize {{styleKey, QStringLiteral("dateNext")}};
    // The style has to be written first. Were the size dropped first, the item would for a moment
    // have neither key and fall back to its kind's default style.
    EXPECT_EQ(seen, (QList {styleFirst, thenNoSize}));
    EXPECT_EQ(page.stylePicker()->shownTitle(), style(WidgetKind::calendar, u"dateNext").title);

    seen.clear();
    choose(page, style(WidgetKind::calendar, u"agenda").title);
    // Guards the call to last(), which needs a list that is not empty.
    ASSERT_FALSE(seen.isEmpty());
    // Only the final settings matter here; the size is already gone, so there is no second step to
    // look for.
    EXPECT_EQ(seen.last(), (QMap<QString, QString> {{styleKey, QStringLiteral("agenda")}}));
    EXPECT_EQ(page.stylePicker()->shownTitle(), style(WidgetKind::calendar, u"agenda").title);
}

TEST_F(PopoutCustomizePageTest, ThePageAndItsPanelStayAndTakeTheNewContext)
{
    const DockItem weather = widgetItem(WidgetKind::weather);
    const auto model = makeModel({weather});
    PopoutCustomizePage page(WidgetContext::make(weather, *model));
    followModel(*model, page);
    CustomizeView* panel = page.panel();
    CustomizePicker<QString>* picker = page.stylePicker();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(picker, nullptr);

    // Writes straight to the model, not through the picker, so the page learns of it only by the
    // context it is handed.
    model->setSetting(QStringLiteral("forecast"), styleKey, weather.id);
    // The same pointers mean the page was updated in place. A rebuild would leave the pointers
    // taken above dangling.
    EXPECT_EQ(page.panel(), panel);
    EXPECT_EQ(page.stylePicker(), picker);
    EXPECT_EQ(panel->context().setting(styleKey), QStringLiteral("forecast"));
    EXPECT_EQ(picker->shownTitle(), style(WidgetKind::weather, u"forecast").title);
}

TEST(PopoutCustomizePage, ShowsTheStyleTheItemIsDrawnIn)
{
    // A known style wins over the old size, the size counts when no style is set, and otherwise
    // the default is shown. "dateNext" belongs to the calendar, so for reminders it is unknown and
    // gives "list".
    const struct {
        const char* name;
        QMap<QString, QString> settings;
        const char* shown;
    } cases[] = {
        {"no setting", {}, "list"},
        {"legacy size", {{sizeKey, QStringLiteral("small")}}, "count"},
        {"style over size", {{styleKey, QStringLiteral("next")}, {sizeKey, QStringLiteral("large")}}, "next"},
        {"unknown style", {{styleKey, QStringLiteral("dateNext")}}, "list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WidgetContext context = widgetContext(WidgetKind::reminders, DockEdge::bottom);
        context.item.settings = c.settings;
        // The style is derived from the item's settings, so it must be worked out again after they
        // are replaced.
        context.style = widgetStyle(context.item);
        const PopoutCustomizePage page(context);
        EXPECT_EQ(page.stylePicker()->shownTitle(),
            style(WidgetKind::reminders, QString::fromLatin1(c.shown)).title);
    }
}

TEST(PopoutCustomizePage, HoldsThePanelAndTheStylesOfEachPopoutKind)
{
    // Panel and styles are independent: the focus timer has a panel and no styles, the battery
    // styles and no panel. The order of the ids is the order expected in the picker.
    const struct {
        WidgetKind kind;
        bool panel;
        QStringList styles;
    } cases[] = {
        {WidgetKind::focusTimer, true, {}},
        {WidgetKind::calendar, true, {"dateNext", "next", "agenda", "date"}},
        {WidgetKind::reminders, true, {"list", "next", "count"}},
        {WidgetKind::hydration, true, {}},
        {WidgetKind::nowPlaying, true, {"full", "mini"}},
        {WidgetKind::battery, false, {"status", "percentRing", "icons"}},
        {WidgetKind::systemActivity, false, {"numbers", "rings", "bars"}},
        {WidgetKind::networkActivity, false, {"chart", "numbers"}},
        {WidgetKind::storage, false, {"ring", "bars"}},
        {WidgetKind::aiUsage, true, {"numbers", "rings", "bars"}},
        {WidgetKind::weather, true, {"current", "conditions", "forecast"}},
        {WidgetKind::stocks, true, {"stock", "watchlist"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(rawName(c.kind).toStdString());
        const PopoutCustomizePage page(widgetContext(c.kind, DockEdge::bottom));
        EXPECT_EQ(page.panel() != nullptr, c.panel);
        // Fatal on a mismatch, because the checks below use the section and the picker without
        // testing them for null.
        ASSERT_EQ(page.styleSection() != nullptr, !c.styles.isEmpty());
        if (c.styles.isEmpty())
            continue;
        // One row with the picker, no caption, no footnote.
        EXPECT_EQ(page.styleSection()->titleLabel(), nullptr);
        EXPECT_EQ(page.styleSection()->footerLabel(), nullptr);
        EXPECT_EQ(page.styleSection()->visibleRows(), (QList<QWidget*> {page.stylePicker()}));
        EXPECT_EQ(page.stylePicker()->label()->text(), QStringLiteral("Style"));
        QStringList titles;
        for (const QString& id : c.styles)
            titles << style(c.kind, id).title;
        // Comparing the lists checks the order as well as the titles.
        EXPECT_EQ(page.stylePicker()->titles(), titles);
    }
}

TEST(PopoutCustomizePage, IsEmptyForAnItemThatIsNotAWidget)
{
    WidgetContext context = widgetContext(WidgetKind::calendar, DockEdge::bottom);
    // Everything else still describes a calendar, so the item's kind alone must keep the page
    // empty.
    context.item.kind = DockItem::Kind::spacer();
    const PopoutCustomizePage page(context);
    EXPECT_EQ(page.panel(), nullptr);
    EXPECT_EQ(page.styleSection(), nullptr);
    // The search goes through all levels, so not even a hidden or nested widget may be left.
    EXPECT_TRUE(page.findChildren<QWidget*>().isEmpty());
}

} // namespace
} // namespace pelvane
