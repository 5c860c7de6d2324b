#include "widgets/popout/PopoutFooter.h"

#include "support/FakeDesktopTools.h"
#include "support/FakeNetworkInterfaceInfo.h"
#include "support/ManualClock.h"
#include "support/WidgetContexts.h"
#include "widgets/popout/PopoutButton.h"
#include "widgets/storage/StoragePopout.h"
#include "widgets/storage/StorageService.h"
#include "widgets/system/NetworkPopout.h"
#include "widgets/system/SystemActivityPopout.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace pelvane;

namespace {

PopoutButton* button(const QString& title)
{
    return new PopoutButton(title, std::nullopt, false, [] {});
}

// The footer follows its buttons: hidden while none shows, whatever spaces it holds, and back once
// one shows again.
TEST(PopoutFooterTest, ShowsOnlyWhileAButtonShows)
{
    QWidget popout;
    auto* column = new QVBoxLayout(&popout);
    auto* first = button(QStringLiteral("Open"));
    auto* second = button(QStringLiteral("Refresh"));
    first->setVisible(false);
    second->setVisible(false);
    auto* footer = new PopoutFooter({first, PopoutFooter::flexibleSpace(), second});
    column->addWidget(new QWidget);
    column->addWidget(footer);
    popout.show();
    EXPECT_FALSE(footer->isVisible()) << "only a space is left to show";

    second->setVisible(true);
    EXPECT_TRUE(footer->isVisible());
    second->setVisible(false);
    EXPECT_FALSE(footer->isVisible());

    // Hidden by its popout, the footer stays hidden whatever its buttons do.
    first->setVisible(true);
    footer->setVisible(false);
    second->setVisible(true);
    EXPECT_FALSE(footer->isVisible());

    // A footer that gets its button before its parent never shows as a window of its own.
    auto* late = new PopoutFooter;
    late->addButton(button(QStringLiteral("Open Player")));
    EXPECT_FALSE(late->isVisible());
    column->addWidget(late);
    auto* empty = new PopoutFooter;
    column->addWidget(empty);
    // A layout shows what it gets in a shown parent once events are handled.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(late->isVisible());
    EXPECT_FALSE(empty->isVisible());
}

// The popouts whose only button opens a desktop tool end with their last section when the desktop
// has no such tool, and with the button's footer when it has.
TEST(PopoutFooterTest, PopoutsWithoutTheirToolEndWithoutADivider)
{
    ManualClock clock;
    FakeNetworkInterfaceInfo interfaces;
    const struct {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
    } cases[] = {
        {"System Activity",
            [&] {
                return std::make_unique<SystemActivityPopout>(
                    widgetContext(WidgetKind::systemActivity, DockEdge::bottom), nullptr, &clock);
            }},
        {"Network",
            [&] {
                return std::make_unique<NetworkPopout>(
                    widgetContext(WidgetKind::networkActivity, DockEdge::bottom), nullptr, interfaces);
            }},
        {"Storage",
            [&] {
                return std::make_unique<StoragePopout>(widgetContext(WidgetKind::storage, DockEdge::bottom),
                    static_cast<StorageService*>(nullptr));
            }},
    };
    for (const bool installed : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (installed ? " with its tool" : " without its tool"));
            FakeDesktopTools tools;
            if (!installed)
                tools.installed.clear();
            const auto popout = c.make();
            popout->show();
            const QList<PopoutFooter*> footers = popout->findChildren<PopoutFooter*>();
            ASSERT_EQ(footers.size(), 1);
            EXPECT_EQ(footers.first()->isVisible(), installed);
            if (installed)
                continue;
            // Nothing is laid out below the last section.
            const QWidget* content = footers.first()->parentWidget();
            int bottom = 0;
            for (const QWidget* child : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (child->isVisible())
                    bottom = std::max(bottom, child->geometry().bottom());
            }
            EXPECT_EQ(bottom, content->contentsRect().bottom());
        }
    }
}

} // namespace
