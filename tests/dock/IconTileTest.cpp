/*
 * Puts an IconTile into a visible host widget, gives it Fields and a slot, and checks both the
 * rectangles it reports and the pixels it paints. Most tests set the fields, then the slot, and
 * then render the host and compare colours at chosen points. The label is a window of its own, so
 * it is checked by its geometry and rendered separately. Animations are moved by setting their
 * current time and the calendar's redraws are counted on a scheduler driven by hand, so nothing
 * waits for real time. The sums behind badge, bounce and label placement are also tested without a
 * host.
 */
#include "dock/bar/IconTile.h"
#include "dock/folders/FolderArt.h"

#include "dock/bar/BadgeView.h"
#include "dock/bar/DockLabel.h"
#include "dock/bar/LabelPlacement.h"
#include "dock/bar/LaunchBounce.h"
#include "support/ManualScheduler.h"
#include "support/Snapshot.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/WindowConcealment.h"

#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

// One flat colour makes every point inside the artwork a valid sample. The size matters only where
// proportions are tested.
QIcon solid(QColor color, QSize size = QSize(64, 64))
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// Compares channel by channel, with the tolerance included: a red of 12 still matches 0 by
// default, 13 does not. Alpha counts too, so an empty pixel does not pass for an opaque colour.
bool near(QColor a, QColor b, int tolerance = 12)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

class IconTileTest : public ::testing::Test {
protected:
    ManualClock clock;
    ManualScheduler scheduler {clock};
    QWidget host; // stands for the Dock window
    // The host owns the tile as its child and deletes it. The host is declared after the clock and
    // scheduler, so both still exist while the tile is destroyed.
    IconTile* tile = new IconTile(clock, scheduler, &host);

    void SetUp() override
    {
        // The tile exists before show(), so it becomes visible along with its parent. A child
        // added to a visible parent would stay hidden until shown itself.
        host.resize(400, 320);
        host.show();
    }

    // A tile of 48 points whose artwork measures 48 times the scale. Tests change single fields of
    // the copy they get and hand the whole set back through setFields.
    static IconTile::Fields fields(DockEdge edge = DockEdge::bottom, qreal scale = 1)
    {
        IconTile::Fields f;
        f.art = IconArt::image(solid(Qt::green));
        f.title = QStringLiteral("Files");
        f.unit = 48;
        f.edge = edge;
        f.scale = scale;
        return f;
    }

    // The colour at a point of the host window, in its coordinates.
    QColor at(QPointF point)
    {
        // Each call renders the host again, so it reflects the latest change and not an earlier
        // picture.
        const QImage image = renderWidget(host);
        return image.pixelColor(point.toPoint());
    }
    // contentRect is in the tile's own coordinates, while slots and samples are in the host's.
    QRectF contentInHost() const { return tile->contentRect().translated(tile->pos()); }
};

TEST(BadgeView, SizeFollowsTheTile)
{
    const struct {
        const char* text;
        qreal unit;
        qreal diameter;
        qreal font;
    } cases[] = {{"1", 40, 14.4, 8.928}, {"1", 30, 14, 8.68}, {"7", 96, 34.56, 21.4272}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        const BadgeView badge {QString::fromLatin1(c.text), c.unit};
        // The diameter is 36 % of the unit but at least 14: 40 gives 14.4 and 96 gives 34.56,
        // while 30 would give 10.8 and is raised to 14. The font is 62 % of the diameter, so 14.4
        // leads to 8.928.
        EXPECT_DOUBLE_EQ(badge.diameter(), c.diameter);
        EXPECT_DOUBLE_EQ(badge.fontSize(), c.font);
        // One character makes a circle (to within the width of the fallback font's digit).
        EXPECT_NEAR(badge.size().width(), c.diameter, 0.5);
        EXPECT_DOUBLE_EQ(badge.size().height(), c.diameter);
    }
    // Longer texts stretch it into a capsule, growing to the left of the corner.
    const BadgeView wide {QStringLiteral("1234"), 40};
    EXPECT_GT(wide.size().width(), 14.4);
    EXPECT_DOUBLE_EQ(wide.size().height(), 14.4);
    const QRectF frame = wide.frame(QRectF(0, 0, 40, 40));
    // The badge reaches out by 4 % of the unit on the right and 2 % at the top, here 1.6 and 0.8
    // points. Extra width therefore goes left.
    EXPECT_DOUBLE_EQ(frame.right(), 40 + 1.6);
    EXPECT_DOUBLE_EQ(frame.top(), -0.8);
}

