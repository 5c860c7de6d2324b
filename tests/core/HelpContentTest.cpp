/*
 * Checks the built-in help tables and the search over them. The first tests walk the tutorials and
 * questions to pin their size, their ends, their unique ids and their punctuation. The search-word
 * test fixes which answers hold certain words, and the last one calls the matcher directly with
 * its own texts, so it does not depend on the help wording.
 */
#include "core/help/HelpContent.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

using namespace pelvane;

namespace {

TEST(HelpContent, TablesKeepTheirOrderAndUniqueIds)
{
    const QList<Tutorial>& tutorials = HelpContent::tutorials();
    const QList<Question>& questions = HelpContent::questions();
    // The sizes are asserted, not just expected, because constFirst() and constLast() below need
    // lists that are not empty.
    ASSERT_EQ(tutorials.size(), 5);
    ASSERT_EQ(questions.size(), 12);
    EXPECT_STREQ(tutorials.constFirst().title, "Getting started");
    EXPECT_EQ(tutorials.constFirst().symbol, QLatin1String("sparkles"));
    EXPECT_STREQ(tutorials.constLast().title, "See an app’s windows");
    EXPECT_STREQ(questions.constFirst().question, "My desktop’s panel still shows up.");
    EXPECT_STREQ(questions.constLast().question, "The storage scan asks for access to folders.");

    QSet<QString> tutorialIds;
    for (const Tutorial& tutorial : tutorials) {
        EXPECT_FALSE(tutorial.steps.isEmpty()) << tutorial.title;
        tutorialIds.insert(tutorial.id);
    }
    // A set drops duplicates, so the two sizes agree only when no id occurs twice.
    EXPECT_EQ(tutorialIds.size(), tutorials.size());
    QSet<QString> questionIds;
    for (const Question& question : questions)
        questionIds.insert(question.id);
    EXPECT_EQ(questionIds.size(), questions.size());
}

// A sentence that ends in a menu item's name ending in "…" takes no full stop after it.
TEST(HelpContent, NoSentenceEndsInAnEllipsisAndAFullStop)
{
    QStringList texts;
    for (const Tutorial& tutorial : HelpContent::tutorials()) {
        texts << QString::fromUtf8(tutorial.title);
        for (const char* step : tutorial.steps)
            texts << QString::fromUtf8(step);
    }
    for (const Question& question : HelpContent::questions())
        texts << QString::fromUtf8(question.question) << QString::fromUtf8(question.answer);
    // Looks for the ellipsis character followed by a full stop, and for three plain dots, which
    // must not stand in for that character.
    for (const QString& text : texts)
        EXPECT_FALSE(text.contains(QStringLiteral("….")) || text.contains(QStringLiteral("...")))
            << text.toStdString();
}

// The page's searches rest on where these words are, and are not.
TEST(HelpContent, SearchWordsLiveOnlyInTheirAnswers)
{
    const struct {
        const char* word;
        const char* onlyIn; // the id of the one answer holding it; none when no answer may
    } cases[] = {
        {"widget", nullptr},
        {"library", "storage"},
        {"export", "backup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // Collecting the holders, instead of stopping at the first, makes the comparison fail both
        // for a missing answer and for an unexpected second one.
        QStringList holders;
        for (const Question& question : HelpContent::questions()) {
            if (QString::fromUtf8(question.answer).contains(QLatin1String(c.word), Qt::CaseInsensitive))
                holders << question.id;
        }
        EXPECT_EQ(holders, c.onlyIn ? QStringList {QString::fromLatin1(c.onlyIn)} : QStringList());
    }
}

TEST(HelpContent, SearchTrimsSpacesAndTabsAndIgnoresCaseButNotAccents)
{
    const QStringList texts {QStringLiteral("Add widgets"), QStringLiteral("Export Setup… writes a file")};
    // A search that is empty after trimming matches. Otherwise the whole search must lie within
    // one text: "widgets export" fails, since its two words stand in different texts and are not
    // looked up one by one.
    const struct {
        const char* search;
        bool matches;
    } cases[] = {
        {"", true},
        {"   ", true},
        {"\t \u00a0", true},
        {"WIDGET", true},
        {"  export ", true},
        {"\texport\t", true},
        {"export\n", false}, // a line break is not trimmed
        {"setup… WRITES", true},
        {"é", false},
        {"zzz", false},
        {"widgets export", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        EXPECT_EQ(HelpContent::matches(texts, QString::fromUtf8(c.search)), c.matches);
    }
    // The accent counts in both directions: "é" does not find "e", yet "É" and "é" differ only in
    // case and do match.
    EXPECT_FALSE(HelpContent::matches({QStringLiteral("Screen Recording")}, QStringLiteral("récording")));
    EXPECT_TRUE(HelpContent::matches({QStringLiteral("Café")}, QStringLiteral("CAFÉ")));
}

} // namespace
