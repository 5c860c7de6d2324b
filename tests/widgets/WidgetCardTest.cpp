#include "widgets/kit/WidgetCard.h"

#include "support/Snapshot.h"
#include "widgets/kit/SystemColors.h"

#include <QImage>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

TEST(WidgetCard, OwnRadiusFollowsItsHeightAndIsDrawnThere)
{
    WidgetCard card;
    card.resize(100, 50);
    EXPECT_DOUBLE_EQ(card.cornerRadius(), 12);
    const QImage image = renderWidget(card);
    saveSnapshot(image, QStringLiteral("card-100x50"));
    // Outside the rounded corner nothing is drawn; inside the card is a faint fill.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0);
    EXPECT_GT(qAlpha(image.pixel(50, 25)), 0);
    EXPECT_LT(qAlpha(image.pixel(50, 25)), 40);
    EXPECT_GT(qAlpha(image.pixel(4, 4)), 0);
    // A lower card rounds less: the pixel the 12-point corner left out is now inside.
    card.resize(100, 20);
    EXPECT_DOUBLE_EQ(card.cornerRadius(), 4.8);
    EXPECT_GT(qAlpha(renderWidget(card).pixel(2, 2)), 0);
}

TEST(WidgetCard, TheSurroundingRadiusWinsWhateverTheCardsHeight)
{
    QWidget host;
    QWidget middle(&host);
    WidgetCard card(&middle);
    ViewEnvironment::set(&host, widgetCornerRadius, std::optional<qreal>(14.4));
    for (const int height : {20, 60, 200}) {
        card.resize(100, height);
        EXPECT_DOUBLE_EQ(card.cornerRadius(), 14.4);
    }
    // The nearest view that sets the value wins; removing it uncovers the one further out.
    ViewEnvironment::set(&middle, widgetCornerRadius, std::optional<qreal>(3));
    EXPECT_DOUBLE_EQ(card.cornerRadius(), 3);
    ViewEnvironment::remove(&middle, widgetCornerRadius);
    EXPECT_DOUBLE_EQ(card.cornerRadius(), 14.4);
    // Moved out of the host, the card is on its own again.
    card.setParent(nullptr);
    EXPECT_DOUBLE_EQ(card.cornerRadius(), 0.24 * card.height());
}

TEST(WidgetCard, BrandColour)
{
    const QColor brand = SystemColors::brand();
    EXPECT_EQ(brand, QColor(254, 51, 18));
    EXPECT_EQ(brand.alpha(), 255);
    EXPECT_EQ(brand.spec(), QColor::Rgb);
}

} // namespace
} // namespace pelvane
