/*
 * Draws a text shrunk, broken into lines or elided to the label's current size. Setters store
 * their value and ask for a repaint, and for a new layout where the size hints may change.
 * Painting and the shown...() getters share one cached measurement, made again once the text,
 * font, size or a fitting setting differs from those it was made for. A rolling figure is drawn by
 * its RollingText instead, on one line. Size hints are worked out apart from that cache, since a
 * layout asks about sizes the label does not have yet.
 */
#include "widgets/kit/ElidedLabel.h"

#include "widgets/kit/Accessibility.h"
#include "widgets/kit/RollingText.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/kit/WidgetReadout.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace pelvane {

ElidedLabel::ElidedLabel(QString text, QWidget* parent)
    : QWidget(parent)
    , m_text(std::move(text))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Gives the whole text, even while the drawn one is cut short.
    Accessibility::setShownText(this, [this] { return m_text; });
}

void ElidedLabel::setText(QString text)
{
    if (m_figure.replace(m_text, std::move(text))) {
        updateGeometry();
        update();
    }
}

void ElidedLabel::setNumericText(QString text, double value)
{
    if (m_figure.replace(m_text, std::move(text), value)) {
        updateGeometry();
        update();
    }
}

// Each overload clears what the other set: painting asks m_colorOf first, so a function left in
// place would hide the plain colour. An invalid colour falls back to the primary one.
void ElidedLabel::setColor(QColor color)
{
    m_color = color;
    m_colorOf = nullptr;
    update();
}

void ElidedLabel::setColor(QColor (*color)(SystemColors::Appearance))
{
    m_color = QColor();
    m_colorOf = color;
    update();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void ElidedLabel::setElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
    update();
}

void ElidedLabel::setMinimumScale(qreal scale)
{
    m_minimumScale = scale;
    update();
}

void ElidedLabel::setMaximumLines(int lines)
{
    lines = std::max(lines, 1);
    if (lines == m_maximumLines)
        return;
    m_maximumLines = lines;
    // More lines may need more height than one line's hint: the label may grow to its lines.
    setSizePolicy(QSizePolicy::Preferred, lines > 1 ? QSizePolicy::Minimum : QSizePolicy::Fixed);
    updateGeometry();
    update();
}

// A rolling figure keeps one line whatever the maximum, so layout and measuring ask here instead
// of testing m_maximumLines.
bool ElidedLabel::wraps() const
{
    return m_maximumLines > 1 && !m_figure.rolling();
}

QSizeF ElidedLabel::setFittingFont(const QFont& font, qreal width, qreal minimumScale)
{
    // A width of 100.6 leaves 99 to fit into; widths below 1 end at 0 instead of going negative.
    width = std::max(0.0, std::floor(width) - 1);
    setFont(SystemFont::shrunkToFit(font, m_text, width, minimumScale));
    // Measured in the widget's font after setFont, which may fill in attributes inherited from the
    // parent.
    const QFontMetricsF metrics(this->font());
    return {std::min(metrics.horizontalAdvance(m_text), width), metrics.height()};
}

// Does not touch the cache, so it can answer for any width. A `room` of 0 sets no limit on the
// height.
ElidedLabel::Measured ElidedLabel::measure(qreal width, qreal room) const
{
    const QFont font = this->font();
    Measured measured {m_text, font, static_cast<int>(width), static_cast<int>(room), m_minimumScale,
        m_elideMode, m_maximumLines, font, {}};
    // A text with line breaks of its own takes the one-line path below.
    if (wraps() && !m_text.contains(u'\n')) {
        const WidgetReadout::Fitted fitted = WidgetReadout::fitInLines(
            m_text, font, width, m_maximumLines, std::min<qreal>(m_minimumScale, 1));
        measured.shownFont = fitted.scaled(font);
        // Squeezed lower than its lines, the label shrinks them alike to its height.
        const qreal needed = QFontMetricsF(measured.shownFont).height() * qreal(fitted.lines.size());
        // Three lines of 20 need 60: a room of 40 gives a scale of 0.66, just under two thirds,
        // while a room of 30 would give 0.495 and stops at 0.6, so the lines may still stand
        // higher than the label. The breaks found at the larger size are kept.
        if (room > 0 && needed > room) {
            const qreal scale = std::max(lowestHeightScale, room / needed * 0.99);
            measured.shownFont.setPointSizeF(measured.shownFont.pointSizeF() * scale);
        }
        const QFontMetricsF metrics(measured.shownFont);
        // Cut short by the metrics the drawing uses, should they measure wider than the fitting's.
        for (const QString& line : fitted.lines)
            measured.shownLines << metrics.elidedText(line, m_elideMode, width);
        return measured;
    }
    // Shrinking comes first; what is still too wide at the minimum scale is elided.
    if (m_minimumScale < 1)
        measured.shownFont = SystemFont::shrunkToFit(font, m_text, width, m_minimumScale);
    measured.shownLines << QFontMetricsF(measured.shownFont).elidedText(m_text, m_elideMode, width);
    return measured;
}

