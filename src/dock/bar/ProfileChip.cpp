/*
 * Lays out and paints a capsule holding an optional colour dot, a name and an optional shortcut
 * hint. A single layout pass, metrics(), serves the size hint, the rectangle getters and painting,
 * so the reported places match the drawn ones. Nothing is cached: each call measures the current
 * fields and fonts again, and a change of fields only has to announce new geometry and request a
 * repaint.
 */
#include "dock/bar/ProfileChip.h"

#include "dock/profiles/ProfileColorLook.h"
#include "widgets/kit/SystemFont.h"

#include <QFontMetricsF>
#include <QKeySequence>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace pelvane {

// The result of one layout pass, in coordinates that start at the capsule's top left corner.
// Without a colour or a hint, the matching rectangle stays null and must not be painted.
struct ProfileChip::Metrics {
    QFont nameFont;
    QFont hintFont;
    std::optional<QString> hint;
    QRectF dot;
    QRectF name;
    QRectF hintBox;
    QSizeF size;
};

// The number is the active profile's index plus one, so the first profile gets 1. If no profile
// has the active id, it stays empty and the chip shows no hint.
ProfileChip::Fields ProfileChip::Fields::from(const QString& toast, const DockLayout& layout)
{
    Fields fields;
    fields.name = toast;
    fields.color = layout.activeProfile().color;
    const QList<DockProfile>& profiles = layout.profiles();
    for (qsizetype i = 0; i < profiles.size(); ++i) {
        if (profiles[i].id == layout.activeProfileID()) {
            fields.number = int(i + 1);
            break;
        }
    }
    return fields;
}

ProfileChip::ProfileChip(Fields fields, QWidget* parent)
    : QWidget(parent)
    , m_fields(std::move(fields))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    resize(sizeHint());
}

void ProfileChip::setFields(Fields fields)
{
    if (fields == m_fields)
        return;
    m_fields = std::move(fields);
    // This only tells a parent layout that the size hint changed; it does not resize the widget
    // itself.
    updateGeometry();
    update();
}

std::optional<QString> ProfileChip::shortcutHint(std::optional<int> number)
{
    if (!number || *number < 1 || *number > lastShortcutNumber)
        return std::nullopt;
    // Qt's digit keys have consecutive codes, so Key_0 + 2 is Key_2. The range check above matters
    // here, as 10 would run past Key_9 to a key that is no digit.
    return QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key(Qt::Key_0 + *number)).toString(QKeySequence::NativeText);
}

ProfileChip::Metrics ProfileChip::metrics() const
{
    Metrics m;
    m.nameFont = SystemFont::ofSize(nameFontSize, QFont::DemiBold, this);
    m.hintFont = SystemFont::ofSize(hintFontSize, QFont::Medium, this);
    m.hint = shortcutHint(m_fields.number);

    const QFontMetricsF nameMetrics(m.nameFont);
    const QSizeF nameSize(nameMetrics.horizontalAdvance(m_fields.name), nameMetrics.height());
    // A default QSizeF is -1 by -1, so without a hint it never wins the height maximum below.
    QSizeF hintSize;
    if (m.hint) {
        const QFontMetricsF hintMetrics(m.hintFont);
        hintSize = QSizeF(hintMetrics.horizontalAdvance(*m.hint) + 2 * hintHorizontalPadding,
            hintMetrics.height() + 2 * hintVerticalPadding);
    }

    // A row centred across: dot, name, hint, with the spacing between the pieces present.
    const qreal height = std::max({m_fields.color ? dotDiameter : 0.0, nameSize.height(), hintSize.height()});
    // With a name 16 high and a hint 15 high, the row is 16 high and its middle lies at 6 + 8 =
    // 14, which puts the dot's top at 10.
    const qreal middle = verticalPadding + height / 2;
    // x is the running left edge of the next piece. With a colour the dot takes 12 to 20 and the
    // name starts at 28; without one the name starts at 12.
    qreal x = horizontalPadding;
    if (m_fields.color) {
        m.dot = QRectF(x, middle - dotDiameter / 2, dotDiameter, dotDiameter);
        x += dotDiameter + spacing;
    }
    m.name = QRectF(QPointF(x, middle - nameSize.height() / 2), nameSize);
    x += nameSize.width();
    if (m.hint) {
        x += spacing;
        m.hintBox = QRectF(QPointF(x, middle - hintSize.height() / 2), hintSize);
        x += hintSize.width();
    }
    m.size = QSizeF(x + horizontalPadding, height + 2 * verticalPadding);
    return m;
}

QRectF ProfileChip::dotRect() const
{
    return metrics().dot;
}

QRectF ProfileChip::nameRect() const
{
    return metrics().name;
}

QRectF ProfileChip::hintRect() const
{
    return metrics().hintBox;
}

QSizeF ProfileChip::idealSize() const
{
    return metrics().size;
}

QSize ProfileChip::sizeHint() const
{
    const QSizeF ideal = idealSize();
    // Rounded up, since rounding down could cut off part of the capsule: 100.2 becomes 101.
    return QSize(int(std::ceil(ideal.width())), int(std::ceil(ideal.height())));
}

void ProfileChip::paintEvent(QPaintEvent*)
{
    const Metrics m = metrics();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The chip keeps its ideal size, centred in whatever frame it is given.
    painter.translate((width() - m.size.width()) / 2, (height() - m.size.height()) / 2);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, int(std::lround(255 * backgroundOpacity))));
    // Half the height as radius makes both ends full semicircles.
    const qreal radius = m.size.height() / 2;
    painter.drawRoundedRect(QRectF(QPointF(0, 0), m.size), radius, radius);

    if (m_fields.color) {
        painter.setBrush(nsColor(*m_fields.color));
        painter.drawEllipse(m.dot);
    }

    // Text is drawn with the pen, which was switched off for the filled shapes.
    painter.setPen(Qt::white);
    painter.setFont(m.nameFont);
    painter.drawText(m.name, Qt::AlignCenter | Qt::TextSingleLine, m_fields.name);

    if (m.hint) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, int(std::lround(255 * hintOpacity))));
        painter.drawRoundedRect(m.hintBox, hintCornerRadius, hintCornerRadius);
        painter.setPen(Qt::white);
        painter.setFont(m.hintFont);
        painter.drawText(m.hintBox, Qt::AlignCenter | Qt::TextSingleLine, *m.hint);
    }
}

} // namespace pelvane
