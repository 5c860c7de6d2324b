/*
 * Builds a row of equally wide segments on a rounded track and keeps their look in step with one
 * selection. A click goes to choose(), then refresh() reads selectedIndex() and tells each segment
 * whether it is the one. The constructor does not read the selection, so refresh() has to run
 * before a segment shows as chosen. Each segment derives its fill, text colour and shadow from its
 * selected state, tint and hover.
 */
#include "widgets/kit/PopoutSegments.h"

#include "widgets/kit/Accessibility.h"
#include "widgets/kit/FocusRing.h"
#include "widgets/kit/HoverTracker.h"
#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace pelvane {

namespace {

constexpr qreal labelSize = 11;
constexpr qreal hoverOpacity = 0.06;
constexpr qreal darkSelectedOpacity = 0.22;
constexpr qreal selectedShadowOpacity = 0.12;
constexpr qreal shadowOffset = 0.5;
constexpr int labelPadding = 6;

QFont segmentFont()
{
    return SystemFont::monospacedDigits(SystemFont::ofSize(labelSize, QFont::DemiBold));
}

} // namespace

PopoutSegment::PopoutSegment(const QString& label, std::optional<QColor> tint, QWidget* parent)
    : QAbstractButton(parent)
    , m_tint(tint)
{
    setText(label);
    setFont(segmentFont());
    // Read as one choice of a group, chosen while selected.
    setCheckable(true);
    Accessibility::setRole(this, QAccessible::RadioButton);
    FocusRing::watch(this, radius);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(segmentHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    new HoverTracker(this, [this](bool inside) {
        // Kept for fill(), which runs later in the repaint asked for here.
        m_hovered = inside;
        update();
    });
}

void PopoutSegment::setSelected(bool selected)
{
    // Done before the early return on purpose: clicking the segment already chosen makes the
    // checkable button uncheck itself, while m_selected stays true. Without this line it would be
    // read out as not chosen though it looks chosen.
    setChecked(selected);
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

QColor PopoutSegment::fill() const
{
    // Selection outranks hover: a selected segment looks the same with the pointer on it.
    if (m_selected) {
        if (m_tint)
            return *m_tint;
        const bool dark = SystemColors::currentAppearance() == SystemColors::Appearance::dark;
        return SystemColors::withOpacity(Qt::white, dark ? darkSelectedOpacity : 1);
    }
    // Opacity 0 when not hovered, so the track behind shows unchanged.
    return SystemColors::withOpacity(SystemColors::primary(), m_hovered ? hoverOpacity : 0);
}

QColor PopoutSegment::textColor() const
{
    if (!m_selected)
        return SystemColors::secondaryLabel();
    return m_tint ? QColor(Qt::white) : SystemColors::primary();
}

qreal PopoutSegment::shadowOpacity() const
{
    // Just the untinted selected segment casts a shadow; 0 makes paintEvent() skip it.
    return m_selected && !m_tint ? selectedShadowOpacity : 0;
}

QSize PopoutSegment::sizeHint() const
{
    const qreal text = QFontMetricsF(font()).horizontalAdvance(this->text());
    // A label of 30.4 gives 31 + 12 = 43.
    return QSize(static_cast<int>(std::ceil(text)) + 2 * labelPadding, segmentHeight);
}

void PopoutSegment::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    if (const qreal shadow = shadowOpacity(); shadow > 0)
        painter.fillPath(RoundedShape::rect(bounds.translated(0, shadowOffset), radius),
            SystemColors::withOpacity(Qt::black, shadow));
    painter.fillPath(RoundedShape::rect(bounds, radius), fill());
    painter.setPen(textColor());
    painter.setFont(font());
    // The label may use the full width, so in a narrow segment the padding gives way before the
    // text is elided.
    painter.drawText(bounds, Qt::AlignCenter | Qt::TextSingleLine,
        QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, bounds.width()));
}

PopoutSegmentsBase::PopoutSegmentsBase(const QStringList& labels, std::optional<QColor> tint, QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(spacing);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        auto* segment = new PopoutSegment(labels[i], tint, this);
        // Every segment takes an equal share of the width, whatever its label.
        layout->addWidget(segment, 1);
        // Kept in label order, so a position here is the index that choose() and selectedIndex()
        // deal in.
        m_segments << segment;
        connect(segment, &QAbstractButton::clicked, this, [this, i] {
            // The choice is made first and read back after, so the segments show what
            // selectedIndex() reports and not simply what was clicked.
            choose(i);
            refresh();
        });
    }
}

void PopoutSegmentsBase::refresh()
{
    const std::optional<qsizetype> selected = selectedIndex();
    // An empty selection equals no index, so it clears every segment.
    for (qsizetype i = 0; i < m_segments.size(); ++i)
        m_segments[i]->setSelected(selected == i);
}

void PopoutSegmentsBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Paints the track alone; the segments are child widgets and draw themselves over it.
    painter.fillPath(
        RoundedShape::rect(rect(), radius), SystemColors::withOpacity(SystemColors::primary(), trackOpacity));
}

} // namespace pelvane
