#include "widgets/kit/DockBackdrop.h"

#include "support/Snapshot.h"
#include "support/WidgetContexts.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/kit/WidgetReadout.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

QImage render(DockMaterial material, qreal radius, bool compositing, QSize size = {200, 60})
{
    DockBackdrop backdrop(material, radius);
    backdrop.setCompositing(compositing);
    backdrop.resize(size);
    return renderWidget(backdrop);
}

TEST(DockBackdrop, FillsARoundedTranslucentShapeInTheMaterialsLook)
{
    for (const DockMaterial material : {DockMaterial::glass, DockMaterial::blur}) {
        SCOPED_TRACE(rawName(material).toStdString());
        const QImage image = render(material, 22, true);
        saveSnapshot(image, rawName(material));
        const QColor centre = image.pixelColor(100, 40);
        // See-through, yet there: the desktop shows through the tint.
        EXPECT_GT(centre.alpha(), 40);
        EXPECT_LT(centre.alpha(), 255);
        // The corners are cut round.
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
        EXPECT_EQ(image.pixelColor(199, 59).alpha(), 0);
        EXPECT_GT(image.pixelColor(22, 0).alpha(), 0);
    }
    // Glass is the lighter of the two.
    EXPECT_GT(render(DockMaterial::glass, 22, true).pixelColor(100, 40).lightness(),
        render(DockMaterial::blur, 22, true).pixelColor(100, 40).lightness());
}

// Without a compositing manager see-through pixels show black: the fill is opaque instead.
TEST(DockBackdrop, IsOpaqueWithoutCompositing)
{
    for (const DockMaterial material : {DockMaterial::glass, DockMaterial::blur}) {
        SCOPED_TRACE(rawName(material).toStdString());
        const QColor centre = render(material, 22, false).pixelColor(100, 30);
        EXPECT_EQ(centre.alpha(), 255);
        EXPECT_GT(centre.lightness(), 30); // not a black slab
        EXPECT_EQ(DockBackdrop::fillColor(material, false).alpha(), 255);
    }
}

