/*
 * Tests the help page: the search, the rows that open, the card grid, the German texts and the
 * credits. A question row can be open for two reasons, which the tests keep apart: its ID is in
 * the page's expanded() set, which clicks change and which lasts, or a search is on and the row
 * matches, which ends with the search. Clicks run on a spring while searches take effect at once,
 * so a motion is finished by hand where a test judges what a closing click left in sight. Geometry
 * is read only after settleLayout().
 */
#include "app/help/HelpView.h"

#include "app/SettingsTabFixture.h"
#include "app/WelcomeWindow.h"
#include "app/help/Credits.h"
#include "app/help/QuestionRow.h"
#include "app/help/TutorialCard.h"
#include "core/help/HelpContent.h"
#include "support/FakeUserDefaults.h"
#include "support/GermanCatalogue.h"
#include "widgets/kit/SpringValue.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTranslator>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

class HelpViewTest : public SettingsTabTest {
protected:
    FakeUserDefaults defaults;
    std::unique_ptr<DockModel> model = modelWith({});
    WelcomeWindow welcome {{foreground, defaults, fakes.loginItem, fakes.windowFrames, fakes.windowCapture}};
    // Declared last and so destroyed first, before the model and the welcome window it was given.
    std::unique_ptr<HelpView> view;

    HelpViewTest()
    {
        welcome.setModel(model.get());
        SettingsServices services = fakes.services();
        services.welcome = &welcome;
        view = std::make_unique<HelpView>(*model, services);
        view->resize(HelpView::frame);
        view->show();
    }

    // setText() makes the field emit textChanged but not textEdited, so the page has to listen to
    // the former.
    void search(const QString& text) { view->searchField()->setText(text); }

    bool visible(const QWidget* widget) const { return widget->isVisibleTo(view.get()); }

    // The titles of the cards shown, by grid row.
    QList<QStringList> cardRows() const
    {
        QList<QStringList> rows;
        for (const QList<TutorialCard*>& row : view->tutorialRows()) {
            QStringList titles;
            for (const TutorialCard* card : row)
                titles << QString::fromUtf8(card->tutorial().title);
            rows << titles;
        }
        return rows;
    }

    // Returns null for an unknown ID, and callers use the result unchecked: pass one of
    // allQuestionIds.
    QuestionRow* row(const char* id) const
    {
        for (QuestionRow* row : view->questionRows()) {
            if (row->question().id == QLatin1String(id))
                return row;
        }
        return nullptr;
    }

    // The questions shown, each with whether it is open (its answer in sight).
    QList<std::pair<QString, bool>> shownQuestions() const
    {
        QList<std::pair<QString, bool>> shown;
        for (const QuestionRow* row : view->questionRows()) {
            if (!visible(row))
                continue;
            // Holds only at rest. A row closed by a click keeps its answer in sight until the fade
            // ends, so finish its motion before calling this.
            EXPECT_EQ(visible(row->answerLabel()), row->isExpanded()) << row->question().question;
            shown.append({QString(row->question().id), row->isExpanded()});
        }
        return shown;
    }

