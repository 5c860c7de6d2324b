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
    m_end = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_buttons->addSpacerItem(m_end);
    for (QWidget* button : buttons)
        addButton(button);
}

void PopoutFooter::addButton(QWidget* button)
{
    const bool flexible = button->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
    m_buttons->insertWidget(m_buttons->count() - 1, button, flexible ? 1 : 0, Qt::AlignVCenter);
    // The space at the end would otherwise share the free room with the flexible one.
    if (flexible) {
        m_end->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        m_buttons->invalidate();
    }
}

QWidget* PopoutFooter::flexibleSpace()
{
    auto* space = new QWidget;
    space->setAttribute(Qt::WA_TransparentForMouseEvents);
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return space;
}

void PopoutFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), dividerHeight), SystemColors::separator());
}

} // namespace pelvane