// A dense fill (the popouts' and the bar's) lets nothing of a window's text below show, over light and
// dark windows alike, in either preference; with or without compositing, nothing else of the look changes.
TEST(DockBackdrop, ADenseFillHidesTheTextOfTheWindowBelow)
{
    for (const auto appearance : {SystemColors::Appearance::light, SystemColors::Appearance::dark}) {
        for (const bool compositing : {true, false}) {
            SCOPED_TRACE(int(appearance) * 2 + int(compositing));
            const QColor thin = DockBackdrop::fillColor(DockMaterial::glass, compositing, appearance);
            const QColor dense = DockBackdrop::fillColor(DockMaterial::glass, compositing, appearance, true);
            EXPECT_EQ(dense.rgb(), thin.rgb());
            EXPECT_GE(
                dense.alphaF(), std::max<float>(thin.alphaF(), float(DockBackdrop::denseOpacity) - 1e-3f));
        }
    }
    DockBackdrop backdrop(DockMaterial::glass, 18);
    backdrop.setDense(true);
    backdrop.resize(200, 60);
    const auto shownOver = [&](QColor below) {
        QImage image(backdrop.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(below);
        backdrop.render(&image, {}, {}, QWidget::DrawChildren);
        return image.pixelColor(100, 45);
    };
    // Black text and its white page, beneath: not one level apart through the fill.
    EXPECT_EQ(shownOver(Qt::white), shownOver(Qt::black));
}

// A repaint inside the rounded edge and the border (behind a widget's changing figure) draws there
// what a whole paint draws, on every material, with and without a compositing manager.
TEST(DockBackdrop, ARepaintInsideTheEdgeDrawsWhatAWholePaintDraws)
{
    const QSize size(200, 60);
    for (const DockMaterial material : {DockMaterial::glass, DockMaterial::blur}) {
        for (const bool compositing : {true, false}) {
            SCOPED_TRACE(rawName(material).toStdString() + (compositing ? " composited" : ""));
            DockBackdrop backdrop(material, 22);
            backdrop.setCompositing(compositing);
            backdrop.resize(size);
            const QImage whole = renderWidget(backdrop);
            const QRegion inside = DockBackdrop::inside(QRectF(QPointF(), size), 22);
            EXPECT_FALSE(inside.contains(QPoint(1, 30))); // the border
            EXPECT_FALSE(inside.contains(QPoint(10, 5))); // a corner
            for (const QRect rows : {QRect(30, 3, 140, 10), QRect(3, 25, 194, 10), QRect(30, 40, 60, 16)}) {
                ASSERT_TRUE(inside.contains(rows));
                QImage part(size, QImage::Format_ARGB32_Premultiplied);
                part.fill(Qt::transparent);
                // The region's corner is drawn at the point given.
                backdrop.render(&part, rows.topLeft(), QRegion(rows), QWidget::RenderFlags());
                EXPECT_EQ(part.copy(rows), whole.copy(rows)) << rows.y();
            }
        }
    }
}

// Whether a repaint lies inside is found without building the inside, and agrees with it.
TEST(DockBackdrop, TellsWhetherARepaintLiesInsideAsTheInsideSays)
{
    const QRectF bounds(0, 0, 200, 60);
    const QRegion inside = DockBackdrop::inside(bounds, 22);
    const struct {
        const char* name;
        QRegion region;
    } cases[] = {
        {"a figure in the middle", QRegion(30, 20, 40, 16)},
        {"a band across, between the corners' rows", QRegion(3, 25, 194, 10)},
        {"a band down, between the corners' columns", QRegion(30, 3, 140, 54)},
        {"two figures in either band", QRegion(3, 25, 20, 10) + QRegion(100, 3, 20, 10)},
        {"one reaching into a corner", QRegion(10, 5, 40, 10)},
        {"one crossing both bands into a corner", QRegion(5, 10, 40, 30)},
        {"one on the border", QRegion(0, 20, 10, 10)},
        {"one beyond the backdrop", QRegion(150, 20, 80, 10)},
        {"a figure inside and one on a corner", QRegion(30, 20, 40, 16) + QRegion(190, 55, 4, 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DockBackdrop::liesInside(c.region, bounds, 22), (c.region - inside).isEmpty());
    }
}

// The desktop's light or dark preference, as the application palette says it, for a test's length.
class ScopedPreference {
public:
    explicit ScopedPreference(SystemColors::Appearance appearance)
    {
        QPalette palette = m_previous;
        palette.setColor(QPalette::Window,
            appearance == SystemColors::Appearance::dark ? QColor(40, 40, 42) : QColor(239, 239, 239));
        QGuiApplication::setPalette(palette);
    }
    ~ScopedPreference() { QGuiApplication::setPalette(m_previous); }

private:
    QPalette m_previous = QGuiApplication::palette();
};

// The strongest contrast between a pixel of `area` and `background`: that of the text's own colour
// where a stroke covers a pixel whole.
qreal strongestContrast(const QImage& image, const QRect& area, QColor background)
{
    qreal best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, SystemColors::contrastRatio(image.pixelColor(x, y), background));
    return best;
}

TEST(DockBackdrop, ATilesTextsContrastWithTheFillInEitherPreference)
{
    using Appearance = SystemColors::Appearance;
    for (const Appearance preference : {Appearance::light, Appearance::dark}) {
        const ScopedPreference scoped(preference);
        ASSERT_EQ(SystemColors::currentAppearance(), preference);
        for (const DockMaterial material : {DockMaterial::glass, DockMaterial::blur}) {
            for (const bool compositing : {false, true}) {
                const QString name = QStringLiteral("%1-%2-%3")
                                         .arg(preference == Appearance::dark ? "dark" : "light",
                                             rawName(material), compositing ? "see-through" : "opaque");
                SCOPED_TRACE(name.toStdString());
                // Labels follow the fill as it shows.
                EXPECT_EQ(DockBackdrop::labelAppearance(material, compositing), preference);
                if (compositing)
                    continue;
                // A bar with one tile: a card, a value and a caption.
                const WidgetContext context = widgetContext(WidgetKind::countdown, DockEdge::bottom);
                QWidget bar;
                bar.resize(context.size.toSize() + QSize(40, 40));
                auto* backdrop = new DockBackdrop(material, DockBackdrop::barCornerRadius, &bar);
                backdrop->setCompositing(false);
                backdrop->setGeometry(bar.rect());
                auto* card = new WidgetCard(&bar);
                card->setGeometry(QRect(QPoint(20, 20), context.size.toSize()));
                auto* readout = new WidgetReadout(
                    context, QStringLiteral("2h 5m"), QStringLiteral("Set a date"), Qt::AlignHCenter, card);
                readout->setGeometry(card->rect().adjusted(8, 8, -8, -8));
                const QImage image = renderWidget(bar);
                saveSnapshot(image, name);
                const QColor behind = image.pixelColor(readout->mapTo(&bar, QPoint(1, 1)));
                ASSERT_EQ(behind.alpha(), 255);
                const QList<WidgetReadout::DrawnLine> lines = readout->drawnLines();
                ASSERT_EQ(lines.size(), 2);
                for (const WidgetReadout::DrawnLine& line : lines) {
                    SCOPED_TRACE(line.text.toStdString());
                    const QRect area(
                        readout->mapTo(&bar, line.rect.topLeft().toPoint()), line.rect.size().toSize());
                    EXPECT_GE(strongestContrast(image, area, behind), 4.5);
                }
            }
        }
    }
}

TEST(DockBackdrop, RadiusZeroFillsTheWholeFrame)
{
    const QImage image = render(DockMaterial::blur, 0, true);
    EXPECT_GT(image.pixelColor(0, 0).alpha(), 0);
    EXPECT_GT(image.pixelColor(199, 59).alpha(), 0);
    EXPECT_EQ(DockBackdrop::shape(QSize(200, 60), 0), QRegion(0, 0, 200, 60));
}

TEST(DockBackdrop, ShapeCutsTheCornersOnly)
{
    const QRegion shape = DockBackdrop::shape(QSize(200, 60), 22);
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.contains(QPoint(199, 0)));
    EXPECT_FALSE(shape.contains(QPoint(0, 59)));
    EXPECT_FALSE(shape.contains(QPoint(199, 59)));
    for (const QPoint inside :
        {QPoint(100, 0), QPoint(0, 30), QPoint(199, 30), QPoint(100, 59), QPoint(7, 7)})
        EXPECT_TRUE(shape.contains(inside)) << inside.x() << "," << inside.y();
    // A radius beyond half the height gives a capsule, not a broken shape.
    const QRegion capsule = DockBackdrop::shape(QSize(200, 60), 100);
    EXPECT_TRUE(capsule.contains(QPoint(100, 30)));
    EXPECT_TRUE(capsule.contains(QPoint(1, 30)));
    EXPECT_FALSE(capsule.contains(QPoint(3, 3)));
}

TEST(DockBackdrop, TakesNoMouse)
{
    DockBackdrop backdrop(DockMaterial::glass, DockBackdrop::popoutCornerRadius);
    EXPECT_TRUE(backdrop.testAttribute(Qt::WA_TransparentForMouseEvents));
    backdrop.setMaterial(DockMaterial::blur);
    backdrop.setCornerRadius(DockBackdrop::barCornerRadius);
    EXPECT_EQ(backdrop.material(), DockMaterial::blur);
    EXPECT_EQ(backdrop.cornerRadius(), 22);
}

} // namespace
} // namespace pelvane