    void settleLayout()
    {
        // Posted layout requests and the scroll area's resize of its content; nothing waits on time.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
};

// In the order of the page, which the comparisons check as well; a new question has to be added
// here too.
const QStringList allQuestionIds {"apple-dock", "windows-behind", "badges", "thumbnails", "one-window",
    "minimize", "link", "icon", "fullscreen", "alarm", "backup", "storage"};

QList<std::pair<QString, bool>> questionsOpen(const QStringList& ids, bool open)
{
    QList<std::pair<QString, bool>> list;
    for (const QString& id : ids)
        list.append({id, open});
    return list;
}

TEST_F(HelpViewTest, SearchPicksCardsAndQuestionsInTableOrder)
{
    // Two cards to a row, the fifth alone. A search fills the rows anew: WIDGET leaves one card
    // from the first row and one from the second, and they come to share a row.
    const QList<QStringList> allCards {
        {"Getting started", "Add apps, files and folders"},
        {"Add widgets", "Switch between Docks"},
        {"See an app’s windows"},
    };
    // Two blanks match everything but still count as a search, so all the rows open. Blanks around
    // a word are dropped and case is ignored, while é finds nothing although a plain e is in the
    // titles.
    const struct {
        const char* search;
        QList<QStringList> cards;
        QList<std::pair<QString, bool>> questions;
        bool nothingFound;
    } cases[] = {
        {"", allCards, questionsOpen(allQuestionIds, false), false},
        {"  ", allCards, questionsOpen(allQuestionIds, true), false},
        {"WIDGET", {{"Getting started", "Add widgets"}}, {}, false},
        {"Library", {}, questionsOpen({"storage"}, true), false},
        {" export ", {}, questionsOpen({"backup"}, true), false},
        {"zzz", {}, {}, true},
        {"é", {}, {}, true},
        {"Ctrl+Alt", {{"Switch between Docks"}}, {}, false},
    };
    // Whether the credits show depends on the values of the build, so they are compared with how
    // they were before the search.
    const bool credited = visible(view->credits());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        search(QString::fromUtf8(c.search));
        EXPECT_EQ(cardRows(), c.cards);
        EXPECT_EQ(visible(view->howToHeading()), !c.cards.isEmpty());
        EXPECT_EQ(shownQuestions(), c.questions);
        EXPECT_EQ(visible(view->questionsHeading()), !c.questions.isEmpty());
        EXPECT_EQ(visible(view->nothingFound()), c.nothingFound);
        EXPECT_EQ(visible(view->credits()), credited) << "a search never hides the credits";
    }
    EXPECT_TRUE(view->expanded().isEmpty()) << "searching opens nothing for good";
}

TEST_F(HelpViewTest, AClickDuringASearchClosesTheRowOnceTheSearchIsCleared)
{
    row("link")->button()->click();
    row("badges")->button()->click();
    EXPECT_TRUE(row("badges")->isExpanded());
    EXPECT_EQ(view->expanded(), (QSet<QString> {"link", "badges"}));

    search(QStringLiteral("badge"));
    EXPECT_EQ(shownQuestions(), questionsOpen({"badges"}, true));
    row("badges")->button()->click();
    EXPECT_TRUE(row("badges")->isExpanded()) << "open while the search lasts";
    row("badges")->button()->click();
    // The third click of this search. The row is open after the first and again after this one
    // because it matches; that badges has left expanded() shows only once the field is cleared.
    row("badges")->button()->click();
    EXPECT_TRUE(row("badges")->isExpanded());

    search(QString());
    EXPECT_FALSE(row("badges")->isExpanded());
    EXPECT_FALSE(visible(row("badges")->answerLabel())) << "a search's change shows at once";
    EXPECT_TRUE(row("link")->isExpanded()) << "opened before the search and not clicked during it";
    EXPECT_EQ(view->expanded(), QSet<QString> {"link"});
}

TEST_F(HelpViewTest, AClickTurnsTheChevronAndFadesTheAnswerOnTheSpring)
{
    // The pointer is used again after the search below, so a search must hide and show the rows
    // and not make new ones.
    QuestionRow* alarm = row("alarm");
    alarm->button()->click();
    EXPECT_TRUE(alarm->isExpanded());
    EXPECT_TRUE(alarm->motion().isAnimating());
    EXPECT_EQ(alarm->motion().target(), 1);
    EXPECT_EQ(alarm->motion().spring(), (Spring {0.5, 0.85}));
    EXPECT_TRUE(visible(alarm->answerLabel()));
    alarm->motion().finish();

    alarm->button()->click();
    EXPECT_FALSE(alarm->isExpanded());
    EXPECT_EQ(alarm->motion().target(), 0);
    EXPECT_TRUE(visible(alarm->answerLabel())) << "it fades out before it goes";
    alarm->motion().finish();
    EXPECT_FALSE(visible(alarm->answerLabel()));

    search(QStringLiteral("alarm"));
    EXPECT_FALSE(alarm->motion().isAnimating()) << "a search's change is not animated";
    // The value is checked and not the target, since the target is 1 from the start of an opening
    // animation too.
    EXPECT_EQ(alarm->motion().value(), 1);
}

