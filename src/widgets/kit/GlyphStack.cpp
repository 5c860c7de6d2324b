/*
 * Lays out a glyph and its content in one box layout whose direction, gap and cross alignment
 * follow the context's edge. The constructor adds the views once, between two equal stretches.
 * After that setContext and setSpacingShares only store their values and call arrange, which
 * derives the whole arrangement again without adding or removing a view.
 */
#include "widgets/kit/GlyphStack.h"

#include <QBoxLayout>
#include <QSpacerItem>

#include <cmath>

namespace pelvane {

GlyphStack::GlyphStack(WidgetContext context, QWidget* glyph, QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_context(std::move(context))
    , m_glyph(glyph)
    , m_content(content)
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
    , m_gap(glyph && content ? new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed) : nullptr)
{
    // The two views sit centred along the stack with a gap between them that follows the edge.
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addStretch();
    if (glyph)
        m_layout->addWidget(glyph);
    if (m_gap)
        m_layout->addSpacerItem(m_gap);
    if (content)
        m_layout->addWidget(content);
    m_layout->addStretch();
    arrange();
}

void GlyphStack::setContext(WidgetContext context)
{
    m_context = std::move(context);
    arrange();
}

void GlyphStack::setSpacingShares(qreal bottom, qreal side)
{
    m_bottomShare = bottom;
    m_sideShare = side;
    arrange();
}

void GlyphStack::arrange()
{
    const bool row = isHorizontal(m_context.edge);
    m_layout->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const double spacing
        = row ? m_bottomShare * m_context.size.height() : m_sideShare * rowHeight(m_context.unit);
    const int gap = static_cast<int>(std::lround(spacing));
    // The gap has length along the stack only: a share of 0.18 of a height of 50 makes it 9 by 0
    // in a row. The layout takes up a spacer's changed size only once it is invalidated, so that
    // call has to follow.
    if (m_gap)
        m_gap->changeSize(row ? gap : 0, row ? 0 : gap, QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_layout->invalidate();
    const Qt::Alignment across = row ? Qt::AlignVCenter : Qt::AlignHCenter;
    for (QWidget* view : {m_glyph.data(), m_content.data()}) {
        if (view)
            m_layout->setAlignment(view, across);
    }
}

} // namespace pelvane
