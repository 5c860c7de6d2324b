/*
 * Lays out the help page once and then only filters it. The constructor builds every card,
 * question row and divider, and refilter shows, hides and rearranges them, so a search makes and
 * destroys no widget. Typing runs from the field's textChanged through setSearch, which stores the
 * text, to refilter, which reads it. The question rows reach m_search and m_expanded through their
 * bindings, so both must be up to date before a row is refreshed.
 */
#include "app/help/HelpView.h"

#include "app/BuildInfo.h"
#include "app/SettingsPage.h"
#include "app/WelcomeWindow.h"
#include "app/help/Credits.h"
#include "app/help/QuestionRow.h"
#include "app/help/TutorialCard.h"
#include "core/Texts.h"
#include "core/help/HelpContent.h"
#include "model/DockModel.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pelvane {

namespace {

constexpr int barMargin = 16;
constexpr int barSpacing = 10;
constexpr int columnMargin = 20;
constexpr int columnSpacing = 22;
constexpr int gridSpacing = 12;
constexpr qreal headingSize = 13;
constexpr qreal listRadius = 10;
constexpr qreal listFillOpacity = 0.05;
constexpr int nothingFoundTop = 40;
constexpr int creditsTop = 8;

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(SystemFont::ofSize(headingSize, QFont::DemiBold, parent));
    return label;
}

// The faint rounded box behind the questions.
class QuestionList final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), listRadius, listRadius);
        painter.fillPath(shape, SystemColors::withOpacity(SystemColors::primary(), listFillOpacity));
    }
};

// The scrolling column: as tall as its wrapped texts need at the width it is given. Its smallest size
// says nothing, as the smallest sizes of texts that wrap are measured at no width at all.
class Column final : public QWidget {
public:
    using QWidget::QWidget;

    QSize minimumSizeHint() const override { return {0, 0}; }
};

// A widget placed in the column with space above it.
QWidget* withSpaceAbove(QWidget* content, int space, Qt::Alignment alignment)
{
    // The holder becomes the content's parent and is what to hide when the space should go too. An
    // empty alignment lets the content fill the width; AlignHCenter keeps it at its own width in
    // the middle.
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, space, 0, 0);
    layout->addWidget(content, 0, alignment);
    return holder;
}

} // namespace

// Members are initialised in the header's order, so m_grid must stay declared before m_gridLayout,
// which is installed on it.
HelpView::HelpView(DockModel& model, const SettingsServices& services, QWidget* parent)
    : QWidget(parent)
    , m_searchField(new QLineEdit)
    , m_welcomeButton(new QPushButton(Text::localized("Welcome…")))
    , m_scroll(new QScrollArea)
    , m_howTo(heading(Text::localized("How to"), this))
    , m_grid(new QWidget)
    , m_gridLayout(new QGridLayout(m_grid))
    , m_emptyCell(new QWidget)
    , m_questionsHeading(heading(Text::localized("Questions"), this))
    , m_questionList(new QuestionList)
    , m_nothingFound(new QLabel(Text::localized("Nothing found.")))
    , m_credits(
          new Credits(QString::fromUtf8(buildInfo::creditHost1), QString::fromUtf8(buildInfo::creditHost2),
              QString::fromUtf8(buildInfo::copyright), model.workspace()))
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(barMargin, barMargin, barMargin, barMargin);
    bar->setSpacing(barSpacing);
    m_searchField->setPlaceholderText(Text::localized("Search Help"));
    m_searchField->setAccessibleName(Text::localized("Search Help"));
    bar->addWidget(m_searchField, 1);
    bar->addWidget(m_welcomeButton);
    page->addLayout(bar);
    page->addWidget(SettingsSection::divider());

    auto* content = new Column;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(columnMargin, columnMargin, columnMargin, columnMargin);
    column->setSpacing(columnSpacing);

    column->addWidget(m_howTo);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setHorizontalSpacing(gridSpacing);
    m_gridLayout->setVerticalSpacing(gridSpacing);
    m_gridLayout->setColumnStretch(0, 1);
    m_gridLayout->setColumnStretch(1, 1);
    // Fills its column's width, never its row's height.
    m_emptyCell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    for (const Tutorial& tutorial : HelpContent::tutorials()) {
        auto* card = new TutorialCard(tutorial);
        // refilter lays out only the cards that match, so the grid is made the parent of each
        // here, not left to the layout.
        card->setParent(m_grid);
        m_cards << card;
    }
    column->addWidget(m_grid);

    column->addWidget(m_questionsHeading);
    auto* list = new QVBoxLayout(m_questionList);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    for (const Question& question : HelpContent::questions()) {
        // Copied into both functions, which outlive the loop's reference. The row's constructor
        // already calls the first one. During a search that one gives true, so a click passes
        // false: the id is dropped, and the row folds only once the search is cleared.
        const QString id = question.id;
        auto* row = new QuestionRow(question,
            {[this, id] { return m_expanded.contains(id) || !m_search.isEmpty(); },
                [this, id](bool open) {
                    if (open)
                        m_expanded.insert(id);
                    else
                        m_expanded.remove(id);
                }});
        list->addWidget(row);
        QFrame* divider = SettingsSection::divider();
        list->addWidget(divider);
        m_rows << row;
        m_dividers << divider;
    }
    column->addWidget(m_questionList);

    m_nothingFound->setTextFormat(Qt::PlainText);
    m_nothingFound->setAlignment(Qt::AlignHCenter);
    followAppearance(m_nothingFound, QPalette::WindowText, &SystemColors::secondaryLabel);
    // With both sections hidden the holder comes first in the column, so the message stands 20 +
    // 40 = 60 pixels below its top.
    m_nothingFoundHolder = withSpaceAbove(m_nothingFound, nothingFoundTop, {});
    column->addWidget(m_nothingFoundHolder);

    column->addWidget(withSpaceAbove(m_credits, creditsTop, Qt::AlignHCenter));
    column->addStretch();

    m_scroll->setWidget(content);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // No stop of its own for Tab: the questions are, and the view scrolls to each.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page->addWidget(m_scroll, 1);

    connect(m_searchField, &QLineEdit::textChanged, this, &HelpView::setSearch);
    // Copied out so that the click handler keeps no reference to services. A null window leaves
    // the button without effect.
    WelcomeWindow* welcome = services.welcome;
    connect(m_welcomeButton, &QPushButton::clicked, this, [welcome] {
        if (welcome)
            welcome->show();
    });
    // Called directly, since setSearch would return early on the empty text m_search already
    // holds. It needs every list and holder above in place.
    refilter();
}

