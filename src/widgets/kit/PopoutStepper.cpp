/*
 * Shows a bound whole number between two step buttons and writes each step back through the
 * binding. A click reads the bound value, moves it by one, clamps it and stores it; refresh() then
 * reads the binding again to set the label and both buttons' enabled state. The number itself
 * lives behind the binding, so a change made elsewhere appears only at the next refresh().
 */
#include "widgets/kit/PopoutStepper.h"

#include "core/Texts.h"
#include "widgets/kit/HoverButton.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace pelvane {

// A step button: the symbol alone, taking clicks over its whole frame, faint while disabled.
class PopoutStepper::StepButton final : public HoverButton {
public:
    StepButton(QString symbol, std::function<void()> action)
        : HoverButton(std::move(action), nullptr)
        , m_symbol(std::move(symbol))
    {
        setFixedSize(buttonWidth, buttonHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor color = isEnabled() ? SystemColors::label() : SystemColors::tertiaryLabel();
        Symbols::draw(painter, rect(), m_symbol, color, symbolSize);
    }

private:
    QString m_symbol;
};

PopoutStepper::PopoutStepper(Binding<qint64> value, qint64 lower, qint64 upper, QWidget* parent)
    : QWidget(parent)
    , m_value(std::move(value))
    , m_lower(lower)
    , m_upper(upper)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_minus = step(QStringLiteral("minus"), -1);
    // A screen reader meets the two symbols as buttons of their own.
    m_minus->setAccessibleName(Text::localized("Decrease"));
    m_label = new QLabel;
    m_label->setTextFormat(Qt::PlainText);
    m_label->setFont(SystemFont::monospacedDigits(PopoutStyle::bodyStrong()));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setMinimumWidth(valueMinimumWidth);
    m_plus = step(QStringLiteral("plus"), +1);
    m_plus->setAccessibleName(Text::localized("Increase"));

    // The buttons and the label were made without a parent; adding them to this widget's layout
    // makes them its children, which it deletes.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(padding, padding, padding, padding);
    row->setSpacing(0);
    row->addWidget(m_minus);
    row->addWidget(m_label);
    row->addWidget(m_plus);
    // Uses the label and both buttons, so it has to come after they are made.
    refresh();
}

QString PopoutStepper::valueText() const
{
    return m_label->text();
}

QAbstractButton* PopoutStepper::step(const QString& symbol, qint64 by)
{
    return new StepButton(symbol, [this, by] {
        // std::clamp needs m_lower <= m_upper. A value that starts outside the range is pulled in:
        // with 1 to 5 and a value of 9, minus computes 8 and writes 5.
        m_value.set(std::clamp(m_value.get() + by, m_lower, m_upper));
        refresh();
    });
}

void PopoutStepper::refresh()
{
    // A value outside the range is shown unclamped, with only the button leading back enabled.
    const qint64 value = m_value.get();
    m_label->setText(QString::number(value));
    m_minus->setEnabled(value > m_lower);
    m_plus->setEnabled(value < m_upper);
}

void PopoutStepper::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(plate, SystemColors::withOpacity(SystemColors::primary(), plateOpacity));
}

} // namespace pelvane
