#include "widgets/kit/RollingText.h"

#include "widgets/kit/SpringValue.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace pelvane {

namespace {

// The characters of a text, a surrogate pair kept whole.
QStringList characters(const QString& text)
{
    QStringList result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        result.append(text.mid(i, length));
        i += length - 1;
    }
    return result;
}

// Where a line of `width` starts inside `area` under `alignment`, and its baseline.
QPointF lineOrigin(const QFontMetricsF& metrics, const QRectF& area, Qt::Alignment alignment, qreal width)
{
    qreal x = area.left();
    if (alignment & Qt::AlignHCenter)
        x = area.left() + (area.width() - width) / 2;
    else if (alignment & (Qt::AlignRight | Qt::AlignTrailing))
        x = area.right() - width;
    qreal top = area.top() + (area.height() - metrics.height()) / 2;
    if (alignment & Qt::AlignTop)
        top = area.top();
    else if (alignment & Qt::AlignBottom)
        top = area.bottom() - metrics.height();
    return {x, top + metrics.ascent()};
}

// The left edge of each character of `text` on a line starting at `x`.
QList<qreal> characterEdges(const QFontMetricsF& metrics, const QStringList& characters, qreal x)
{
    QList<qreal> edges;
    QString prefix;
    for (const QString& character : characters) {
        edges.append(x + metrics.horizontalAdvance(prefix));
        prefix += character;
    }
    return edges;
}

} // namespace

RollingText::RollingText(QObject* parent)
    : QObject(parent)
    , m_motion(new SpringValue(rollSpring, 1, this))
{
    connect(m_motion, &SpringValue::valueChanged, this, &RollingText::changed);
}

bool RollingText::isRolling() const
{
    return m_motion->isAnimating();
}

void RollingText::setText(QString text, double value, bool animated)
{
    if (text == m_text)
        return;
    const bool rolls = animated && !m_text.isEmpty();
    m_upwards = !(value < m_value);
    m_value = value;
    m_before = std::exchange(m_text, std::move(text));
    if (rolls) {
        {
            // The roll starts over; its first frame is asked for below.
            const QSignalBlocker quiet(m_motion);
            m_motion->setTarget(0, false);
        }
        m_motion->setTarget(1, true);
    } else {
        m_motion->finish();
        m_motion->setTarget(1, false);
    }
    emit changed();
}

void RollingText::finish()
{
    m_motion->finish();
}

void RollingText::paint(
    QPainter& painter, const QRectF& area, Qt::Alignment alignment, Qt::TextElideMode elide) const
{
    const QString still = stillText(painter, area, alignment, elide);
    if (!isRolling()) {
        painter.drawText(area, alignment | Qt::TextSingleLine, still);
        return;
    }
    paintRoll(painter, area, alignment, elided(m_before, painter.font(), area.width(), elide), still,
        m_upwards, m_motion->value());
}

QString RollingText::stillText(
    QPainter& painter, const QRectF& area, Qt::Alignment alignment, Qt::TextElideMode elide) const
{
    m_drawn = {painter.device(), area, painter.combinedTransform(), painter.font(), alignment, elide};
    const QFontMetricsF metrics(painter.font());
    // A step of the roll that moves the characters by less than a quarter of a pixel and fades them
    // by less than a 64th is not drawn on its own.
    m_motion->setResolution(std::min(1.0 / 64, 0.25 / std::max<qreal>(1, metrics.height())));
    return elided(m_text, painter.font(), area.width(), elide);
}

QString RollingText::elided(const QString& text, const QFont& font, qreal width, Qt::TextElideMode mode) const
{
    if (mode == Qt::ElideNone)
        return text;
    for (const std::optional<Elided>& kept : m_elided) {
        if (kept && kept->text == text && kept->width == width && kept->mode == mode && kept->font == font)
            return kept->shown;
    }
    // Two are kept: a roll draws the text before and the text now.
    std::rotate(m_elided.rbegin(), m_elided.rbegin() + 1, m_elided.rend());
    m_elided.front() = Elided {text, font, width, mode, QFontMetricsF(font).elidedText(text, mode, width)};
    return m_elided.front()->shown;
}

