// A widget popout over a window full of text, on a real X server with a compositing manager (run
// through scripts/with-x11 --compositor): what shows through the popout's glass of the text behind
// it must not compete with the popout's own text. Measured on the composited screen: the luminance
// that the window's text strokes change inside the popout, against the luminance range of the
// popout's own text on its fill.

#include "dock/bar/DockView.h"
#include "dock/window/DockPanel.h"
#include "dock/window/DockWindowController.h"
#include "model/DockModelFixture.h"
#include "platform/ScreenCoordinates.h"
#include "support/Patience.h"
#include "support/Snapshot.h"
#include "widgets/popout/PopoutContainer.h"
#include "widgets/popout/PopoutPanel.h"
#include "x11/ScreenShots.h"
#include "x11/X11DockServices.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

constexpr int timeoutMs = patienceMs;

// Another window's page of text, in large bold lines from edge to edge, or the same page blank.
class PageOfText final : public QWidget {
public:
    PageOfText(QColor paper, QColor ink)
        : m_paper(paper)
        , m_ink(ink)
    {
        setWindowTitle(QStringLiteral("Page of text"));
    }

    void setShowsText(bool shows)
    {
        m_showsText = shows;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_paper);
        if (!m_showsText)
            return;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(22);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(m_ink);
        const QString line
            = QStringLiteral("Getting Started  Adding Widgets  Switching Docks  Getting Started");
        for (int y = 24; y < height(); y += 28)
            painter.drawText(QPoint(4, y), line);
    }

private:
    QColor m_paper;
    QColor m_ink;
    bool m_showsText = true;
};

double luminance(QRgb pixel)
{
    return 0.2126 * qRed(pixel) + 0.7152 * qGreen(pixel) + 0.0722 * qBlue(pixel);
}

struct Page {
    const char* name;
    QColor paper;
    QColor ink;
};

const Page pages[] = {
    {"dark-text-on-light", QColor(255, 255, 255), QColor(0, 0, 0)},
    {"light-text-on-dark", QColor(0, 0, 0), QColor(255, 255, 255)},
};

// How a surface's own text and the text of the window behind it show inside `inside` (device pixels):
// the luminance range there over the blank page, and the most that the page's text changes there.
struct Contrast {
    double own = 0;
    double behind = 0;
};

class PopoutOverTextOnX11 : public DockModelTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
        if (!qEnvironmentVariableIsSet("PELVANE_TEST_COMPOSITOR"))
            GTEST_SKIP() << "measures what shows through: scripts/with-x11 --compositor";
        ASSERT_TRUE(QTest::qWaitFor([&] { return ports.panelSystem.isCompositing(); }, timeoutMs));
    }

    // Measures with `behind` showing its text and then blank; `beside` is a pixel column of the page
    // clear of the surface, where its text is seen to go.
    Contrast measure(
        PageOfText& behind, const Page& page, const QRect& inside, int beside, const QString& name)
    {
        const QImage withText = settledShot(inside);
        saveSnapshot(withText, name + "-over-text");
        behind.setShowsText(false);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QImage shot = screenShot();
                for (int y = inside.top(); y <= inside.bottom(); ++y) {
                    if (shot.pixel(beside, y) != page.paper.rgb())
                        return false;
                }
                return true;
            },
            timeoutMs))
            << "the page kept its text";
        const QImage blank = settledShot(inside);
        saveSnapshot(blank, name + "-over-blank");
        behind.setShowsText(true);

        double ownLow = 255;
        double ownHigh = 0;
        Contrast contrast;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const double own = luminance(blank.pixel(x, y));
                ownLow = std::min(ownLow, own);
                ownHigh = std::max(ownHigh, own);
                contrast.behind = std::max(contrast.behind, std::abs(luminance(withText.pixel(x, y)) - own));
            }
        }
        contrast.own = ownHigh - ownLow;
        std::printf("%s: the surface's own text spans %.1f of luminance, the text behind shows by %.1f\n",
            qPrintable(name), contrast.own, contrast.behind);
        RecordProperty(name.toStdString() + "-own", int(std::lround(contrast.own)));
        RecordProperty(name.toStdString() + "-behind", int(std::lround(contrast.behind)));
        return contrast;
    }

    // Nothing blurs the window behind, so nothing of its text may show: not even a trace a reader could
    // make out (a hundredth of the surface's own contrast leaves room for rounding only).
    static void expectNothingCompetes(const Contrast& contrast)
    {
        EXPECT_GT(contrast.own, 120);
        EXPECT_LE(contrast.behind, contrast.own / 100)
            << "own " << contrast.own << ", behind " << contrast.behind;
    }

    X11DockServices ports;
};

