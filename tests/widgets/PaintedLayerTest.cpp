#include "widgets/kit/PaintedLayer.h"

#include "support/Patience.h"
#include "widgets/kit/RoundedClip.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace pelvane {
namespace {

class Filled final : public QWidget {
public:
    Filled(QColor color, QWidget* parent)
        : QWidget(parent)
        , color(color)
    { }
    QColor color;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color); }
};

// A white window with a frame standing for a widget's place in the bar (a host with an effect of
// its own, or none), and in it a red row with a blue mark on its left half.
struct Scene {
    QWidget window;
    QWidget* frame;
    Filled* row;
    Filled* mark;

    explicit Scene(QGraphicsEffect* host)
    {
        window.resize(200, 120);
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, Qt::white);
        window.setPalette(palette);
        frame = new QWidget(&window);
        frame->setGeometry(window.rect());
        if (host)
            frame->setGraphicsEffect(host);
        row = new Filled(Qt::red, frame);
        row->setGeometry(40, 40, 120, 40);
        mark = new Filled(Qt::blue, row);
        mark->setGeometry(0, 0, 60, 40);
    }

    // Shows the window and waits until it is on the screen.
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    // What the window shows on the screen, as it was last drawn there.
    QImage shown() const
    {
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

bool near(QColor seen, QColor expected)
{
    return std::abs(seen.red() - expected.red()) <= 3 && std::abs(seen.green() - expected.green()) <= 3
        && std::abs(seen.blue() - expected.blue()) <= 3;
}

QColor over(QColor color, qreal opacity)
{
    const auto mix = [&](int c) { return static_cast<int>(std::lround(c * opacity + 255 * (1 - opacity))); };
    return QColor(mix(color.red()), mix(color.green()), mix(color.blue()));
}

// A faded view is drawn at its opacity as one picture, inside every kind of host and whichever
// part of it is drawn anew, and no painter is refused on the way.
TEST(PaintedLayer, AFadedViewDrawsAtItsOpacityInsideAnyHost)
{
    const struct {
        const char* what;
        std::function<QGraphicsEffect*()> host;
        qreal opacity = 1; // of the host
    } hosts[] = {
        {"no host", [] { return nullptr; }},
        {"a rounded cut", [] { return new RoundedClip(12); }},
        {"an opacity at 1",
            [] {
                auto* opacity = new QGraphicsOpacityEffect;
                opacity->setOpacity(1);
                return opacity;
            }},
        {"an opacity at a half, drawn through a picture",
            [] {
                auto* opacity = new QGraphicsOpacityEffect;
                opacity->setOpacity(0.5);
                return opacity;
            },
            0.5},
    };
    const struct {
        const char* what;
        bool whole;
    } repaints[] = {{"the mark alone drawn anew", false}, {"the whole window drawn anew", true}};
    for (const auto& host : hosts) {
        for (const auto& repaint : repaints) {
            for (const qreal opacity : {0.0, 0.35, 0.8}) {
                SCOPED_TRACE(testing::Message() << host.what << ", " << repaint.what << ", " << opacity);
                Scene scene(host.host());
                ASSERT_TRUE(scene.show());
                PaintedLayer::setOpacity(*scene.row, opacity);
                EXPECT_EQ(PaintedLayer::opacity(*scene.row), opacity);
                QCoreApplication::processEvents();
                scene.mark->color = Qt::green;
                if (repaint.whole)
                    scene.window.repaint();
                else
                    scene.mark->repaint();
                QCoreApplication::processEvents();
                const qreal seen = opacity * host.opacity;
                const QImage shown = scene.shown();
                EXPECT_TRUE(near(shown.pixelColor(70, 60), over(Qt::green, seen)))
                    << shown.pixelColor(70, 60).name().toStdString();
                EXPECT_TRUE(near(shown.pixelColor(130, 60), over(Qt::red, seen)))
                    << shown.pixelColor(130, 60).name().toStdString();
                EXPECT_TRUE(near(shown.pixelColor(20, 20), Qt::white));
                // A picture of the whole, as a popout's fade or a gallery card takes one.
                const QImage grabbed = scene.window.grab().toImage();
                EXPECT_TRUE(near(grabbed.pixelColor(70, 60), over(Qt::green, seen)));
            }
        }
    }
}

// Back at full opacity the view draws straight again, with nothing left over it.
TEST(PaintedLayer, AtFullOpacityTheViewDrawsStraight)
{
    Scene scene(new RoundedClip(12));
    ASSERT_TRUE(scene.show());
    PaintedLayer::setOpacity(*scene.row, 0.5);
    ASSERT_NE(PaintedLayer::of(*scene.row), nullptr);
    QCoreApplication::processEvents();
    PaintedLayer::setOpacity(*scene.row, 1);
    EXPECT_EQ(PaintedLayer::of(*scene.row), nullptr);
    EXPECT_EQ(scene.frame->findChildren<PaintedLayer*>().size(), 0);
    QCoreApplication::processEvents();
    scene.mark->repaint();
    EXPECT_TRUE(near(scene.shown().pixelColor(70, 60), Qt::blue));
    EXPECT_TRUE(near(scene.shown().pixelColor(130, 60), Qt::red));
}

// Fading changes only how the view looks: its buttons take clicks, a child added meanwhile fades
// with it, a hidden view hides its layer and a deleted one takes its layer along.
TEST(PaintedLayer, TheViewKeepsItsClicksAndChildren)
{
    Scene scene(new RoundedClip(12));
    auto* button = new QPushButton(QStringLiteral("Undo"), scene.row);
    button->setGeometry(70, 5, 40, 30);
    ASSERT_TRUE(scene.show());
    PaintedLayer::setOpacity(*scene.row, 0.5);
    QCoreApplication::processEvents();
    QSignalSpy clicks(button, &QPushButton::clicked);
    QTest::mouseClick(scene.window.windowHandle(), Qt::LeftButton, {},
        button->mapTo(&scene.window, button->rect().center()));
    EXPECT_EQ(clicks.size(), 1);

    auto* late = new Filled(Qt::black, scene.row);
    late->setGeometry(0, 0, 20, 20);
    late->show();
    QCoreApplication::processEvents();
    late->repaint();
    EXPECT_TRUE(near(scene.shown().pixelColor(45, 45), over(Qt::black, 0.5)));

    PaintedLayer* layer = PaintedLayer::of(*scene.row);
    ASSERT_NE(layer, nullptr);
    scene.row->hide();
    EXPECT_TRUE(layer->isHidden());
    scene.row->show();
    scene.row->move(30, 30);
    EXPECT_EQ(layer->geometry(), scene.row->geometry());
    EXPECT_FALSE(layer->isHidden());

    const QPointer<PaintedLayer> watched = layer;
    delete scene.row;
    EXPECT_TRUE(watched.isNull());
    QCoreApplication::processEvents();
}

// A faded view inside another faded view is faded by both.
TEST(PaintedLayer, FadesNest)
{
    Scene scene(new RoundedClip(12));
    ASSERT_TRUE(scene.show());
    PaintedLayer::setOpacity(*scene.row, 0.5);
    PaintedLayer::setOpacity(*scene.mark, 0.5);
    QCoreApplication::processEvents();
    scene.mark->repaint();
    QCoreApplication::processEvents();
    // The mark at a half over the row's red, all at a half over white.
    const QColor mark(128, 0, 128);
    EXPECT_TRUE(near(scene.shown().pixelColor(70, 60), over(mark, 0.5)))
        << scene.shown().pixelColor(70, 60).name().toStdString();
    PaintedLayer::setOpacity(*scene.mark, 1);
    PaintedLayer::setOpacity(*scene.row, 1);
    QCoreApplication::processEvents();
    scene.window.repaint();
    EXPECT_TRUE(near(scene.shown().pixelColor(70, 60), Qt::blue));
}

} // namespace
} // namespace pelvane
