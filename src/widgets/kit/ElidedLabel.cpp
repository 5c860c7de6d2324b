#include "widgets/kit/ElidedLabel.h"

#include "widgets/kit/Accessibility.h"
#include "widgets/kit/RollingText.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"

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

void ElidedLabel::setColor(QColor color)
{
    m_color = color;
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

QSizeF ElidedLabel::setFittingFont(const QFont& font, qreal width, qreal minimumScale)
{
    width = std::max(0.0, std::floor(width) - 1);
    setFont(SystemFont::shrunkToFit(font, m_text, width, minimumScale));
    const QFontMetricsF metrics(this->font());
    return {std::min(metrics.horizontalAdvance(m_text), width), metrics.height()};
}

const ElidedLabel::Measured& ElidedLabel::measured() const
{
    const QFont font = this->font();
    const int width = this->width();
    if (m_measured && m_measured->text == m_text && m_measured->width == width
        && m_measured->minimumScale == m_minimumScale && m_measured->elideMode == m_elideMode
        && m_measured->font == font)
        return *m_measured;
    Measured measured {m_text, font, width, m_minimumScale, m_elideMode, font, {}};
    if (m_minimumScale < 1)
        measured.shownFont = SystemFont::shrunkToFit(font, m_text, width, m_minimumScale);
    measured.shownText = QFontMetricsF(measured.shownFont).elidedText(m_text, m_elideMode, width);
    return m_measured.emplace(std::move(measured));
}

QFont ElidedLabel::shownFont() const
{
    return measured().shownFont;
}

QString ElidedLabel::shownText() const
{
    return measured().shownText;
}

QSize ElidedLabel::sizeHint() const
{
    const QFont font = this->font();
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
    return QSize(0, sizeHint().height());
}

void ElidedLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(shownFont());
    painter.setPen(m_color.isValid() ? m_color : SystemColors::primary());
    if (RollingText* rolling = m_figure.rolling()) {
        rolling->paint(painter, QRectF(rect()), m_alignment, m_elideMode);
        return;
    }
    painter.drawText(QRectF(rect()), m_alignment | Qt::TextSingleLine, shownText());
}

} // namespace pelvane