TEST_F(IconTileTest, SlotAndMagnifiedArtwork)
{
    // Magnified twice, a tile takes 96 points along the bar but stays 48 deep. The square artwork
    // keeps its side at the edge and grows away from it: at the bottom the slot ends at 248, so
    // the artwork starts at 248 - 96 = 152; on the right the slot ends at 298, so it starts at
    // 202.
    const struct {
        DockEdge edge;
        QRectF slot;
        QRectF content;
    } cases[] = {
        {DockEdge::bottom, QRectF(100, 200, 96, 48), QRectF(100, 152, 96, 96)},
        {DockEdge::left, QRectF(100, 100, 48, 96), QRectF(100, 100, 96, 96)},
        {DockEdge::right, QRectF(250, 100, 48, 96), QRectF(202, 100, 96, 96)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(rawName(c.edge).toStdString());
        tile->setFields(fields(c.edge, 2));
        tile->setSlot(c.slot);
        EXPECT_EQ(tile->slotRect().translated(tile->pos()), c.slot);
        EXPECT_EQ(contentInHost(), c.content);
        // A child widget cannot paint outside its geometry, so the tile has to be larger than its
        // slot once the artwork rises out of it.
        EXPECT_TRUE(QRectF(tile->geometry()).contains(c.content));
        // The icon fills its square; beside it, away from the edge, nothing is drawn.
        EXPECT_TRUE(near(at(c.content.center()), Qt::green));
        EXPECT_TRUE(near(at(c.content.topLeft() + QPointF(2, 2)), Qt::green));
    }
    saveSnapshot(renderWidget(host));
}

TEST_F(IconTileTest, BadgeSitsAtTheTopTrailingCorner)
{
    // A scale of 40/48 brings the artwork to 40 points, so the badge is the 14.4 point circle of a
    // 40 point tile.
    auto f = fields(DockEdge::bottom, 40.0 / 48);
    f.badge = QStringLiteral("3");
    tile->setFields(f);
    tile->setSlot(QRectF(100, 200, 40, 48));
    const QRectF content = contentInHost();
    const QRectF badge = BadgeView {QStringLiteral("3"), 40}.frame(content);
    EXPECT_NEAR(badge.width(), 14.4, 1e-9);
    EXPECT_TRUE(QRectF(tile->geometry()).contains(badge));
    // Sample the badge's capsule beside its digit.
    const QPointF sample(badge.center().x(), badge.top() + 2.5);
    EXPECT_TRUE(near(at(sample), QColor(255, 59, 48), 40)) << at(sample).name().toStdString();
    saveSnapshot(renderWidget(host));

    // An empty text counts as no badge, just like an unset one. The sample lies near (134, 210),
    // inside the artwork that spans 100 to 140 and 208 to 248, so green comes back there.
    f.badge = QString();
    tile->setFields(f);
    EXPECT_TRUE(near(at(sample), Qt::green));
    f.badge.reset();
    tile->setFields(f);
    EXPECT_TRUE(near(at(sample), Qt::green));
}

TEST_F(IconTileTest, RunningDotSitsSevenPointsTowardsTheEdge)
{
    // The dot's outer side lies 7 points beyond the slot: at the bottom the slot ends at 248 and
    // the dot at 255, on the left the slot starts at 100 and the dot at 93. Along the bar it is
    // centred, 122 + 2 = 100 + 24.
    const struct {
        DockEdge edge;
        QRectF slot;
        QRectF dot;
    } cases[] = {
        {DockEdge::bottom, QRectF(100, 200, 48, 48), QRectF(122, 251, 4, 4)},
        {DockEdge::left, QRectF(100, 100, 48, 48), QRectF(93, 122, 4, 4)},
        {DockEdge::right, QRectF(250, 100, 48, 48), QRectF(301, 122, 4, 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(rawName(c.edge).toStdString());
        // Set while hidden, so the dot comes and goes without animating.
        tile->hide();
        auto f = fields(c.edge);
        f.isRunning = false;
        tile->setFields(f);
        tile->setSlot(c.slot);
        tile->show();
        // dotRect works from the fields alone and is relative to the slot's corner, so it has to
        // be moved there.
        EXPECT_EQ(IconTile::dotRect(f).translated(c.slot.topLeft()), c.dot);
        EXPECT_EQ(at(c.dot.center()).alpha(), 0);

        tile->hide();
        f.isRunning = true;
        tile->setFields(f);
        tile->show();
        EXPECT_GT(at(c.dot.center()).alpha(), 100);
    }
    // The dot sticks out beyond the bottom of the slot by 7 points.
    EXPECT_DOUBLE_EQ(IconTile::dotRect(fields()).bottom() - 48, 7);
}

TEST_F(IconTileTest, LabelFloatsBeyondTheMagnifiedIcon)
{
    // The gap is measured from the slot but has to clear the artwork, which rises 48 * (scale - 1)
    // beyond it: 10 at normal size, 10 + 48 = 58 when magnified twice.
    const struct {
        DockEdge edge;
        qreal scale;
        QRectF slot;
        qreal gap; // from the slot's far side to the label's near border
    } cases[] = {
        {DockEdge::bottom, 1, QRectF(150, 250, 48, 48), 10},
        {DockEdge::bottom, 2, QRectF(150, 250, 96, 48), 58},
        {DockEdge::left, 2, QRectF(20, 100, 48, 96), 58},
        {DockEdge::right, 2, QRectF(330, 100, 48, 96), 58},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        auto f = fields(c.edge, c.scale);
        f.showsLabel = true;
        tile->setFields(f);
        tile->setSlot(c.slot);
        EXPECT_DOUBLE_EQ(IconTile::labelLift(f), c.gap);
        DockLabel* label = tile->label();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->parentWidget(), &host);
        // A window of its own, so that it is not cut by the host's, which it never takes input from.
        EXPECT_TRUE(label->isWindow());
        EXPECT_TRUE(label->windowFlags().testFlag(Qt::WindowTransparentForInput));
        EXPECT_TRUE(label->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        // The capsule is centred in the label's whole-pixel frame.
        const QRectF frame = QRectF(label->geometry()).translated(-QPointF(host.mapToGlobal(QPoint())));
        // The label's geometry is in screen coordinates, so the host's origin was taken off to
        // compare it with the slot. Rounding to whole pixels can shift a border, hence the
        // tolerance of 1.
        switch (c.edge) {
        case DockEdge::bottom:
            EXPECT_NEAR(frame.bottom(), c.slot.top() - c.gap, 1);
            EXPECT_NEAR(frame.center().x(), c.slot.center().x(), 1);
            break;
        case DockEdge::left:
            EXPECT_NEAR(frame.left(), c.slot.right() + c.gap, 1);
            EXPECT_NEAR(frame.center().y(), c.slot.center().y(), 1);
            break;
        case DockEdge::right:
            EXPECT_NEAR(frame.right(), c.slot.left() - c.gap, 1);
            break;
        }
    }

    // The label fades in; turning it off fades it out, then it is gone.
    ASSERT_EQ(tile->labelAnimation()->state(), QAbstractAnimation::Running);
    // Jumping to 120 ms brings the label to full opacity without running an event loop.
    tile->labelAnimation()->setCurrentTime(120);
    EXPECT_EQ(tile->label()->opacity(), 1);
    saveSnapshot(renderWidget(*tile->label()));
    auto f = fields(DockEdge::right, 2);
    tile->setFields(f);
    ASSERT_EQ(tile->labelAnimation()->state(), QAbstractAnimation::Running);
    EXPECT_EQ(tile->labelAnimation()->duration(), 120);
    // Half way through the fade the label must still exist, partly transparent.
    tile->labelAnimation()->setCurrentTime(60);
    ASSERT_NE(tile->label(), nullptr);
    EXPECT_GT(tile->label()->opacity(), 0);
    EXPECT_LT(tile->label()->opacity(), 1);
    // The end of the fade also removes the label, so a pointer obtained from label() must not be
    // used beyond this point.
    tile->labelAnimation()->setCurrentTime(120);
    EXPECT_EQ(tile->label(), nullptr);
}

TEST_F(IconTileTest, ALongNameNearTheScreensEndIsMovedAlongToStayWhole)
{
    const QRect screen = host.screen()->geometry();
    // Each slot lies so close to an end of the screen that a centred label would stick out. With
    // the host 400 wide and flush with the right end, a slot from 348 to 396 leaves just 4 points
    // beside it.
    const struct {
        const char* name;
        DockEdge edge;
        QPoint hostAt; // the host's top-left, from the screen's
        QRectF slot;
    } cases[] = {
        {"bottom Dock, first icon at the screen's left", DockEdge::bottom, QPoint(0, 200),
            QRectF(4, 250, 48, 48)},
        {"bottom Dock, last icon at the screen's right", DockEdge::bottom, QPoint(screen.width() - 400, 200),
            QRectF(348, 250, 48, 48)},
        {"left Dock, first icon at the screen's top", DockEdge::left, QPoint(0, 0), QRectF(4, 0, 48, 48)},
        {"right Dock, wider than the host", DockEdge::right, QPoint(screen.width() - 400, 100),
            QRectF(348, 100, 48, 48)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.move(screen.topLeft() + c.hostAt);
        auto f = fields(c.edge);
        f.title = QStringLiteral("My Computer Files and Archives");
        ASSERT_EQ(f.title.size(), 30);
        f.showsLabel = true;
        tile->setFields(f);
        tile->setSlot(c.slot);
        const DockLabel* label = tile->label();
        ASSERT_NE(label, nullptr);
        const QRect frame = label->geometry();
        EXPECT_EQ(frame.size(), label->sizeHint());
        EXPECT_GT(frame.width(), 200) << "a 30-character name is longer than a side Dock's window is wide";
        EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y();
        // It keeps its distance from the icon across the bar.
        const QRectF slot = c.slot.translated(QPointF(host.mapToGlobal(QPoint())));
        // Only the position along the bar may give way to the screen's end. QRect::bottom() and
        // right() name the last pixel inside, one less than the border, hence the + 1 in two of
        // the cases.
        switch (c.edge) {
        case DockEdge::bottom:
            EXPECT_NEAR(frame.bottom() + 1, slot.top() - IconTile::labelGap, 1);
            break;
        case DockEdge::left:
            EXPECT_NEAR(frame.left(), slot.right() + IconTile::labelGap, 1);
            break;
        case DockEdge::right:
            EXPECT_NEAR(frame.right() + 1, slot.left() - IconTile::labelGap, 1);
            break;
        }
    }
}

TEST_F(IconTileTest, RunningDotFadesInAndOut)
{
    // The tile is visible and has no dot yet, so the change to running is animated. A change made
    // while hidden takes effect at once.
    tile->setFields(fields());
    tile->setSlot(QRectF(100, 200, 48, 48));
    auto f = fields();
    f.isRunning = true;
    tile->setFields(f);
    ASSERT_EQ(tile->dotAnimation()->state(), QAbstractAnimation::Running);
    EXPECT_EQ(tile->dotAnimation()->duration(), 300);
    tile->dotAnimation()->setCurrentTime(150);
    EXPECT_GT(tile->dotProgress(), 0.5); // eased out: more than half way at half time
    EXPECT_LT(tile->dotProgress(), 1);
    tile->dotAnimation()->setCurrentTime(300);
    EXPECT_EQ(tile->dotProgress(), 1);
}

// The badge keeps to the top-trailing corner of the icon as drawn, magnified or not, on every edge and
// on a screen of twice the density.
TEST_F(IconTileTest, BadgeFollowsTheMagnifiedIconOnEveryEdge)
{
    const struct {
        DockEdge edge;
        qreal scale;
        QRectF slot;
    } cases[] = {
        {DockEdge::bottom, 1, QRectF(100, 200, 48, 48)},
        {DockEdge::bottom, 2, QRectF(100, 200, 96, 48)},
        {DockEdge::left, 1, QRectF(100, 100, 48, 48)},
        {DockEdge::left, 2, QRectF(100, 100, 48, 96)},
        {DockEdge::right, 1, QRectF(250, 100, 48, 48)},
        {DockEdge::right, 2, QRectF(250, 100, 48, 96)},
    };
    const auto render = [&](qreal ratio) {
        // At a ratio of 2 the 400 by 320 host is drawn into 800 by 640 pixels. The device pixel
        // ratio makes the painter scale up, and DrawChildren alone leaves out the window
        // background, so uncovered places stay transparent.
        QImage image((QSizeF(host.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        host.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    for (const auto& c : cases) {
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(QStringLiteral("%1 at scale %2, %3 pixels per point")
                             .arg(rawName(c.edge))
                             .arg(c.scale)
                             .arg(ratio)
                             .toStdString());
            auto f = fields(c.edge, c.scale);
            f.badge = QStringLiteral("8");
            tile->setFields(f);
            tile->setSlot(c.slot);
            const QRectF content = contentInHost();
            const qreal size = 48 * c.scale;
            ASSERT_EQ(content.width(), size);
            const QRectF badge = BadgeView {QStringLiteral("8"), size}.frame(content);
            // The offsets grow with the artwork and not with the unit: 1.92 and 0.96 points at a
            // size of 48, 3.84 and 1.92 at 96.
            EXPECT_NEAR(badge.right(), content.right() + size * 0.04, 1e-9);
            EXPECT_NEAR(badge.top(), content.top() - size * 0.02, 1e-9);
            EXPECT_TRUE(QRectF(tile->geometry()).contains(badge));

            const QImage image = render(ratio);
            // Sample points are in widget coordinates but pixelColor counts real pixels, so they
            // are multiplied by the ratio.
            const auto at = [&](QPointF point) { return image.pixelColor((point * ratio).toPoint()); };
            const QPointF onBadge(badge.center().x(), badge.top() + badge.height() * 0.15);
            EXPECT_TRUE(near(at(onBadge), QColor(255, 59, 48), 40)) << at(onBadge).name().toStdString();
            // Beyond the icon's corner, where the badge reaches out of it.
            const QPointF outside(badge.right() - 2, badge.center().y());
            EXPECT_TRUE(near(at(outside), QColor(255, 59, 48), 60)) << at(outside).name().toStdString();
            // The other top corner is the icon's own.
            EXPECT_TRUE(near(at(content.topLeft() + QPointF(3, 3)), Qt::green));
            if (c.scale == 2 && ratio == 2)
                saveSnapshot(image, rawName(c.edge));
        }
    }
}

TEST_F(IconTileTest, LaunchingIconBouncesWithoutItsBadgeAndDot)
{
    auto f = fields();
    f.badge = QStringLiteral("2");
    f.isRunning = true;
    f.isLaunching = true;
    // Setting the fields while hidden puts the dot there at once; otherwise its fade would still
    // be running when it is sampled.
    tile->hide();
    tile->setFields(f);
    tile->setSlot(QRectF(100, 200, 48, 48));
    tile->show();
    const QRectF content = contentInHost();
    const QRectF badge = BadgeView {QStringLiteral("2"), 48}.frame(content);
    const QPointF badgeSample(badge.center().x(), badge.top() + 2.5);
    const QPointF dotCentre = IconTile::dotRect(f).translated(QPointF(100, 200)).center();
    // Both samples lie 10 points left of the middle, clear of the dot below and the badge at the
    // right. At rest the artwork covers 200 to 248, so 192 is empty and 245 is filled.
    const QPointF aboveIcon(content.center().x() - 10, content.top() - 8);
    const QPointF iconFoot(content.center().x() - 10, content.bottom() - 3);

    EXPECT_EQ(at(aboveIcon).alpha(), 0);
    EXPECT_TRUE(near(at(iconFoot), Qt::green));

    LaunchBounce* bounce = tile->bounce();
    ASSERT_TRUE(bounce->isActive());
    // After one step the icon is at its highest, 0.4 * 48 = 19.2 points up. It then covers 180.8
    // to 228.8, which takes in the sample at 192 and leaves the one at 245.
    bounce->animation()->setCurrentTime(LaunchBounce::stepMilliseconds);
    EXPECT_DOUBLE_EQ(bounce->phase(), 1);
    // Up by 40 % of the unit: the foot of the icon is empty, the space above it filled.
    EXPECT_TRUE(near(at(aboveIcon), Qt::green));
    EXPECT_EQ(at(iconFoot).alpha(), 0);
    // Badge and dot are sampled where they were before the bounce: only the artwork moves.
    EXPECT_TRUE(near(at(badgeSample), QColor(255, 59, 48), 40));
    EXPECT_GT(at(dotCentre).alpha(), 100);
    saveSnapshot(renderWidget(host));

    // Falling back, then resting for one step before the next rise.
    bounce->animation()->setCurrentTime(2 * LaunchBounce::stepMilliseconds);
    EXPECT_DOUBLE_EQ(bounce->phase(), 0);
    bounce->animation()->setCurrentTime(2 * LaunchBounce::stepMilliseconds + 140);
    EXPECT_DOUBLE_EQ(bounce->phase(), 0);
    // Rise, fall and rest take one step each, so this is 140 ms into the second rise.
    bounce->animation()->setCurrentTime(3 * LaunchBounce::stepMilliseconds + 140);
    EXPECT_GT(bounce->phase(), 0.5); // the rise slows towards the top

    // Clearing the flag in the middle of a rise stops the bounce at once and puts the icon back in
    // its place.
    f.isLaunching = false;
    tile->setFields(f);
    EXPECT_FALSE(bounce->isActive());
    EXPECT_EQ(bounce->phase(), 0);
    EXPECT_TRUE(near(at(iconFoot), Qt::green));
}

TEST(LaunchBounce, MovesAwayFromTheEdge)
{
    // The arguments are the edge, the full height and the phase from 0 to 1; half a phase of 19.2
    // gives 9.6. Widget y grows downwards, so moving up from the bottom edge is negative.
    EXPECT_EQ(LaunchBounce::offset(DockEdge::bottom, 19.2, 1), QPointF(0, -19.2));
    EXPECT_EQ(LaunchBounce::offset(DockEdge::left, 19.2, 0.5), QPointF(9.6, 0));
    EXPECT_EQ(LaunchBounce::offset(DockEdge::right, 19.2, 1), QPointF(-19.2, 0));
}

TEST(LabelPlacement, PutsTheFacingBorderOnThePoint)
{
    const QSizeF size(60, 20);
    const QPointF point(100, 100);
    // The label stands 10 points off the point and is centred on it the other way: above (100,
    // 100) its lower border is at 90, so it starts at 90 - 20 = 70 and, being 60 wide, at x = 100
    // - 30 = 70. The extra parentheses keep the macro from splitting the braces at their comma.
    EXPECT_EQ((LabelPlacement {DockEdge::bottom, 10}.frame(size, point)), QRectF(70, 70, 60, 20));
    EXPECT_EQ((LabelPlacement {DockEdge::left, 10}.frame(size, point)), QRectF(110, 90, 60, 20));
    EXPECT_EQ((LabelPlacement {DockEdge::right, 10}.frame(size, point)), QRectF(30, 90, 60, 20));
}

TEST_F(IconTileTest, CaptionTakesTheLowerShare)
{
    auto f = fields();
    f.caption = QStringLiteral("Documents");
    tile->setFields(f);
    tile->setSlot(QRectF(100, 200, 48, 48));
    const QRectF content = contentInHost();
    // The artwork is 78 % of the size, centred at the top; the caption line below it.
    const qreal art = 48 * 0.78;
    EXPECT_TRUE(near(at(QPointF(content.center().x(), content.top() + art / 2)), Qt::green));
    // The artwork is 37.44 points wide, which leaves 5.28 empty at either side, so a point 2 in
    // from the left meets nothing.
    EXPECT_EQ(at(QPointF(content.left() + 2, content.top() + art / 2)).alpha(), 0);
    EXPECT_FALSE(near(at(QPointF(content.center().x(), content.top() + art + 2)), Qt::green));
    saveSnapshot(renderWidget(host));
}

TEST_F(IconTileTest, ArtworkCases)
{
    // paintArtwork is called directly on a 100 by 100 image, so coordinates below read as
    // percentages of the artwork's square.
    const QRectF square(0, 0, 100, 100);
    auto drawn = [&](const IconArt& art) {
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        IconTile::paintArtwork(painter, square, art, clock.now());
        // The painter has to finish before the image is returned, as it must not stay active on an
        // image that is handed on.
        painter.end();
        return image;
    };

    // An image is stretched to the whole square, whatever its proportions.
    const QImage stretched = drawn(IconArt::image(solid(Qt::red, QSize(80, 20))));
    // Kept in proportion, an 80 by 20 image would be a band from about 37 to 63, and both corner
    // samples would be empty.
    EXPECT_TRUE(near(stretched.pixelColor(2, 2), Qt::red));
    EXPECT_TRUE(near(stretched.pixelColor(97, 97), Qt::red));

    // A wide favicon keeps its proportions inside the white tile.
    const QImage favicon = drawn(IconArt::favicon(solid(Qt::red, QSize(40, 10))));
    saveSnapshot(favicon, QStringLiteral("favicon"));
    EXPECT_TRUE(near(favicon.pixelColor(50, 50), Qt::red));
    // At 4 to 1 the picture is a flat band through the middle, so ten points above the centre the
    // white tile already shows.
    EXPECT_TRUE(near(favicon.pixelColor(50, 40), Qt::white));
    EXPECT_EQ(favicon.pixelColor(5, 5).alpha(), 0); // the whole is inset by a tenth

    // A link is a blue tile with its symbol in white.
    const QImage link = drawn(IconArt::link(QStringLiteral("globe")));
    saveSnapshot(link, QStringLiteral("link"));
    // The blue tile has the same margin of a tenth: nothing at x = 5, blue at x = 15.
    EXPECT_EQ(link.pixelColor(5, 50).alpha(), 0);
    EXPECT_GT(link.pixelColor(15, 50).blue(), 200);
    EXPECT_LT(link.pixelColor(15, 50).red(), 100);
    // Counting white pixels in the middle 40 by 40 proves that a symbol is drawn without tying the
    // test to its exact shape; 100 of 1600 are enough.
    int white = 0;
    for (int y = 30; y < 70; ++y) {
        for (int x = 30; x < 70; ++x)
            white += near(link.pixelColor(x, y), Qt::white, 30);
    }
    EXPECT_GT(white, 100);

    // A tinted folder is drawn in its colour.
    const QImage folder = drawn(IconArt::folder(FolderColor::orange, QStringLiteral("A")));
    saveSnapshot(folder, QStringLiteral("folder"));
    const QColor orange = FolderArt::tint(FolderColor::orange);
    // The wide tolerance of 40 lets shaded parts of the folder count as orange, and over a tenth
    // of all pixels must match.
    int tinted = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x)
            tinted += near(folder.pixelColor(x, y), orange, 40);
    }
    EXPECT_GT(tinted, 1000);
    const QImage calendar = drawn(IconArt::calendar());
    saveSnapshot(calendar, QStringLiteral("calendar"));
    EXPECT_TRUE(near(calendar.pixelColor(50, 12), Qt::white, 20));
}

TEST_F(IconTileTest, CalendarRedrawsEveryMinuteOnlyWhileShown)
{
    // A visible calendar keeps exactly one redraw pending. Hiding the tile cancels it and showing
    // it plans a new one.
    auto f = fields();
    f.art = IconArt::calendar();
    tile->setFields(f);
    EXPECT_EQ(scheduler.pendingCount(), 1);
    tile->hide();
    EXPECT_EQ(scheduler.pendingCount(), 0);
    tile->show();
    EXPECT_EQ(scheduler.pendingCount(), 1);
    // Other artwork withdraws the pending redraw as well, although the tile stays visible.
    tile->setFields(fields());
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(IconTileTest, CalendarRestsWhileTheDockHasFadedOut)
{
    // Thirty seconds before midnight, so the one minute added later ends at 00:00:30 on 10 March
    // and the date has to change.
    clock.setNow(QDateTime(QDate(2026, 3, 9), QTime(23, 59, 30)));
    auto f = fields();
    f.art = IconArt::calendar();
    tile->setFields(f);
    EXPECT_EQ(scheduler.pendingCount(), 1);
    // The host is concealed here without a call to hide(), and the pending redraw must be dropped
    // all the same.
    WindowConcealment::of(host).setConcealed(true);
    EXPECT_EQ(scheduler.pendingCount(), 0);
    // Back in sight it shows the day that turned meanwhile.
    clock.advance(std::chrono::minutes(1));
    const QImage before = renderWidget(host);
    WindowConcealment::of(host).setConcealed(false);
    EXPECT_EQ(scheduler.pendingCount(), 1);
    EXPECT_NE(renderWidget(host), before);
}

TEST_F(IconTileTest, TooltipShowsTheTitleAsPlainText)
{
    // Qt shows a tooltip as rich text when it looks like markup. A title with tags is therefore
    // escaped and wrapped in a paragraph that keeps its blanks, while an ordinary title is passed
    // on unchanged. Without usesTooltip the text is empty.
    const struct {
        const char* title;
        bool usesTooltip;
        const char* tooltip;
    } cases[] = {
        {"Files", true, "Files"},
        {"Files", false, ""},
        {"<b>bold</b>", true, "<p style='white-space:pre'>&lt;b&gt;bold&lt;/b&gt;</p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto f = fields();
        f.title = QString::fromLatin1(c.title);
        f.usesTooltip = c.usesTooltip;
        tile->setFields(f);
        EXPECT_EQ(tile->toolTip(), QString::fromLatin1(c.tooltip));
    }
}

} // namespace
} // namespace pelvane