// The rectangle's device pixels.
QRect devicePixels(const QRect& rect, qreal ratio)
{
    return QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toRect();
}

} // namespace

TEST_F(PopoutOverTextOnX11, TheTextBehindCannotCompeteWithThePopoutsOwnText)
{
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        PageOfText behind(page.paper, page.ink);
        behind.setGeometry(screen.adjusted(80, 80, -80, -80));
        behind.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&behind));

        auto* text = new QLabel(QStringLiteral("Processor 12 %\nMemory 4.2 GB of 16 GB\nNetwork 3.1 MB/s\n"
                                               "Disk 210 GB free\nBattery 84 %, charging"));
        PopoutPanel panel(ports.panelSystem);
        panel.setOwner(&behind);
        auto* container = new PopoutContainer(PopoutContainer::standardWidth, text);
        panel.setContentView(container);
        const QSize size = container->sizeHint();
        const QRect shown(behind.geometry().center() - QPoint(size.width() / 2, size.height() / 2), size);
        panel.setFrame(ScreenCoordinates::ofPrimaryScreen().toScreen(QRectF(shown)));
        panel.orderFront();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel.geometry() == shown; }, timeoutMs));

        // The popout's inside, clear of its rounded corners and outline.
        const qreal ratio = panel.devicePixelRatio();
        const QRect inside = devicePixels(shown.adjusted(20, 8, -20, -8), ratio);
        const int beside = int((shown.left() - 40) * ratio);
        expectNothingCompetes(measure(behind, page, inside, beside, QString::fromLatin1(page.name)));
    }
}

// The bar over another window's text (auto-hide lets windows lie under it), in either material.
TEST_F(PopoutOverTextOnX11, TheTextBehindCannotCompeteWithTheBarsOwnIcons)
{
    const QString entry = dir.filePath("Editor.desktop");
    writeBytes(entry, "[Desktop Entry]\nType=Application\nName=Editor\nExec=true\n");
    for (const DockMaterial material : {DockMaterial::glass, DockMaterial::blur}) {
        for (const Page& page : pages) {
            const QString name = rawName(material) + "-bar-" + QString::fromLatin1(page.name);
            SCOPED_TRACE(name.toStdString());
            const QRect screen = QGuiApplication::primaryScreen()->geometry();
            PageOfText behind(page.paper, page.ink);
            behind.setGeometry(screen.adjusted(40, screen.height() / 2, -40, 0));
            behind.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&behind));

            DockSettings settings;
            settings.material = material;
            settings.keepsWindowsClear = false;
            auto model = makeModel({appItem(entry), appItem(entry)}, settings);
            auto* view = new DockView(*model);
            DockWindowController dock(ports.of(*model), view);
            view->setCompositing(dock.panel().isCompositing());
            dock.relayout(false);
            dock.panel().orderFront();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dock.panel()));
            ASSERT_TRUE(QTest::qWaitFor([&] { return dock.panel().isCompositing(); }, timeoutMs));
            ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible() && view->width() > 0; }, timeoutMs));

            const QRect bar(view->mapToGlobal(QPoint(0, 0)), view->size());
            ASSERT_TRUE(behind.frameGeometry().contains(bar)) << QDebug::toString(bar).toStdString();
            const qreal ratio = view->devicePixelRatio();
            const QRect inside = devicePixels(bar.adjusted(24, 6, -24, -6), ratio);
            const int beside = int((bar.left() - 20) * ratio);
            expectNothingCompetes(measure(behind, page, inside, beside, name));
        }
    }
}
