#include "widgets/popout/PopoutFooter.h"

#include "widgets/kit/SystemColors.h"

#include <QHBoxLayout>
#include <QPainter>

namespace pelvane {

PopoutFooter::PopoutFooter(const QList<QWidget*>& buttons, QWidget* parent)
    : QWidget(parent)
    , m_buttons(new QHBoxLayout(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The divider is drawn in the top margin.
    m_buttons->setContentsMargins(0, dividerHeight + spacing, 0, 0);
    m_buttons->setSpacing(buttonSpacing);
    m_buttons->addStretch();
    for (QWidget* button : buttons)
        addButton(button);
}

void PopoutFooter::addButton(QWidget* button)
{
    m_buttons->insertWidget(m_buttons->count() - 1, button, 0, Qt::AlignVCenter);
}

void PopoutFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), dividerHeight), SystemColors::separator());
}

} // namespace pelvane
