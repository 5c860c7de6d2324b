/*
 * Checks a parser of whole decimal numbers that gives no value for anything beyond an optional
 * sign and ASCII digits, or outside the range of a qint64.
 */
#include "core/text/StrictInteger.h"

#include <QString>
#include <gtest/gtest.h>

#include <limits>

namespace pelvane {
namespace {

TEST(StrictInteger, WholeTextIsASignAndAsciiDigitsWithin64Bits)
{
    constexpr qint64 maximum = std::numeric_limits<qint64>::max();
    // The smallest value is one further from zero than the largest, so its digits do not fit a
    // positive qint64. The table tests both limits and the number just past each, which must be
    // refused and not wrapped or clamped.
    constexpr qint64 minimum = std::numeric_limits<qint64>::min();
    const struct {
        const char16_t* text;
        std::optional<qint64> value;
    } cases[] = {
        {u"5", 5},
        {u"+5", 5},
        {u"-5", -5},
        {u"007", 7},
        {u"-0", 0},
        {u"9223372036854775807", maximum},
        {u"-9223372036854775808", minimum},
        {u"", std::nullopt},
        {u"+", std::nullopt},
        {u"-", std::nullopt},
        {u" 5", std::nullopt},
        {u"5 ", std::nullopt},
        {u"5a", std::nullopt},
        {u"0x10", std::nullopt},
        {u"1e3", std::nullopt},
        {u"1,000", std::nullopt},
        {u"\u0665", std::nullopt}, // Arabic-Indic five
        {u"\u22125", std::nullopt}, // minus sign
        {u"+-5", std::nullopt},
        {u"9223372036854775808", std::nullopt},
        {u"-9223372036854775809", std::nullopt},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(strictInteger(text), c.value);
    }
}

} // namespace
} // namespace pelvane
