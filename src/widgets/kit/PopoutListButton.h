#pragma once

#include "widgets/kit/HoverButton.h"

#include <QString>

#include <functional>
#include <optional>

namespace pelvane {

// A clickable row of a result list: a title, an optional second line and an optional text at the
// trailing end, each on one line. While the pointer rests on it a faint rounded highlight shows.
// The highlight reaches 6 beyond the list's column on either side, so the row is 12 wider than
// the column it lines up with: place it `highlightOutset` further out on each side. The whole
// rectangle, the empty middle included, takes the click.
class PopoutListButton : public HoverButton {
    Q_OBJECT
public:
    static constexpr int highlightOutset = 6;
    static constexpr int verticalPadding = 2;
    static constexpr int spacing = 8;
    static constexpr int minimumSpacer = 6;
    static constexpr qreal radius = 6;
    static constexpr qreal hoverOpacity = 0.08;

    PopoutListButton(QString title, std::optional<QString> detail, std::optional<QString> trailing,
        std::function<void()> action, QWidget* parent = nullptr);

    // Shows other texts in the same row (a list that keeps its rows while its entries change).
    void setTexts(QString title, std::optional<QString> detail, std::optional<QString> trailing);
    const QString& title() const { return m_title; }
    const std::optional<QString>& detail() const { return m_detail; }
    const std::optional<QString>& trailing() const { return m_trailing; }

    // The second line is shown only when there is a non-empty detail.
    bool showsDetail() const;
    // Where the texts go: the row less the highlight's outset and the padding.
    QRect contentRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    std::optional<QString> m_detail;
    std::optional<QString> m_trailing;
};

} // namespace pelvane
