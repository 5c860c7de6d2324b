#include "widgets/kit/FocusRing.h"

#include "widgets/kit/SystemColors.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace pelvane {
namespace {

using Appearance = SystemColors::Appearance;

// The two tones lie so far apart that, whatever colour a control or a window has, one of them reads
// against it by 3:1 (a two-colour focus indicator); the outer one reads against the windows and
// popouts of its appearance, and the inner one against the brand red of switches that are on and
// prominent buttons.
TEST(FocusRing, ItsTwoTonesReadAgainstAnyColour)
{
    const QColor brand = SystemColors::brand();
    const struct {
        Appearance appearance;
        QList<QColor> backgrounds;
    } cases[] = {
        {Appearance::light, {Qt::white, QColor(236, 236, 236), QColor(246, 246, 246)}},
        {Appearance::dark, {Qt::black, QColor(30, 30, 30), QColor(50, 50, 50)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appearance == Appearance::light ? "light" : "dark");
        const FocusRing::Tones tones = FocusRing::tones(c.appearance);
        EXPECT_GE(SystemColors::contrastRatio(tones.inner, tones.outer), 9);
        for (int red = 0; red < 256; red += 15) {
            for (int green = 0; green < 256; green += 15) {
                for (int blue = 0; blue < 256; blue += 15) {
                    const QColor any(red, green, blue);
                    ASSERT_GE(std::max(SystemColors::contrastRatio(tones.inner, any),
                                  SystemColors::contrastRatio(tones.outer, any)),
                        3)
                        << any.name().toStdString();
                }
            }
        }
        for (const QColor& background : c.backgrounds)
            EXPECT_GE(SystemColors::contrastRatio(tones.outer, background), 3)
                << background.name().toStdString();
        EXPECT_GE(SystemColors::contrastRatio(tones.inner, brand), 3);
        EXPECT_EQ(tones.inner.alpha(), 255);
        EXPECT_EQ(tones.outer.alpha(), 255);
    }
}

// A control that fills its row has its ring over an ancestor with room for it. The focus may come
// before the layouts have placed the rows (a popout given the keyboard as it opens); the ring then
// follows the row's move, which the control itself never hears of, and sits around the control.
TEST(FocusRing, SitsAroundItsControlWhenARowBetweenThemMoves)
{
    QWidget window;
    window.resize(200, 200);
    auto* row = new QWidget(&window);
    row->setGeometry(10, 10, 100, 24);
    auto* button = new QPushButton(QStringLiteral("Open"), row);
    button->setGeometry(0, 0, 100, 24);
    FocusRing::watch(button, 6);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    button->setFocus(Qt::TabFocusReason);
    const FocusRing* ring = FocusRing::of(button);
    ASSERT_NE(ring, nullptr);
    const int margin = int(std::ceil(FocusRing::ringWidth));
    const auto around = [&] {
        return QRect(ring->mapToGlobal(QPoint(margin, margin)), button->size())
            == QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    };
    ASSERT_TRUE(ring->isVisible());
    EXPECT_NE(ring->parentWidget(), row) << "no room for the ring in the row";
    EXPECT_TRUE(around());

    for (const QPoint to : {QPoint(10, 60), QPoint(40, 120)}) {
        row->move(to);
        EXPECT_TRUE(around()) << to.x() << "," << to.y();
    }
    row->resize(120, 24);
    EXPECT_TRUE(around());
    QApplication::setActiveWindow(nullptr);
}

} // namespace
} // namespace pelvane
