/*
 * Lays out two elided labels in one row with a stretching spacer between them; later text changes
 * go straight to the label concerned, while a font change on the row derives the value's font
 * again.
 */
#include "widgets/popout/PopoutValueRow.h"

#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"

#include <QEvent>
#include <QHBoxLayout>

namespace pelvane {

PopoutValueRow::PopoutValueRow(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent)
    , m_label(new ElidedLabel(label))
    , m_value(new ElidedLabel(value))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_value->setColor(&SystemColors::secondaryLabel);
    m_value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    // A font set on the value label itself does not simply track the row's, so changeEvent has to
    // repeat this call.
    m_value->setFont(SystemFont::monospacedDigits(font()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_label, 0, Qt::AlignVCenter);
    // The spacer takes up spare width and never shrinks below minimumGap, so the texts cannot
    // touch.
    row->addSpacerItem(new QSpacerItem(minimumGap, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(m_value, 0, Qt::AlignVCenter);
}

void PopoutValueRow::setLabel(const QString& label)
{
    m_label->setText(label);
}

void PopoutValueRow::setValue(const QString& value)
{
    m_value->setText(value);
}

void PopoutValueRow::changeEvent(QEvent* event)
{
    // The value follows the surrounding font, with its digits made even.
    if (event->type() == QEvent::FontChange)
        m_value->setFont(SystemFont::monospacedDigits(font()));
    QWidget::changeEvent(event);
}

} // namespace pelvane
