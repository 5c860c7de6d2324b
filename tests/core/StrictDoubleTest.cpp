/*
 * Checks a parser that takes a text as a number only when the whole of it is one, with no spaces,
 * unit, decimal comma or hexadecimal form.
 */
#include "core/text/StrictDouble.h"

#include <QString>
#include <gtest/gtest.h>

#include <cmath>

namespace pelvane {
namespace {

TEST(StrictDouble, WholeTextIsOneNumber)
{
    const struct {
        const char16_t* text;
        std::optional<double> value;
    } cases[] = {
        {u"80", 80}, {u"74.5", 74.5}, {u"+80", 80}, {u"-2.5", -2.5}, {u".5", 0.5}, {u"1e2", 100},
        {u"", std::nullopt}, {u"+", std::nullopt}, {u"+-1", std::nullopt}, {u" 80", std::nullopt},
        {u"80 ", std::nullopt}, {u"80pt", std::nullopt}, {u"8,0", std::nullopt}, {u"0x10", std::nullopt},
        {u"1e999", std::nullopt}, {u"\u0668\u0660", std::nullopt}, // Arabic-Indic digits
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(strictDouble(text), c.value);
    }
    // Infinity and NaN written as words are accepted, although the overflowing 1e999 is not, so a
    // caller that needs a finite number must check for it. NaN differs from itself, hence isnan
    // instead of a comparison.
    EXPECT_TRUE(std::isinf(strictDouble(u"inf").value_or(0)));
    EXPECT_TRUE(std::isnan(strictDouble(u"NaN").value_or(0)));
}

} // namespace
} // namespace pelvane