TEST_F(HelpViewTest, CardsOfARowShareItsHeightTextsAreWholeAndALoneCardKeepsItsColumn)
{
    settleLayout();
    const QList<QList<TutorialCard*>> rows = view->tutorialRows();
    ASSERT_EQ(rows.size(), 3);
    // Two columns of one width, 12 apart, across the grid.
    const auto halfOfGrid = [](const QWidget* card) { return (card->parentWidget()->width() - 12) / 2; };
    const int columnWidth = rows[0][0]->width();
    // One pixel of room for the rounding: a grid of 601 gives (601 - 12) / 2 = 294 with one pixel
    // over, which either column may take.
    EXPECT_NEAR(columnWidth, halfOfGrid(rows[0][0]), 1);
    EXPECT_GT(columnWidth, 250);
    for (const QList<TutorialCard*>& row : rows) {
        EXPECT_EQ(row[0]->width(), columnWidth);
        if (row.size() == 2) {
            EXPECT_EQ(row[1]->height(), row[0]->height());
            EXPECT_EQ(row[1]->width(), columnWidth);
            EXPECT_GT(row[1]->x(), row[0]->x() + columnWidth);
        }
    }
    EXPECT_LT(rows[2][0]->height(), rows[1][0]->height() + 40) << "the empty cell does not stretch the row";

    // heightForWidth() is the height the wrapped text needs at the width it got; a lower label
    // would cut off lines. Hidden labels are skipped, since a layout gives them no room.
    for (const QLabel* label : view->findChildren<QLabel*>()) {
        if (visible(label) && label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                << "cut: " << label->text().toStdString();
        }
    }

    search(QStringLiteral("minimized"));
    settleLayout();
    ASSERT_EQ(cardRows(), (QList<QStringList> {{"See an app’s windows"}}));
    const TutorialCard* alone = view->tutorialRows()[0][0];
    EXPECT_NEAR(alone->width(), halfOfGrid(alone), 1) << "alone, it keeps its column's width";
}

TEST_F(HelpViewTest, WelcomeButtonShowsTheWelcomeWindow)
{
    EXPECT_EQ(view->welcomeButton()->text(), QStringLiteral("Welcome…"));
    EXPECT_EQ(view->searchField()->placeholderText(), QStringLiteral("Search Help"));
    view->welcomeButton()->click();
    ASSERT_TRUE(welcome.window());
    EXPECT_TRUE(welcome.window()->isVisible());
    EXPECT_EQ(foreground.depth(), 1);
    view->welcomeButton()->click();
    EXPECT_EQ(foreground.depth(), 1);
}