QList<QList<TutorialCard*>> HelpView::tutorialRows() const
{
    QList<QList<TutorialCard*>> rows;
    // The layout's row count does not shrink when fewer cards are shown, so rows left empty are
    // dropped below. The cast also passes over m_emptyCell, which is no TutorialCard.
    for (int row = 0; row < m_gridLayout->rowCount(); ++row) {
        QList<TutorialCard*> cards;
        for (int column = 0; column < 2; ++column) {
            QLayoutItem* item = m_gridLayout->itemAtPosition(row, column);
            // isHidden asks about the card's own flag, not its ancestors', so the result holds
            // before the window is shown.
            if (auto* card = item ? qobject_cast<TutorialCard*>(item->widget()) : nullptr;
                card && !card->isHidden())
                cards << card;
        }
        if (!cards.isEmpty())
            rows << cards;
    }
    return rows;
}

void HelpView::setSearch(const QString& search)
{
    if (search == m_search)
        return;
    m_search = search;
    refilter();
}

void HelpView::refilter()
{
    // The cards shown go into the grid afresh, two a row, in table order.
    for (TutorialCard* card : m_cards)
        m_gridLayout->removeWidget(card);
    m_gridLayout->removeWidget(m_emptyCell);
    int shownCards = 0;
    for (TutorialCard* card : m_cards) {
        const bool shown = HelpContent::matches(HelpContent::texts(card->tutorial()), m_search);
        if (shown) {
            // The count of cards shown so far gives the cell: the fifth, with count 4, goes to row
            // 4 / 2 = 2, column 4 % 2 = 0.
            m_gridLayout->addWidget(card, shownCards / 2, shownCards % 2);
            ++shownCards;
        }
        card->setVisible(shown);
    }
    // An odd count leaves a lone card on the left: with 5, the filler goes to row 5 / 2 = 2,
    // column 1.
    if (shownCards % 2 == 1) {
        m_emptyCell->setParent(m_grid);
        m_gridLayout->addWidget(m_emptyCell, shownCards / 2, 1);
        m_emptyCell->show();
    } else {
        m_emptyCell->hide();
    }
    m_howTo->setVisible(shownCards > 0);
    m_grid->setVisible(shownCards > 0);

    // A search's changes show at once; only a click moves a row along its spring.
    int lastShown = -1;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        QuestionRow* row = m_rows[i];
        const bool shown = HelpContent::matches(HelpContent::texts(row->question()), m_search);
        row->setVisible(shown);
        // A search opens rows through the binding, without a signal to them, so each is told to
        // read it again.
        row->refresh(false);
        if (shown)
            lastShown = int(i);
    }
    // A second pass, as the last row shown is known only after the first. With rows 0 and 2 of
    // four shown, lastShown is 2: divider 0 is visible, and 1 to 3 are hidden.
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        m_dividers[i]->setVisible(!m_rows[i]->isHidden() && i < lastShown);
    m_questionsHeading->setVisible(lastShown >= 0);
    m_questionList->setVisible(lastShown >= 0);

    m_nothingFoundHolder->setVisible(shownCards == 0 && lastShown < 0);
}

} // namespace pelvane
