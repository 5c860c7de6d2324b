/*
 * Paints one window preview as a thumbnail block above a single-line title, and turns hover into a
 * spring-driven enlargement. The constructor fixes the widget's size from the given width, then
 * links pointer entry and exit to the spring, whose changes trigger repaints. Painting, sizing and
 * tooltip hit-testing share the same unscaled geometry, so thumbnailRect() and badgeRect() stay
 * constant while only the painter's transform grows.
 */
#include "dock/previews/PreviewCard.h"

#include "core/Texts.h"
#include "core/previews/PreviewGeometry.h"
#include "dock/icons/WorkspaceIcons.h"
#include "widgets/kit/HoverTracker.h"
#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace pelvane {

namespace {

constexpr auto badgeSymbol = u"arrow.down.right.and.arrow.up.left";

} // namespace

PreviewCard::PreviewCard(const PreviewTarget& app, PreviewWindow window, qreal width,
    std::function<void()> select, QWidget* parent)
    : HoverButton(std::move(select), parent)
    , m_window(std::move(window))
    , m_width(width)
    , m_scale(new SpringValue(hoverSpring, 1, this))
{
    if (!app.icon.isEmpty())
        m_icon = WorkspaceIcons::namedIcon(app.icon);
    // Read from the member because the parameter has already been moved from. The full title goes
    // here, while the painted one may be elided.
    setAccessibleName(m_window.title);
    setFixedSize(sizeHint());
    connect(m_scale, &SpringValue::valueChanged, this, qOverload<>(&QWidget::update));
    new HoverTracker(this, [this](bool inside) { m_scale->setTarget(inside ? hoveredScale : 1, true); });
}

QFont PreviewCard::titleFont() const
{
    return SystemFont::ofSize(titleSize, QFont::Medium, this);
}

QSize PreviewCard::sizeHint() const
{
    // Only the font's line height counts, not the title's text, so cards of equal width and font
    // are equally tall.
    const qreal height
        = m_width * PreviewGeometry::thumbnailAspect + spacing + QFontMetricsF(titleFont()).height();
    return QSizeF(m_width + 2 * growRoom, height + 2 * growRoom).toSize();
}

QRectF PreviewCard::thumbnailRect() const
{
    return QRectF(growRoom, growRoom, m_width, m_width * PreviewGeometry::thumbnailAspect);
}

QRectF PreviewCard::badgeRect() const
{
    // The empty rectangle contains no point, so event() needs no separate minimized check.
    if (!m_window.isMinimized)
        return {};
    // The diameter is 9 + 2 * 5 = 19. With a width of 200 the thumbnail ends at x = 204, which
    // puts the badge's left edge at 204 - 6 - 19 = 179.
    const qreal diameter = badgeGlyphSize + 2 * badgePadding;
    const QRectF thumbnail = thumbnailRect();
    return QRectF(
        thumbnail.right() - badgeInset - diameter, thumbnail.top() + badgeInset, diameter, diameter);
}

qreal PreviewCard::scale() const
{
    return m_scale->value();
}

bool PreviewCard::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (badgeRect().contains(help->pos()))
            QToolTip::showText(help->globalPos(), Text::localized("Minimized"), this);
        else
            QToolTip::hideText();
        // Tooltip events end here, so the base class never handles them.
        return true;
    }
    return HoverButton::event(event);
}

void PreviewCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scaling about the centre spreads the growth evenly: at 1.03 a 200-wide thumbnail gains 3 on
    // each side, within the 4 of growRoom.
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.scale(scale(), scale());
    painter.translate(-centre);

    const QRectF thumbnail = thumbnailRect();
    const QPainterPath shape = RoundedShape::rect(thumbnail, cornerRadius);
    const qreal opacity = m_window.isMinimized ? minimizedOpacity : 1;
    painter.save();
    painter.setClipPath(shape);
    if (!m_window.image.isNull()) {
        // Fitted inside the block, its proportions kept.
        const QSizeF picture = QSizeF(m_window.image.size()).scaled(thumbnail.size(), Qt::KeepAspectRatio);
        // A square image in a 200 by 120 block is drawn 120 by 120, with equal gaps left and
        // right.
        QRectF target(QPointF(), picture);
        target.moveCenter(thumbnail.center());
        painter.setOpacity(opacity);
        painter.drawImage(target, m_window.image);
    } else {
        QColor fill = SystemColors::primary();
        fill.setAlphaF(0.06f);
        painter.fillPath(shape, fill);
        if (!m_icon.isNull()) {
            QRectF square(0, 0, iconSize, iconSize);
            square.moveCenter(thumbnail.center());
            // Set after the fill, so minimizing dims the icon but not its backdrop.
            painter.setOpacity(opacity);
            const qreal ratio = devicePixelRatioF();
            // The source rectangle is in pixmap pixels: at a ratio of 2, the 48-unit icon reads 96
            // by 96.
            painter.drawPixmap(square, m_icon.pixmap(QSize(int(iconSize), int(iconSize)), ratio),
                QRectF(QPointF(), QSizeF(iconSize, iconSize) * ratio));
        }
    }
    // Drops the clip and the opacity, which would otherwise cut off the title and dim the outline
    // and badge.
    painter.restore();

    // Stroked inside the border.
    const qreal line = isHovered() ? 2 : 0.5;
    QColor stroke = isHovered() ? SystemColors::brand() : QColor(255, 255, 255);
    if (!isHovered())
        stroke.setAlphaF(0.12f);
    painter.setPen(QPen(stroke, line));
    painter.setBrush(Qt::NoBrush);
    // A stroke straddles its path, so insetting by half its width keeps it within the thumbnail.
    // The radius shrinks equally: a line of 2 gives 7, and its outer edge follows the 8 corner.
    painter.drawPath(RoundedShape::rect(
        thumbnail.adjusted(line / 2, line / 2, -line / 2, -line / 2), cornerRadius - line / 2));

    if (m_window.isMinimized) {
        const QRectF badge = badgeRect();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 140)); // black at 0.55
        painter.drawEllipse(badge);
        Symbols::draw(painter, badge, badgeSymbol, Qt::white, badgeGlyphSize);
    }

    painter.setFont(titleFont());
    painter.setPen(SystemColors::label());
    const QRectF title(growRoom, thumbnail.bottom() + spacing, m_width, QFontMetricsF(titleFont()).height());
    const QString text = QFontMetricsF(titleFont()).elidedText(m_window.title, Qt::ElideRight, m_width);
    painter.drawText(title, Qt::AlignCenter | Qt::TextSingleLine, text);
}

} // namespace pelvane
