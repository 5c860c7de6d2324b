#pragma once

#include "core/settings/DockEdge.h"
#include "core/widgets/WidgetCategory.h"
#include "core/widgets/WidgetGallery.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QScrollArea;

namespace pelvane {

class DockModel;
class GalleryCard;
class SpringAnimation;

// The widget gallery, the settings window's "Widgets" tab: every widget kind in every style on a
// card, one section per category, with a sidebar that searches and narrows the list to one
// category. A card's "+" or a drag of its preview onto the bar adds the widget to the active Dock.
//
// The cards are made once, keyed by their entry's id, and only shown or hidden by the search and
// the category, and re-shaped in place when the Dock changes edge, so a running preview keeps its
// state. The search and the category stay as they are while the window is closed.
class WidgetGalleryView final : public QWidget {
    Q_OBJECT
public:
    using Entry = GalleryEntry;

    static constexpr int sidebarWidth = 180;
    static constexpr int sidebarPadding = 14;
    static constexpr int sidebarSpacing = 2;
    static constexpr int searchSpacing = 10;
    static constexpr int contentPadding = 20;
    static constexpr int sectionSpacing = 24;
    static constexpr int sectionTitleSpacing = 12;
    static constexpr int cardSpacing = 14;
    static constexpr int nothingFoundTop = 60;
    static constexpr qreal titleFontSize = 13;
    // The scroll to a chosen category.
    static constexpr double scrollResponse = 0.5;
    static constexpr double scrollDamping = 0.85;

    explicit WidgetGalleryView(DockModel& model, QWidget* parent = nullptr);

    // The category chosen in the sidebar; none is "All Widgets".
    std::optional<WidgetCategory> category() const { return m_category; }
    // Shows only that category (none: all); choosing a category scrolls its section to the top.
    void setCategory(std::optional<WidgetCategory> category);
    const QString& search() const { return m_search; }
    void setSearch(const QString& search);

    // The sections shown now, and their cards.
    const QList<GallerySection>& shownSections() const { return m_shown; }

    QLineEdit* searchField() const { return m_searchField; }
    // The sidebar row that chooses `category` (none: "All Widgets").
    QAbstractButton* sidebarRow(std::optional<WidgetCategory> category) const;
    QList<QAbstractButton*> sidebarRows() const { return m_rows; }
    // Every card, shown or not, and the one of an entry id ("clock.analog").
    QList<GalleryCard*> cards() const;
    GalleryCard* card(const QString& entryID) const { return m_cards.value(entryID); }
    // The section of a category, shown or not.
    QWidget* section(WidgetCategory category) const { return m_sections.value(category); }
    QLabel* nothingFound() const { return m_nothingFound; }
    QScrollArea* scrollArea() const { return m_scroll; }
    // The scroll to a chosen category while it moves.
    SpringAnimation* scrollAnimation() const { return m_scrollAnimation; }

    QSize sizeHint() const override;

private:
    QWidget* makeSidebar();
    QWidget* makeContent();
    void refilter();
    void followEdge();
    void scrollToCategory();

    DockModel& m_model;
    std::optional<WidgetCategory> m_category;
    QString m_search;
    DockEdge m_edge;
    QList<GallerySection> m_shown;

    QLineEdit* m_searchField = nullptr;
    QList<QAbstractButton*> m_rows;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_nothingFound = nullptr;
    QMap<WidgetCategory, QWidget*> m_sections;
    QHash<QString, GalleryCard*> m_cards;
    QList<GalleryCard*> m_cardOrder;
    SpringAnimation* m_scrollAnimation;
};

} // namespace pelvane
