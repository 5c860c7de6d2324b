/*
 * Draws a short text fitted to the widget's current width, measuring it afresh each time through
 * WidgetReadout::fit. The setters store their value and ask for a repaint; painting, shownLines(),
 * shownFont() and heightFor() run the same fit over the same fields, so there is no cached result
 * to invalidate. No setter calls updateGeometry(): an owner that sizes this widget by its text has
 * to ask heightFor() again after a change.
 */
#include "widgets/calendar/FittedLines.h"

#include "widgets/kit/Accessibility.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/WidgetReadout.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace pelvane {

FittedLines::FittedLines(QWidget* parent)
    : QWidget(parent)
    , m_color(SystemColors::label())
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The callback reads m_text when it is called, so setText() has nothing to pass on.
    Accessibility::setShownText(this, [this] { return m_text; });
}

void FittedLines::setText(QString text)
{
    if (m_text == text)
        return;
    m_text = std::move(text);
    update();
}

void FittedLines::setTextFont(QFont font)
{
    // The strike-out is kept in m_font but belongs to setStruckThrough(). Carrying the current
    // flag over keeps a struck title struck when its font changes.
    font.setStrikeOut(m_font.strikeOut());
    if (m_font == font)
        return;
    m_font = std::move(font);
    update();
}

void FittedLines::setColor(QColor color)
{
    if (m_color == color)
        return;
    m_color = std::move(color);
    update();
}

void FittedLines::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void FittedLines::setMaximumLines(int lines)
{
    // Zero and negative counts become 1, so the fit is never asked for less than a line.
    m_maximumLines = std::max(lines, 1);
    update();
}

void FittedLines::setMinimumScale(qreal scale)
{
    m_minimumScale = scale;
    update();
}

void FittedLines::setStruckThrough(bool struck)
{
    if (m_font.strikeOut() == struck)
        return;
    m_font.setStrikeOut(struck);
    update();
}

QStringList FittedLines::shownLines() const
{
    return WidgetReadout::fit(m_text, m_font, width(), m_maximumLines, m_minimumScale).lines;
}

QFont FittedLines::shownFont() const
{
    return WidgetReadout::fit(m_text, m_font, width(), m_maximumLines, m_minimumScale).scaled(m_font);
}

qreal FittedLines::heightFor(qreal width) const
{
    const WidgetReadout::Fitted fitted
        = WidgetReadout::fit(m_text, m_font, width, m_maximumLines, m_minimumScale);
    // No lines still count as one, so an empty text keeps the height of a line; two lines at a
    // spacing of 14 give 28.
    return QFontMetricsF(fitted.scaled(m_font)).lineSpacing()
        * qreal(std::max<qsizetype>(fitted.lines.size(), 1));
}

void FittedLines::paintEvent(QPaintEvent*)
{
    const WidgetReadout::Fitted fitted
        = WidgetReadout::fit(m_text, m_font, width(), m_maximumLines, m_minimumScale);
    const QFont font = fitted.scaled(m_font);
    const QFontMetricsF metrics(font);
    const qreal lineHeight = metrics.lineSpacing();
    // Two lines of 14 in a height of 40 start at (40 - 28) / 2 = 6. A block taller than the widget
    // gets a negative top and is cut equally above and below.
    qreal top = (height() - lineHeight * qreal(fitted.lines.size())) / 2;
    QPainter painter(this);
    painter.setFont(font);
    painter.setPen(m_color);
    const Qt::Alignment horizontal = (m_alignment & Qt::AlignHCenter) ? Qt::AlignHCenter : Qt::AlignLeading;
    for (const QString& line : fitted.lines) {
        // Cut short by the metrics the drawing uses, should they measure wider than the fitting's.
        const QString shown = QFontMetricsF(painter.font(), this).elidedText(line, Qt::ElideRight, width());
        painter.drawText(
            QRectF(0, top, width(), lineHeight), horizontal | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        top += lineHeight;
    }
}

} // namespace pelvane
