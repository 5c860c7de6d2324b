#include "widgets/kit/RollingText.h"

#include "support/Snapshot.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/RingLabel.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/kit/WindowConcealment.h"

#include <QFontMetricsF>

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace pelvane {
namespace {

TEST(RollingText, PlacesAreMatchedFromTheEnd)
{
    using Place = RollingText::Place;
    const struct {
        const char* before;
        const char* now;
        QList<Place> places;
    } cases[] = {
        {"41%", "42%", {{"4", "4"}, {"1", "2"}, {"%", "%"}}},
        {"9%", "10%", {{"", "1"}, {"9", "0"}, {"%", "%"}}},
        {"100%", "99%", {{"1", ""}, {"0", "9"}, {"0", "9"}, {"%", "%"}}},
        {"1.2 MB/s", "980 KB/s",
            {{"1", "9"}, {".", "8"}, {"2", "0"}, {" ", " "}, {"M", "K"}, {"B", "B"}, {"/", "/"}, {"s", "s"}}},
        {"", "7", {{"", "7"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(RollingText::places(QString::fromUtf8(c.before), QString::fromUtf8(c.now)), c.places);
    }
    // A character outside the basic plane is one place, not two halves.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x94\x8B"
                                            "5");
    EXPECT_EQ(
        RollingText::places(emoji, QStringLiteral("6")), (QList<Place> {{emoji.left(2), ""}, {"5", "6"}}));
}

// A white canvas with a painter in a 16-pixel black font.
struct Canvas {
    QImage image {60, 40, QImage::Format_ARGB32_Premultiplied};
    QPainter painter;

    Canvas()
    {
        image.fill(Qt::white);
        painter.begin(&image);
        QFont font;
        font.setPixelSize(16);
        painter.setFont(font);
        painter.setPen(Qt::black);
    }
    QImage done()
    {
        painter.end();
        return image;
    }
};

QImage rolled(const QString& before, const QString& now, bool upwards, double progress)
{
    Canvas canvas;
    RollingText::paintRoll(
        canvas.painter, QRectF(canvas.image.rect()), Qt::AlignCenter, before, now, upwards, progress);
    return canvas.done();
}

// The height of the ink's centre in columns [left, right), each pixel weighed by its darkness.
double inkHeight(const QImage& image, int left, int right)
{
    double sum = 0;
    double weight = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = left; x < right; ++x) {
            const double dark = 255 - qGray(image.pixel(x, y));
            sum += dark * y;
            weight += dark;
        }
    return weight > 0 ? sum / weight : -1;
}

TEST(RollingText, ChangedCharactersRollInTheDirectionOfTheValue)
{
    const QImage settled = rolled("41%", "42%", true, 1);
    const QImage up = rolled("41%", "42%", true, 0.25);
    const QImage down = rolled("41%", "42%", false, 0.25);
    saveSnapshot(up, QStringLiteral("up"));
    // The 4 and the % hold still.
    const int third = settled.width() / 3;
    EXPECT_EQ(up.copy(0, 0, third - 2, 40), settled.copy(0, 0, third - 2, 40));
    EXPECT_EQ(down.copy(2 * third + 3, 0, third - 3, 40), settled.copy(2 * third + 3, 0, third - 3, 40));
    EXPECT_NE(up.copy(third, 0, third, 40), down.copy(third, 0, third, 40));
    // Counting up, what was there leaves upwards and what comes rises from below; counting down,
    // the other way round.
    const double left = inkHeight(rolled("1", "1", true, 1), 0, 60);
    EXPECT_LT(inkHeight(rolled("1", "", true, 0.5), 0, 60), left - 1);
    EXPECT_GT(inkHeight(rolled("1", "", false, 0.5), 0, 60), left + 1);
    const double placed = inkHeight(rolled("2", "2", true, 1), 0, 60);
    EXPECT_GT(inkHeight(rolled("", "2", true, 0.5), 0, 60), placed + 1);
    EXPECT_LT(inkHeight(rolled("", "2", false, 0.5), 0, 60), placed - 1);
}

// The first column right of all ink, 0 for a blank image.
int inkEnd(const QImage& image)
{
    int end = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = end; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200)
                end = x + 1;
    return end;
}

TEST(RollingText, MidRollTheFigureEndsWhereItsWidthHasGot)
{
    // What follows a figure (its unit) moves with the figure's width; no rolling place may reach
    // past the width the figure has at that moment, whether it grows or shrinks.
    const struct {
        const char* before;
        const char* now;
    } cases[] = {{"9.5", "10.5"}, {"10.5", "9.5"}, {"980", "1.2"}, {"1", "1000"}};
    for (const auto& c : cases) {
        for (const double progress : {0.2, 0.5, 0.8}) {
            SCOPED_TRACE(QStringLiteral("%1 to %2 at %3").arg(c.before, c.now).arg(progress).toStdString());
            Canvas canvas;
            const QFontMetricsF metrics(canvas.painter.font());
            const qreal before = metrics.horizontalAdvance(QString::fromLatin1(c.before));
            const qreal now = metrics.horizontalAdvance(QString::fromLatin1(c.now));
            RollingText::paintRoll(canvas.painter, QRectF(canvas.image.rect()),
                Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(c.before), QString::fromLatin1(c.now),
                true, progress);
            const QImage image = canvas.done();
            EXPECT_LE(inkEnd(image), std::ceil(before + (now - before) * progress) + 1);
        }
    }
}

TEST(RollingText, SettledRollDrawsLikePlainText)
{
    Canvas canvas;
    canvas.painter.drawText(
        QRectF(canvas.image.rect()), Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("42%"));
    const QImage plain = canvas.done();
    EXPECT_EQ(rolled("41%", "42%", true, 1), plain);
}

TEST(RollingText, RollDrawsUnderThePaintersOpacityAndPen)
{
    // A view drawn faded, or in another colour, shows its figure faded and in that colour too.
    const struct {
        qreal opacity;
        QColor pen;
    } cases[] = {{0.5, Qt::black}, {1, QColor(200, 30, 30)}, {0.3, QColor(20, 80, 200, 128)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.opacity << " " << c.pen.name(QColor::HexArgb).toStdString());
        Canvas plain;
        plain.painter.setOpacity(c.opacity);
        plain.painter.setPen(c.pen);
        plain.painter.drawText(
            QRectF(plain.image.rect()), Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("42%"));
        Canvas roll;
        roll.painter.setOpacity(c.opacity);
        roll.painter.setPen(c.pen);
        RollingText::paintRoll(
            roll.painter, QRectF(roll.image.rect()), Qt::AlignCenter, "41%", "42%", true, 1);
        EXPECT_EQ(roll.done(), plain.done());
    }
}

// Both labels that show figures roll only where someone can see it.
struct FigureLabel {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<void(QWidget&, QString, double)> setFigure;
    std::function<void(QWidget&, QString)> setText;
    std::function<RollingText*(QWidget&)> rolling;
    std::function<QString(QWidget&)> text;
};

QList<FigureLabel> figureLabels()
{
    return {
        {"ElidedLabel", [] { return std::make_unique<ElidedLabel>(QStringLiteral("41%")); },
            [](QWidget& w, QString t, double v) { static_cast<ElidedLabel&>(w).setNumericText(t, v); },
            [](QWidget& w, QString t) { static_cast<ElidedLabel&>(w).setText(t); },
            [](QWidget& w) { return static_cast<ElidedLabel&>(w).rolling(); },
            [](QWidget& w) { return static_cast<ElidedLabel&>(w).text(); }},
        {"RingLabel", [] { return std::make_unique<RingLabel>(QStringLiteral("41%"), 60); },
            [](QWidget& w, QString t, double v) { static_cast<RingLabel&>(w).setNumericText(t, v); },
            [](QWidget& w, QString t) { static_cast<RingLabel&>(w).setText(t); },
            [](QWidget& w) { return static_cast<RingLabel&>(w).rolling(); },
            [](QWidget& w) { return static_cast<RingLabel&>(w).text(); }},
    };
}

TEST(RollingText, LabelsRollOnlyWhileShown)
{
    for (const FigureLabel& label : figureLabels()) {
        SCOPED_TRACE(label.name);
        const auto widget = label.make();
        widget->resize(80, 60);

        // Hidden: the figure simply changes.
        label.setFigure(*widget, QStringLiteral("42%"), 0.42);
        ASSERT_NE(label.rolling(*widget), nullptr);
        EXPECT_FALSE(label.rolling(*widget)->isRolling());

        widget->show();
        label.setFigure(*widget, QStringLiteral("43%"), 0.43);
        EXPECT_TRUE(label.rolling(*widget)->isRolling());
        EXPECT_EQ(label.text(*widget), QStringLiteral("43%"));
        // The same figure again does not start over.
        label.setFigure(*widget, QStringLiteral("43%"), 0.43);
        const QImage midway = renderWidget(*widget, Qt::white);

        // A concealed window counts as out of sight.
        WindowConcealment::of(*widget).setConcealed(true);
        label.setFigure(*widget, QStringLiteral("44%"), 0.44);
        EXPECT_FALSE(label.rolling(*widget)->isRolling());
        WindowConcealment::of(*widget).setConcealed(false);
        label.setFigure(*widget, QStringLiteral("43%"), 0.43);
        EXPECT_TRUE(label.rolling(*widget)->isRolling());

        // A roll under way ends when the label goes out of sight, hidden or concealed.
        widget->hide();
        EXPECT_FALSE(label.rolling(*widget)->isRolling());
        widget->show();
        label.setFigure(*widget, QStringLiteral("42%"), 0.42);
        ASSERT_TRUE(label.rolling(*widget)->isRolling());
        WindowConcealment::of(*widget).setConcealed(true);
        EXPECT_FALSE(label.rolling(*widget)->isRolling());
        WindowConcealment::of(*widget).setConcealed(false);
        label.setFigure(*widget, QStringLiteral("43%"), 0.43);
        EXPECT_TRUE(label.rolling(*widget)->isRolling());

        // A plain text ends the roll at once and is what shows; it keeps the figure's value, so a
        // smaller figure after it still counts down.
        label.setText(*widget, QStringLiteral("—"));
        EXPECT_FALSE(label.rolling(*widget)->isRolling());
        EXPECT_EQ(label.rolling(*widget)->text(), QStringLiteral("—"));
        EXPECT_NE(renderWidget(*widget, Qt::white), midway);
        EXPECT_DOUBLE_EQ(label.rolling(*widget)->value(), 0.43);
    }
}

TEST(RollingText, RollEndsExactlyAndThenRests)
{
    RollingText text;
    int repaints = 0;
    QObject::connect(&text, &RollingText::changed, [&] { ++repaints; });
    text.setText(QStringLiteral("41%"), 0.41, false);
    text.setText(QStringLiteral("42%"), 0.42, true);
    ASSERT_TRUE(text.isRolling());
    text.finish();
    EXPECT_FALSE(text.isRolling());
    EXPECT_DOUBLE_EQ(text.motion().value(), 1);
    const int settled = repaints;
    text.setText(QStringLiteral("42%"), 0.42, true);
    EXPECT_FALSE(text.isRolling());
    EXPECT_EQ(repaints, settled);
}

TEST(RingLabel, AShrunkFigureFitsWhole)
{
    // Text widths do not follow the font size exactly, so a single proportional shrink can leave a
    // figure a fraction of a point too wide and cut short.
    for (int ring = 14; ring <= 80; ++ring) {
        SCOPED_TRACE(ring);
        RingLabel label(QStringLiteral("100%"), ring);
        label.resize(ring, ring);
        const QFont font = label.shownFont();
        const qreal available = ring - 2 * ring * RingLabel::insetShare;
        const qreal full
            = SystemFont::monospacedDigits(SystemFont::ofSize(ring * RingLabel::fontShare, QFont::Bold))
                  .pointSizeF();
        if (font.pointSizeF() > full * RingLabel::minimumScale + 1e-9) {
            EXPECT_LE(QFontMetricsF(font).horizontalAdvance(label.text()), available);
        }
    }
}

TEST(ElidedLabel, AllowedToShrinkItShrinksBeforeItCutsShort)
{
    ElidedLabel label(QStringLiteral("500 MB free"));
    QFont font;
    font.setPixelSize(20);
    label.setFont(font);
    const qreal full = QFontMetricsF(font).horizontalAdvance(label.text());
    const struct {
        qreal minimumScale;
        qreal width;
        bool whole;
    } cases[] = {
        {1, full * 0.9, false},
        {0.7, full * 0.9, true},
        {0.7, full * 0.75, true},
        {0.7, full * 0.6, false},
        {0.7, full + 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width / full);
        label.setMinimumScale(c.minimumScale);
        label.resize(int(c.width), 30);
        EXPECT_EQ(label.shownText() == label.text(), c.whole);
        EXPECT_GE(label.shownFont().pixelSize(), std::floor(font.pixelSize() * c.minimumScale));
    }
}

} // namespace
} // namespace pelvane
