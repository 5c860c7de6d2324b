#include "widgets/kit/RoundedClip.h"

#include "support/Patience.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

// Fills itself red and records what each repaint asks of it.
class Filled final : public QWidget {
public:
    using QWidget::QWidget;
    QRegion painted;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        painted += event->region();
        ++paints;
        QPainter(this).fillRect(rect(), Qt::red);
    }
};

// A repaint away from the rounded corners draws only what changed; one at a corner keeps the corner
// cut.
TEST(RoundedClip, ARepaintOffTheCornersDrawsOnlyWhatChanged)
{
    const struct {
        const char* what;
        QRect changed;
        bool whole; // the view is drawn whole, for the cut
    } cases[] = {
        {"a figure in the middle", QRect(40, 20, 12, 10), false},
        {"an edge between the corners", QRect(40, 0, 12, 4), false},
        {"a corner", QRect(0, 0, 6, 6), true},
        {"a corner's square inside its curve", QRect(4, 4, 5, 5), false},
        {"the curve of the far corner", QRect(97, 56, 2, 2), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.setAttribute(Qt::WA_TranslucentBackground);
        window.resize(100, 60);
        auto* frame = new QWidget(&window);
        frame->setGeometry(window.rect());
        frame->setGraphicsEffect(new RoundedClip(10, frame));
        auto* view = new Filled(frame);
        view->setGeometry(frame->rect());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->paints > 0; }, patienceMs));
        const int paints = view->paints;
        view->painted = QRegion();
        view->update(c.changed);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->paints > paints; }, patienceMs));
        EXPECT_EQ(view->painted.boundingRect() == view->rect(), c.whole)
            << view->painted.boundingRect().width();
        EXPECT_TRUE(view->painted.contains(c.changed));

        // Whatever was repainted, the corners stay cut and the rest is drawn.
        const QImage shown = frame->grab().toImage();
        EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(shown.pixel(99, 59)), 0);
        EXPECT_EQ(qAlpha(shown.pixel(50, 30)), 255);
        EXPECT_EQ(qAlpha(shown.pixel(50, 0)), 255);
    }
}

} // namespace
} // namespace pelvane
