#pragma once

#include "widgets/kit/WidgetContext.h"

#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QSpacerItem;

namespace pelvane {

// A glyph (a symbol, a ring, a dial) beside its content on a bottom Dock, above it on a side Dock,
// centred across. A new context moves the same two views to the layout of its edge.
class GlyphStack : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal bottomSpacingShare = 0.18;
    static constexpr qreal sideSpacingShare = 0.1;

    // The stack takes ownership of both views; the glyph may be absent.
    GlyphStack(WidgetContext context, QWidget* glyph, QWidget* content, QWidget* parent = nullptr);

    const WidgetContext& context() const { return m_context; }
    void setContext(WidgetContext context);
    // The gap between glyph and content, of the reference height, on a bottom and on a side Dock;
    // 0.18 and 0.1 unless a tile's own layout asks for others.
    void setSpacingShares(qreal bottom, qreal side);

    QWidget* glyph() const { return m_glyph; }
    QWidget* content() const { return m_content; }

private:
    void arrange();

    WidgetContext m_context;
    QPointer<QWidget> m_glyph;
    QPointer<QWidget> m_content;
    QBoxLayout* m_layout;
    QSpacerItem* m_gap;
    qreal m_bottomShare = bottomSpacingShare;
    qreal m_sideShare = sideSpacingShare;
};

} // namespace pelvane
