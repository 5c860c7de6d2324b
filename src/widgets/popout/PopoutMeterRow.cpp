/*
 * Stacks a value row over a meter bar; both are created without a parent and become this widget's
 * children when its layout takes them.
 */
#include "widgets/popout/PopoutMeterRow.h"

#include "widgets/kit/MeterBar.h"
#include "widgets/popout/PopoutValueRow.h"

#include <QVBoxLayout>

namespace pelvane {

PopoutMeterRow::PopoutMeterRow(
    const QString& label, const QString& value, double fraction, QColor tint, QWidget* parent)
    : QWidget(parent)
    , m_row(new PopoutValueRow(label, value))
    , m_meter(new MeterBar(fraction, tint, meterThickness))
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(m_row);
    layout->addWidget(m_meter);
}

} // namespace pelvane