// The reference points into the cache and holds only until a later call measures again.
const ElidedLabel::Measured& ElidedLabel::measured() const
{
    const QFont font = this->font();
    const int width = this->width();
    if (m_measured && m_measured->text == m_text && m_measured->width == width
        && m_measured->minimumScale == m_minimumScale && m_measured->elideMode == m_elideMode
        && m_measured->maximumLines == m_maximumLines && m_measured->height == height()
        && m_measured->font == font)
        return *m_measured;
    // The label's height goes in as the room, so a change of height alone also needs a new
    // measurement.
    return m_measured.emplace(measure(width, height()));
}

QFont ElidedLabel::shownFont() const
{
    return measured().shownFont;
}

QString ElidedLabel::shownText() const
{
    return measured().shownLines.join(u'\n');
}

QStringList ElidedLabel::shownLines() const
{
    return measured().shownLines;
}

qreal ElidedLabel::linesHeight(qreal width) const
{
    if (!wraps())
        return QFontMetricsF(font()).height();
    // Measured without a height limit: this height is what the layout asks for, so it must not
    // depend on the height the label has now.
    const Measured lines = measure(width, 0);
    return QFontMetricsF(lines.shownFont).height() * qreal(std::max<qsizetype>(lines.shownLines.size(), 1));
}

bool ElidedLabel::hasHeightForWidth() const
{
    return wraps();
}

int ElidedLabel::heightForWidth(int width) const
{
    // Rounded up, as a fraction of a pixel lost would squeeze the lines: 33.2 becomes 34.
    return static_cast<int>(std::ceil(linesHeight(width)));
}

QSize ElidedLabel::sizeHint() const
{
    const QFont font = this->font();
    // The hint depends on text and font alone, being the full width on one line before any
    // shrinking or wrapping.
    if (m_hint && m_hint->first.first == m_text && m_hint->first.second == font)
        return m_hint->second;
    const QFontMetricsF metrics(font);
    const QSize hint(static_cast<int>(std::ceil(metrics.horizontalAdvance(m_text))),
        static_cast<int>(std::ceil(metrics.height())));
    m_hint.emplace(std::pair(m_text, font), hint);
    return hint;
}

QSize ElidedLabel::minimumSizeHint() const
{
    // No minimum width, so a layout may narrow the label until its text is elided.
    return QSize(0, sizeHint().height());
}

void ElidedLabel::changeEvent(QEvent* event)
{
    // A new font changes the hints, which the layout has to ask for again.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(shownFont());
    painter.setPen(m_colorOf    ? m_colorOf(SystemColors::currentAppearance())
            : m_color.isValid() ? m_color
                                : SystemColors::primary());
    // The roll gets the fitted font and the colour through the painter, so both are set before
    // this.
    if (RollingText* rolling = m_figure.rolling()) {
        rolling->paint(painter, QRectF(rect()), m_alignment, m_elideMode);
        return;
    }
    const QStringList& lines = measured().shownLines;
    if (lines.size() <= 1) {
        // value(0) gives an empty string should there be no line.
        painter.drawText(QRectF(rect()), m_alignment | Qt::TextSingleLine, lines.value(0));
        return;
    }
    // The lines as one block, placed in the label as its alignment places one line.
    const qreal lineHeight = QFontMetricsF(painter.font()).height();
    const qreal block = lineHeight * qreal(lines.size());
    // Two lines of 20 in a label 60 high start at 10 when centred and at 20 at the bottom; with
    // neither flag they start at the top.
    qreal top = 0;
    if (m_alignment & Qt::AlignVCenter)
        top = (height() - block) / 2;
    else if (m_alignment & Qt::AlignBottom)
        top = height() - block;
    // The vertical flags have done their part in placing the block; each line is centred in its
    // own strip.
    const Qt::Alignment horizontal = m_alignment & Qt::AlignHorizontal_Mask;
    for (const QString& line : lines) {
        painter.drawText(
            QRectF(0, top, width(), lineHeight), horizontal | Qt::AlignVCenter | Qt::TextSingleLine, line);
        top += lineHeight;
    }
}

} // namespace pelvane