// The page shows and searches the texts of the language it runs in; every one of them has its German.
TEST_F(HelpViewTest, InGermanEveryTextIsTranslatedAndTheSearchReadsTheGerman)
{
    QTranslator german;
    ASSERT_TRUE(loadGermanCatalogue(german));
    QCoreApplication::installTranslator(&german);
    QStringList untranslated;
    for (const Tutorial& tutorial : HelpContent::tutorials()) {
        QList<const char*> texts {tutorial.title};
        texts << tutorial.steps;
        for (const char* text : texts) {
            // The translator is asked directly because it returns nothing for a missing text,
            // while the application's translate() would fall back to the English and hide the gap.
            if (german.translate("pelvane", text).isEmpty())
                untranslated << QString::fromUtf8(text);
        }
    }
    for (const Question& question : HelpContent::questions()) {
        for (const char* text : {question.question, question.answer}) {
            if (german.translate("pelvane", text).isEmpty())
                untranslated << QString::fromUtf8(text);
        }
    }
    EXPECT_EQ(untranslated, QStringList());

    SettingsServices services = fakes.services();
    // A page of its own, built with the German in place; the fixture's view was made before that.
    HelpView page(*model, services);
    // Papierkorb is found in lower case; Trash finds nothing, so the English source texts are not
    // searched beside the German.
    const struct {
        const char* search;
        QStringList cards;
        QStringList questions;
    } cases[] = {
        {"papierkorb", {"add"}, {}},
        {"Trash", {}, {}},
        {"Sicherung", {}, {"backup"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        page.searchField()->setText(QString::fromUtf8(c.search));
        QStringList cards;
        for (const TutorialCard* card : page.tutorialCards()) {
            // This page is never shown, so isVisible() would be false for every card; isHidden()
            // reads what the search set on the card itself.
            if (!card->isHidden())
                cards << card->tutorial().id;
        }
        QStringList questions;
        for (const QuestionRow* row : page.questionRows()) {
            if (!row->isHidden())
                questions << row->question().id;
        }
        EXPECT_EQ(cards, c.cards);
        EXPECT_EQ(questions, c.questions);
    }
    QCoreApplication::removeTranslator(&german);
}

// Where the help names an entry of a menu, a button or a tab in quotes, the German names it as the
// German program shows it.
TEST(HelpInGerman, NamesEntriesAsTheGermanProgramShowsThem)
{
    QTranslator german;
    ASSERT_TRUE(loadGermanCatalogue(german));
    QList<const char*> texts;
    for (const Tutorial& tutorial : HelpContent::tutorials())
        texts << tutorial.title << tutorial.steps;
    for (const Question& question : HelpContent::questions())
        texts << question.question << question.answer;
    static const QRegularExpression quoted(QStringLiteral("“([^”]+)”"));
    QStringList wrong;
    int names = 0;
    for (const char* text : texts) {
        const QString translated = german.translate("pelvane", text);
        for (const auto& match : quoted.globalMatch(QString::fromUtf8(text))) {
            ++names;
            // For a source naming “Copy”, whose own German is Kopieren, the German of the whole
            // text would have to hold „Kopieren“. The name is looked up as a text of its own, so
            // one without an entry in the catalogue is reported too.
            const QString entry = german.translate("pelvane", match.captured(1).toUtf8().constData());
            if (entry.isEmpty())
                wrong << QStringLiteral("no German for “%1” in: %2").arg(match.captured(1), translated);
            else if (!translated.contains(u'„' + entry + u'“'))
                wrong << QStringLiteral("not „%1“ in: %2").arg(entry, translated);
        }
    }
    // Without this the test would pass if the pattern matched nothing, for wrong would then be
    // empty.
    EXPECT_GT(names, 5);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

TEST(HelpCredits, BuildValuesAreNeverMarkup)
{
    FakeWorkspace workspace;
    const struct {
        const char* copyright;
        bool shown;
    } cases[] = {
        {"© 2026 Someone", true},
        {"<b>bold</b> &amp; <a href=\"https://evil.example\">x</a>", true},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copyright);
        Credits credits(QStringLiteral("example.org"), QStringLiteral("<img src=x>.net"),
            QString::fromUtf8(c.copyright), &workspace);
        EXPECT_EQ(credits.copyrightLabel()->textFormat(), Qt::PlainText);
        EXPECT_EQ(credits.copyrightLabel()->text(), QString::fromUtf8(c.copyright));
        EXPECT_EQ(credits.copyrightLabel()->isVisibleTo(&credits), c.shown);
        EXPECT_FALSE(credits.linksLabel()->text().contains(QStringLiteral("<img")));
        EXPECT_TRUE(credits.linksLabel()->text().contains(QStringLiteral("&lt;img src=x&gt;.net")));
    }

    Credits credits(QStringLiteral("example.org"), QStringLiteral("example.net"), QString(), &workspace);
    emit credits.linksLabel()->linkActivated(QStringLiteral("https://example.org"));
    EXPECT_EQ(workspace.openedURLs, QStringList {QStringLiteral("https://example.org")});
}

// A build without the project's own sites names no placeholder: no links line, and without a
// copyright no block at all.
TEST(HelpCredits, ABuildWithoutSitesShowsNoLinks)
{
    const struct {
        const char* first;
        const char* second;
        const char* copyright;
        bool block;
        bool links;
    } cases[] = {
        {"", "", "", false, false},
        {"", "", "© 2026 Someone", true, false},
        {"example.org", "", "", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        QWidget page;
        auto* credits = new Credits(QString::fromUtf8(c.first), QString::fromUtf8(c.second),
            QString::fromUtf8(c.copyright), nullptr, &page);
        // Shown for real, because isVisible() is false for any child of a hidden parent. The
        // credits belong to the page, which deletes them at the end of the round.
        page.show();
        EXPECT_EQ(credits->isVisible(), c.block);
        EXPECT_EQ(credits->linksLabel()->isVisibleTo(credits), c.links);
        EXPECT_EQ(credits->linksLabel()->text().contains(QStringLiteral("Designed")), c.links);
    }
}

} // namespace
