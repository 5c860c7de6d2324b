#include "widgets/popout/PopoutFooter.h"

#include "widgets/kit/SystemColors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>

namespace pelvane {

namespace {

// Marks the spaces flexibleSpace() makes, which hold nothing to show.
constexpr char flexibleSpaceProperty[] = "pelvaneFlexibleSpace";

bool explicitlyHidden(const QWidget* widget)
{
    return widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

} // namespace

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
    m_contents << button;
    button->installEventFilter(this);
    followButtons();
}

bool PopoutFooter::holdsButtons() const
{
    return std::ranges::any_of(m_contents, [](const QPointer<QWidget>& content) {
        return content && !content->property(flexibleSpaceProperty).toBool() && !explicitlyHidden(content);
    });
}

void PopoutFooter::followButtons()
{
    // A footer without a parent would become a window of its own if shown; it is followed once it
    // has one.
    if (!parentWidget())
        return;
    const bool holds = holdsButtons();
    if (!holds && !explicitlyHidden(this)) {
        m_hiddenWhileEmpty = true;
        hide();
    } else if (holds && m_hiddenWhileEmpty) {
        m_hiddenWhileEmpty = false;
        show();
    }
}

bool PopoutFooter::event(QEvent* event)
{
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::ParentChange)
        followButtons();
    return result;
}

bool PopoutFooter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        followButtons();
    return QWidget::eventFilter(watched, event);
}

QWidget* PopoutFooter::flexibleSpace()
{
    auto* space = new QWidget;
    space->setAttribute(Qt::WA_TransparentForMouseEvents);
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    space->setProperty(flexibleSpaceProperty, true);
    return space;
}

void PopoutFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), dividerHeight), SystemColors::separator());
}

} // namespace pelvane
