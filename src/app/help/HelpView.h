#pragma once

#include "app/SettingsServices.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace pelvane {

class Credits;
class DockModel;
class QuestionRow;
class TutorialCard;

// The Help tab: a search field and "Welcome…" over a scrolling column of how-to cards in two
// columns, questions that fold open, "Nothing found." when the search finds nothing, and the
// credits. Its only state is the search text and the questions the user opened; every keystroke
// filters the fixed cards and rows afresh, in the language shown. While the search field holds
// anything, every question shown is open.
class HelpView final : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize frame {640, 600};

    // Reads nothing of the model but its workspace, which opens the credits' links.
    HelpView(DockModel& model, const SettingsServices& services, QWidget* parent = nullptr);

    const QString& search() const { return m_search; }
    // The ids of the questions the user opened.
    const QSet<QString>& expanded() const { return m_expanded; }

    QLineEdit* searchField() const { return m_searchField; }
    QPushButton* welcomeButton() const { return m_welcomeButton; }
    QScrollArea* scrollArea() const { return m_scroll; }
    QLabel* howToHeading() const { return m_howTo; }
    QLabel* questionsHeading() const { return m_questionsHeading; }
    QLabel* nothingFound() const { return m_nothingFound; }
    Credits* credits() const { return m_credits; }
    // Every card and row, shown or not, in table order.
    const QList<TutorialCard*>& tutorialCards() const { return m_cards; }
    const QList<QuestionRow*>& questionRows() const { return m_rows; }
    // The cards shown, by the grid's rows from the top, each row left to right.
    QList<QList<TutorialCard*>> tutorialRows() const;

    QSize sizeHint() const override { return frame; }

private:
    void setSearch(const QString& search);
    void refilter();

    QString m_search;
    QSet<QString> m_expanded;

    QLineEdit* m_searchField;
    QPushButton* m_welcomeButton;
    QScrollArea* m_scroll;
    QLabel* m_howTo;
    QWidget* m_grid;
    QGridLayout* m_gridLayout;
    // The clear right cell of a last row with one card.
    QWidget* m_emptyCell;
    QLabel* m_questionsHeading;
    QWidget* m_questionList;
    QList<QWidget*> m_dividers; // m_dividers[i] follows m_rows[i]
    QLabel* m_nothingFound;
    QWidget* m_nothingFoundHolder;
    Credits* m_credits;
    QList<TutorialCard*> m_cards;
    QList<QuestionRow*> m_rows;
};

} // namespace pelvane
