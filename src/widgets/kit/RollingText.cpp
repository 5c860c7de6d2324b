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
    m_layout.reset();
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
    paintLayout(painter, rollLayout(), m_upwards, m_motion->value());
}

QString RollingText::stillText(
    QPainter& painter, const QRectF& area, Qt::Alignment alignment, Qt::TextElideMode elide) const
{
    Drawn drawn {painter.device(), area, painter.combinedTransform(), painter.font(), alignment, elide};
    if (!(drawn == m_drawn)) {
        m_drawn = std::move(drawn);
        m_layout.reset();
        // A step of the roll that moves the characters by less than a quarter of a pixel and fades
        // them by less than a 64th is not drawn on its own; the roll has settled once the characters
        // are within half a pixel of their places and 1/255 of their opacity. Measured once for
        // each font and place, not at every frame.
        const qreal height = std::max<qreal>(1, QFontMetricsF(painter.font()).height());
        m_motion->setResolution(std::min(1.0 / 64, 0.25 / height));
        m_motion->setSettledWithin(std::min(1.0 / 255, 0.5 / height));
    }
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
        const Layout& layout = rollLayout();
        // The places as paintRoll moves them; those that neither roll nor slide stay as drawn.
        qreal left = area.right();
        qreal right = area.left();
        for (const LaidPlace& laid : layout.places) {
            if (!laid.place.rolls() && laid.from == laid.to)
                continue;
            left = std::min({left, laid.from, laid.to});
            right = std::max({right, laid.from + laid.advance, laid.to + laid.advance});
        }
        if (left > right)
            return {};
        // Glyphs reach a little past their advance.
        const qreal overhang = std::ceil(layout.travel / 6);
        changed = QRectF(left - overhang, area.top(), right - left + 2 * overhang, area.height()) & area;
    }
    return m_drawn.transform.mapRect(changed).toAlignedRect();
}

const RollingText::Layout& RollingText::rollLayout() const
{
    if (!m_layout) {
        m_layout = layout(m_drawn.font, m_drawn.area, m_drawn.alignment,
            elided(m_before, m_drawn.font, m_drawn.area.width(), m_drawn.elide),
            elided(m_text, m_drawn.font, m_drawn.area.width(), m_drawn.elide));
    }
    return *m_layout;
}

RollingText::Layout RollingText::layout(
    const QFont& font, const QRectF& area, Qt::Alignment alignment, const QString& before, const QString& now)
{
    const QFontMetricsF metrics(font);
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
    Layout result {area, origin.y(), metrics.ascent(), metrics.height(), {}};
    // A place one of the texts has no character at is left unshaped: it is never drawn, and Qt keeps
    // an empty shaped text's items in a block memcheck cannot see referenced (it points past the
    // block's array header), so every quit with a roll laid out would report a loss that is none.
    const auto shaped = [&](const QString& character) {
        if (character.isEmpty())
            return QStaticText();
        QStaticText text(character);
        text.setTextFormat(Qt::PlainText);
        text.setPerformanceHint(QStaticText::AggressiveCaching);
        text.prepare(QTransform(), font);
        return text;
    };
    const QList<Place> all = places(before, now);
    const qsizetype count = all.size();
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype oldIndex = old.size() - (count - i);
        const qsizetype freshIndex = fresh.size() - (count - i);
        // Where the place stands before and after: its two edges, or, where one text has no
        // character there, moved along with the line's end.
        const qreal from = oldIndex >= 0 ? oldEdges.at(oldIndex) : freshEdges.at(freshIndex) - endShift;
        const qreal to = freshIndex >= 0 ? freshEdges.at(freshIndex) : oldEdges.at(oldIndex) + endShift;
        const qreal advance = std::max(oldIndex >= 0 ? metrics.horizontalAdvance(old.at(oldIndex)) : 0.0,
            freshIndex >= 0 ? metrics.horizontalAdvance(fresh.at(freshIndex)) : 0.0);
        const Place& place = all.at(i);
        result.places.append({place, from, to, advance, shaped(place.before), shaped(place.now)});
    }
    return result;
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
    paintLayout(painter, layout(painter.font(), area, alignment, before, now), upwards, progress);
}

void RollingText::paintLayout(QPainter& painter, const Layout& layout, bool upwards, double progress)
{
    const qreal direction = upwards ? 1 : -1;
    const qreal shown = std::clamp(progress, 0.0, 1.0);

    painter.save();
    painter.setClipRect(layout.area, Qt::IntersectClip);
    // Fading characters take the pen's colour at their share of its alpha: Qt draws glyphs in a
    // solid colour straight from their cached masks, but under a painter's opacity it goes through
    // spans, which it spreads over its helper threads for large glyphs.
    const QColor color = painter.pen().color();
    const auto fade = [&](qreal share) {
        QColor faded = color;
        faded.setAlphaF(float(color.alphaF() * share));
        painter.setPen(faded);
    };
    // Static texts are placed by their top, a line's ascent above its baseline.
    const qreal top = layout.baseline - layout.ascent;
    for (const LaidPlace& laid : layout.places) {
        const Place& place = laid.place;
        const qreal x = laid.from + (laid.to - laid.from) * progress;
        if (!place.rolls()) {
            fade(1);
            painter.drawStaticText(QPointF(x, top), laid.now);
            continue;
        }
        if (!place.before.isEmpty()) {
            fade(1 - shown);
            painter.drawStaticText(QPointF(x, top - direction * layout.travel * progress), laid.before);
        }
        if (!place.now.isEmpty()) {
            fade(shown);
            painter.drawStaticText(QPointF(x, top + direction * layout.travel * (1 - progress)), laid.now);
        }
    }
    painter.restore();
}

} // namespace pelvane
