#include "widgets/kit/DateLineFormat.h"

#include "support/ScopedLocale.h"

#include <gtest/gtest.h>

namespace pelvane {
namespace {

// The year leaves with the text that joins it on, wherever the locale puts it; the weekday and the
// month are abbreviated; a weekday that would stick to the day is set in parentheses.
TEST(DateLineFormat, CutsTheLocalesLongDateDownToWeekdayDayAndMonth)
{
    const QDate monday(2026, 1, 5);
    const struct {
        const char* locale;
        const char* pattern;
        const char* text;
    } cases[] = {
        {"en_US", "ddd, MMM d", "Mon, Jan 5"}, {"de_DE", "ddd, d. MMM", "Mo., 5. Jan."},
        {"en_GB", "ddd, d MMM", "Mon, 5 Jan"}, {"ja_JP", "M月d日(ddd)", "1月5日(月)"},
        {"ko_KR", "M월 d일 ddd", "1월 5일 월"},
        {"ru_RU", "ddd, d MMM", "пн, 5 янв."}, // a year with a quoted suffix at the end
        {"hu_HU", "MMM d., ddd", "jan. 5., H"}, // the year first, with its dot
        {"es_ES", "ddd, d 'de' MMM", "lun, 5 de ene"}, // quoted words kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const QLocale locale(QString::fromLatin1(c.locale));
        EXPECT_EQ(DateLineFormat::pattern(locale), QString::fromUtf8(c.pattern));
        EXPECT_EQ(DateLineFormat::format(monday, locale), QString::fromUtf8(c.text));
    }
}

// Without the weekday the joining punctuation goes with it, before or after, and the words stay.
TEST(DateLineFormat, DayAndMonthDropTheWeekdayWithItsPunctuation)
{
    const struct {
        const char* locale;
        const char* pattern;
    } cases[] = {
        {"en_US", "MMM d"},
        {"de_DE", "d. MMM"},
        {"en_GB", "d MMM"},
        {"ja_JP", "M月d日"},
        {"ko_KR", "M월 d일"},
        {"ru_RU", "d MMM"},
        {"hu_HU", "MMM d."},
        {"es_ES", "d 'de' MMM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(DateLineFormat::dayMonthPattern(QLocale(QString::fromLatin1(c.locale))),
            QString::fromUtf8(c.pattern));
    }
}

TEST(DateLineFormat, FollowsTheDefaultLocaleWhenItChanges)
{
    const QDate monday(2026, 1, 5);
    {
        const ScopedLocale english("en_US");
        EXPECT_EQ(DateLineFormat::format(monday), QStringLiteral("Mon, Jan 5"));
    }
    const ScopedLocale german("de_DE");
    EXPECT_EQ(DateLineFormat::format(monday), QStringLiteral("Mo., 5. Jan."));
}

} // namespace
} // namespace pelvane
