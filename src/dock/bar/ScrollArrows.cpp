/*
 * Shows two symbol buttons in a row along the bar and reports their clicks through one callback,
 * -1 for backward and +1 for forward. The edge decides both the symbols and the direction of the
 * row. The button sizes come from shared constants, from which sizeHint() derives the room needed
 * and placeButtons() the positions, so the two must keep the same arrangement.
 */
#include "dock/bar/ScrollArrows.h"

#include "core/Texts.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"

#include <QPainter>

#include <cmath>

namespace pelvane {

ScrollArrowButton::ScrollArrowButton(QString symbol, QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(std::move(symbol))
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(sizeHint());
}

void ScrollArrowButton::setSymbol(QString symbol)
{
    if (symbol == m_symbol)
        return;
    m_symbol = std::move(symbol);
    // A repaint is enough, because the button's size does not depend on its symbol.
    update();
}

QSize ScrollArrowButton::sizeHint() const
{
    return QSize(int(ScrollArrows::buttonWidth), int(ScrollArrows::buttonHeight));
}

void ScrollArrowButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Symbols::draw(
        painter, QRectF(rect()), m_symbol, SystemColors::secondaryLabel(), ScrollArrows::symbolPixelSize);
}

ScrollArrows::ScrollArrows(DockEdge edge, Scroll scroll, QWidget* parent)
    : QWidget(parent)
    , m_edge(edge)
    , m_scroll(std::move(scroll))
    , m_backward(new ScrollArrowButton(backwardSymbol(edge), this))
    , m_forward(new ScrollArrowButton(forwardSymbol(edge), this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The buttons draw only a symbol and have no text, so assistive tools need these names.
    m_backward->setAccessibleName(Text::localized("Scroll Back"));
    m_forward->setAccessibleName(Text::localized("Scroll Forward"));
    // The callback is tested at each click, so an empty one makes the button do nothing.
    connect(m_backward, &QAbstractButton::clicked, this, [this] {
        if (m_scroll)
            m_scroll(-1);
    });
    connect(m_forward, &QAbstractButton::clicked, this, [this] {
        if (m_scroll)
            m_scroll(+1);
    });
    resize(sizeHint());
    // Qt holds back the resize event of a widget that is not shown yet, so the buttons are placed
    // here directly.
    placeButtons();
}

QString ScrollArrows::backwardSymbol(DockEdge edge)
{
    return isHorizontal(edge) ? QStringLiteral("chevron.left") : QStringLiteral("chevron.up");
}

QString ScrollArrows::forwardSymbol(DockEdge edge)
{
    return isHorizontal(edge) ? QStringLiteral("chevron.right") : QStringLiteral("chevron.down");
}

void ScrollArrows::setEdge(DockEdge edge)
{
    if (edge == m_edge)
        return;
    m_edge = edge;
    m_backward->setSymbol(backwardSymbol(edge));
    m_forward->setSymbol(forwardSymbol(edge));
    updateGeometry();
    // Changing the edge does not itself resize the widget, so no resize event can be relied on to
    // rearrange the buttons.
    placeButtons();
}

QSize ScrollArrows::sizeHint() const
{
    // The two buttons side by side along the bar.
    const qreal along = isHorizontal(m_edge) ? 2 * buttonWidth + spacing : 2 * buttonHeight + spacing;
    const qreal across = isHorizontal(m_edge) ? buttonHeight : buttonWidth;
    // On a side Dock the row runs downward, so its length becomes the height. Rounding up keeps a
    // fractional total from losing its last pixel.
    return isHorizontal(m_edge) ? QSize(int(std::ceil(along)), int(std::ceil(across)))
                                : QSize(int(std::ceil(across)), int(std::ceil(along)));
}

void ScrollArrows::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeButtons();
}

void ScrollArrows::placeButtons()
{
    // Centred in the widget, backward first.
    const QSize hint = sizeHint();
    // A widget 60 wide with a 50 wide hint puts the row at x = 5. In a widget narrower than the
    // hint, x turns negative and the row sticks out on both sides.
    const int x = (width() - hint.width()) / 2;
    const int y = (height() - hint.height()) / 2;
    const int w = int(buttonWidth);
    const int h = int(buttonHeight);
    const int gap = int(spacing);
    if (isHorizontal(m_edge)) {
        m_backward->setGeometry(x, y, w, h);
        m_forward->setGeometry(x + w + gap, y, w, h);
    } else {
        // Stacked for a side Dock: backward on top, forward below it after the gap.
        m_backward->setGeometry(x, y, w, h);
        m_forward->setGeometry(x, y + h + gap, w, h);
    }
}

} // namespace pelvane