QRect RollingText::changedRect(const QPaintDevice* device) const
{
    if (!device || device != m_drawn.device)
        return {};
    const QRectF& area = m_drawn.area;
    QRectF changed = area;
    if (isRolling()) {
        const QFontMetricsF metrics(m_drawn.font);
        const auto fitted = [&](const QString& text) {
            return m_drawn.elide == Qt::ElideNone ? text
                                                  : metrics.elidedText(text, m_drawn.elide, area.width());
        };
        const QString before = fitted(m_before);
        const QString now = fitted(m_text);
        const QStringList old = characters(before);
        const QStringList fresh = characters(now);
        const qreal oldWidth = metrics.horizontalAdvance(before);
        const qreal oldLeft = lineOrigin(metrics, area, m_drawn.alignment, oldWidth).x();
        const QList<qreal> oldEdges = characterEdges(metrics, old, oldLeft);
        const qreal freshWidth = metrics.horizontalAdvance(now);
        const qreal freshLeft = lineOrigin(metrics, area, m_drawn.alignment, freshWidth).x();
        const QList<qreal> freshEdges = characterEdges(metrics, fresh, freshLeft);
        // The places as paintRoll moves them; those that neither roll nor slide stay as drawn.
        const qreal endShift = (freshLeft + freshWidth) - (oldLeft + oldWidth);
        qreal left = area.right();
        qreal right = area.left();
        const QList<Place> all = places(before, now);
        const qsizetype count = all.size();
        for (qsizetype i = 0; i < count; ++i) {
            const qsizetype oldIndex = old.size() - (count - i);
            const qsizetype freshIndex = fresh.size() - (count - i);
            const qreal from = oldIndex >= 0 ? oldEdges.at(oldIndex) : freshEdges.at(freshIndex) - endShift;
            const qreal to = freshIndex >= 0 ? freshEdges.at(freshIndex) : oldEdges.at(oldIndex) + endShift;
            if (!all.at(i).rolls() && from == to)
                continue;
            const qreal advance = std::max(oldIndex >= 0 ? metrics.horizontalAdvance(old.at(oldIndex)) : 0.0,
                freshIndex >= 0 ? metrics.horizontalAdvance(fresh.at(freshIndex)) : 0.0);
            left = std::min({left, from, to});
            right = std::max({right, from + advance, to + advance});
        }
        if (left > right)
            return {};
        // Glyphs reach a little past their advance.
        const qreal overhang = std::ceil(metrics.height() / 6);
        changed = QRectF(left - overhang, area.top(), right - left + 2 * overhang, area.height()) & area;
    }
    return m_drawn.transform.mapRect(changed).toAlignedRect();
}

QList<RollingText::Place> RollingText::places(const QString& before, const QString& now)
{
    const QStringList old = characters(before);
    const QStringList fresh = characters(now);
    const qsizetype count = std::max(old.size(), fresh.size());
    QList<Place> result(count);
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype fromEnd = count - i;
        if (old.size() >= fromEnd)
            result[i].before = old.at(old.size() - fromEnd);
        if (fresh.size() >= fromEnd)
            result[i].now = fresh.at(fresh.size() - fromEnd);
    }
    return result;
}

void RollingText::paintRoll(QPainter& painter, const QRectF& area, Qt::Alignment alignment,
    const QString& before, const QString& now, bool upwards, double progress)
{
    const QFontMetricsF metrics(painter.font());
    const QStringList old = characters(before);
    const QStringList fresh = characters(now);
    const qreal oldWidth = metrics.horizontalAdvance(before);
    const qreal oldLeft = lineOrigin(metrics, area, alignment, oldWidth).x();
    const QList<qreal> oldEdges = characterEdges(metrics, old, oldLeft);
    const qreal freshWidth = metrics.horizontalAdvance(now);
    const QPointF origin = lineOrigin(metrics, area, alignment, freshWidth);
    const QList<qreal> freshEdges = characterEdges(metrics, fresh, origin.x());
    // Every place slides from where it stood to where it stands, the line's end moving between
    // the two texts' ends as the line's width does, so nothing reaches over what follows the line.
    const qreal endShift = (origin.x() + freshWidth) - (oldLeft + oldWidth);
    const qreal travel = metrics.height();
    const qreal direction = upwards ? 1 : -1;
    const qreal shown = std::clamp(progress, 0.0, 1.0);

    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    const qreal opacity = painter.opacity();
    const QList<Place> all = places(before, now);
    const qsizetype count = all.size();
    for (qsizetype i = 0; i < count; ++i) {
        const Place& place = all.at(i);
        const qsizetype oldIndex = old.size() - (count - i);
        const qsizetype freshIndex = fresh.size() - (count - i);
        // Where the place stands now: between its two edges, or, where one text has no character
        // there, moved along with the line's end.
        const qreal from = oldIndex >= 0 ? oldEdges.at(oldIndex) : freshEdges.at(freshIndex) - endShift;
        const qreal to = freshIndex >= 0 ? freshEdges.at(freshIndex) : oldEdges.at(oldIndex) + endShift;
        const qreal x = from + (to - from) * progress;
        if (!place.rolls()) {
            painter.setOpacity(opacity);
            painter.drawText(QPointF(x, origin.y()), place.now);
            continue;
        }
        if (!place.before.isEmpty()) {
            painter.setOpacity(opacity * (1 - shown));
            painter.drawText(QPointF(x, origin.y() - direction * travel * progress), place.before);
        }
        if (!place.now.isEmpty()) {
            painter.setOpacity(opacity * shown);
            painter.drawText(QPointF(x, origin.y() + direction * travel * (1 - progress)), place.now);
        }
    }
    painter.restore();
}

} // namespace pelvane
