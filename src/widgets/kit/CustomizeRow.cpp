#include "widgets/kit/CustomizeRow.h"

#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/PopoutStyle.h"

#include <QHBoxLayout>

namespace pelvane {

CustomizeRow::CustomizeRow(const QString& label, QWidget* control, QWidget* parent)
    : QWidget(parent)
    , m_label(new ElidedLabel(label))
    , m_control(control)
{
    setMinimumHeight(minimumHeight);
    m_label->setFont(PopoutStyle::body());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(m_label, 0, Qt::AlignVCenter);
    // At least 8 between the label and the control, on top of the row's spacing.
    layout->addSpacerItem(new QSpacerItem(spacing, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    if (m_control) {
        layout->addWidget(m_control, 0, Qt::AlignVCenter);
        // A screen reader meets the control alone (a switch, a stepper): it is called by the row's label
        // unless it has a name of its own.
        if (m_control->accessibleName().isEmpty())
            m_control->setAccessibleName(label);
    }
}

} // namespace pelvane
