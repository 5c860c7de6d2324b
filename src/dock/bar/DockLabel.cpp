#include "dock/bar/DockLabel.h"

#include "widgets/kit/SystemFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace pelvane {

// Kept on top from the start, as a tool tip is on X11 anyway: otherwise Qt makes the native window again
// when it is first shown, and the new one takes clicks (Qt does not repeat its empty input shape on it).
DockLabel::DockLabel(QString title, QWidget* parent)
    : QWidget(parent,
        Qt::ToolTip | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
            | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint)
    , m_title(std::move(title))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    resize(sizeHint());
    updateMask();
}

void DockLabel::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    updateGeometry();
    updateMask();
    update();
}

void DockLabel::setOpacity(qreal opacity)
{
    if (qFuzzyCompare(opacity, m_opacity))
        return;
    m_opacity = opacity;
    update();
}

QSizeF DockLabel::idealSize() const
{
    const QFontMetricsF metrics(SystemFont::ofSize(fontSize, QFont::Medium, this));
    return QSizeF(
        metrics.horizontalAdvance(m_title) + 2 * horizontalPadding, metrics.height() + 2 * verticalPadding);
}

QSize DockLabel::sizeHint() const
{
    const QSizeF ideal = idealSize();
    return QSize(static_cast<int>(std::ceil(ideal.width())), static_cast<int>(std::ceil(ideal.height())));
}

QRectF DockLabel::capsule() const
{
    const QSizeF ideal = idealSize();
    return QRectF(QPointF((width() - ideal.width()) / 2, (height() - ideal.height()) / 2), ideal);
}

void DockLabel::updateMask()
{
    // The pixels the capsule covers at least half: fainter edge pixels would show dark where nothing
    // blends them with what lies below.
    QPainterPath path;
    const QRectF shape = capsule();
    path.addRoundedRect(shape, shape.height() / 2, shape.height() / 2);
    const QRegion region(path.toFillPolygon().toPolygon(), Qt::WindingFill);
    if (region != mask())
        setMask(region);
}

void DockLabel::resizeEvent(QResizeEvent* event)
{
    updateMask();
    QWidget::resizeEvent(event);
}

void DockLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    const QRectF capsule = this->capsule();
    painter.setPen(Qt::NoPen);
    QColor background(Qt::black);
    background.setAlphaF(backgroundOpacity);
    painter.setBrush(background);
    painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    painter.setFont(SystemFont::ofSize(fontSize, QFont::Medium, this));
    painter.setPen(Qt::white);
    // Drawn as plain text: a title comes from a file name and is never markup.
    painter.drawText(capsule, Qt::AlignCenter | Qt::TextSingleLine, m_title);
}

} // namespace pelvane
