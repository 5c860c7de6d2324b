/*
 * Builds one card per shown window, places the cards from left to right and sizes itself around
 * them, with the backdrop stretched underneath. The cards are made once in the constructor, so
 * other windows need a new row. The layout and sizeHint use the same arithmetic and must change
 * together.
 */
#include "dock/previews/PreviewRow.h"

#include "core/previews/PreviewGeometry.h"
#include "dock/previews/PreviewCard.h"
#include "widgets/kit/DockBackdrop.h"

#include <QResizeEvent>
#include <algorithm>

namespace pelvane {

PreviewRow::PreviewRow(
    const PreviewTarget& app, const QList<PreviewWindow>& windows, Select select, QWidget* parent)
    : QWidget(parent)
    , m_app(app)
    , m_backdrop(new DockBackdrop(DockMaterial::glass, cornerRadius, this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_backdrop->setDrawsBorder(true);
    const qreal width = PreviewGeometry::cardWidth(windows.size());
    const qsizetype shown = PreviewGeometry::shownCards(windows.size());
    for (qsizetype i = 0; i < shown; ++i) {
        const PreviewWindow& window = windows.at(i);
        m_cards << new PreviewCard(
            app, window, width,
            [select, window] {
                // An empty std::function throws when called, so a row without a handler ignores
                // clicks.
                if (select)
                    select(window);
            },
            this);
    }
    // Each card keeps room to grow into around it, taken out of the spacing and the padding.
    const qreal room = PreviewCard::growRoom;
    // With a growRoom of 4 and cards 108 wide, the first card sits at 12 - 4 = 8 and its visible
    // part spans 12 to 112. The next x is 8 + 108 - 8 + 10 = 118, so the second visible part
    // starts at 122, one spacing further on.
    qreal x = padding - room;
    for (PreviewCard* card : m_cards) {
        card->move(int(x), int(padding - room));
        x += card->width() - 2 * room + spacing;
    }
    resize(sizeHint());
}

QSize PreviewRow::sizeHint() const
{
    const qreal room = PreviewCard::growRoom;
    qreal width = 2 * padding;
    qreal height = 0;
    for (const PreviewCard* card : m_cards) {
        width += card->width() - 2 * room;
        height = std::max(height, card->height() - 2 * room);
    }
    // Gaps lie only between cards: three cards have two, and a row without cards is just its
    // padding, 24 by 24.
    if (m_cards.size() > 1)
        width += spacing * qreal(m_cards.size() - 1);
    return QSizeF(width, height + 2 * padding).toSize();
}

void PreviewRow::setCompositing(bool compositing)
{
    m_backdrop->setCompositing(compositing);
}

void PreviewRow::resizeEvent(QResizeEvent* event)
{
    m_backdrop->setGeometry(QRect(QPoint(), event->size()));
    // The cards are siblings of the backdrop, so it has to stay at the bottom of the stack or it
    // would cover them.
    m_backdrop->lower();
    QWidget::resizeEvent(event);
}

} // namespace pelvane
