/*
 * Checks the readers that turn a settings value into a number, a flag or a list. A value may be
 * typed or a text, and the readers give nothing, or an empty list, for what does not fit instead
 * of a converted guess.
 */
#include "core/settings/IniValue.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

// What the defaults file gives back (texts) and what this run set (typed values) read alike.
TEST(IniValue, NumbersFromTextsAndTypedValues)
{
    // QVariant by itself would turn true into 1, but here a flag is no number. A fraction such as
    // 2.5 gives a number and no integer, and is not rounded. Edge spaces and trailing letters
    // spoil a text.
    const struct {
        const char* name;
        QVariant value;
        std::optional<qint64> integer;
        std::optional<double> number;
    } cases[] = {
        {"int", 42, 42, 42},
        {"long", qint64(1) << 40, qint64(1) << 40, double(qint64(1) << 40)},
        {"double", 2.5, std::nullopt, 2.5},
        {"text integer", QStringLiteral("-7"), -7, -7},
        {"text decimal", QStringLiteral("0.25"), std::nullopt, 0.25},
        {"text with space", QStringLiteral(" 7"), std::nullopt, std::nullopt},
        {"other text", QStringLiteral("7px"), std::nullopt, std::nullopt},
        {"flag", true, std::nullopt, std::nullopt},
        {"list", QStringList {QStringLiteral("1")}, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(iniInteger(c.value), c.integer);
        EXPECT_EQ(iniNumber(c.value), c.number);
    }
}

TEST(IniValue, FlagsAreBooleansOrTheirExactTexts)
{
    EXPECT_EQ(iniFlag(true), true);
    EXPECT_EQ(iniFlag(QStringLiteral("false")), false);
    EXPECT_EQ(iniFlag(QStringLiteral("true")), true);
    // The number 1 and texts in another case are refused, though QVariant would convert them to
    // true.
    for (const QVariant& other :
        {QVariant(QStringLiteral("TRUE")), QVariant(1), QVariant(QStringLiteral("yes"))})
        EXPECT_EQ(iniFlag(other), std::nullopt) << other.toString().toStdString();
}

TEST(IniValue, AListOfOneComesBackAsItsText)
{
    // QSettings writes a list holding one text just like the bare text, so the reader must wrap a
    // lone text again.
    EXPECT_EQ(iniList(QStringLiteral("3")), QVariantList {QStringLiteral("3")});
    EXPECT_EQ(iniList(QStringList {QStringLiteral("1"), QStringLiteral("2")}),
        (QVariantList {QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(iniList(QVariantList {1, 2.5}), (QVariantList {1, 2.5}));
    // A typed number is not taken for a list of one and gives an empty list.
    EXPECT_TRUE(iniList(3).isEmpty());
}

} // namespace
} // namespace pelvane
