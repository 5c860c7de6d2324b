/*
 * Builds a popout's card: a backdrop stretched behind a column of rows, holding the content and,
 * where the environment supplies a navigation, a top bar above it. updateTopBar() alone creates
 * and deletes that bar. It runs at construction and again on events after which the lookup may
 * give another answer, since a container can be built before it has its final parent.
 */
#include "widgets/popout/PopoutContainer.h"

#include "widgets/kit/DockBackdrop.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/popout/PopoutNavigation.h"
#include "widgets/popout/PopoutTopBar.h"

#include <QEvent>
#include <QVBoxLayout>

namespace pelvane {

PopoutContainer::PopoutContainer(int width, QWidget* content, QWidget* parent)
    : QWidget(parent)
    // Popouts are glass whatever material the Dock is drawn in.
    , m_backdrop(new DockBackdrop(DockMaterial::glass, DockBackdrop::popoutCornerRadius, this))
    , m_rows(new QVBoxLayout(this))
    , m_content(content)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFont(PopoutStyle::body());
    setFixedWidth(width);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_backdrop->setDrawsBorder(true);
    // Its texts must read over any window, and nothing blurs what lies below.
    m_backdrop->setDense(true);
    // The backdrop is outside the layout, so it has to be stacked under its siblings here and
    // sized by hand in resizeEvent().
    m_backdrop->lower();
    m_rows->setContentsMargins(padding, padding, padding, padding);
    m_rows->setSpacing(spacing);
    if (m_content)
        m_rows->addWidget(m_content);
    updateTopBar();
}

bool PopoutContainer::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Polish:
    case QEvent::Show:
        updateTopBar();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void PopoutContainer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_backdrop->setGeometry(rect());
}

void PopoutContainer::updateTopBar()
{
    PopoutNavigation* navigation = ViewEnvironment::value(this, popoutNavigation);
    // The same navigation keeps its bar, so repeated show or polish events don't rebuild it.
    if (m_topBar && m_topBar->navigation() == navigation)
        return;
    if (!m_topBar && !navigation)
        return;
    delete m_topBar;
    m_topBar = nullptr;
    // Undoes the raise of a deleted bar; with a bar the top margin is 14 − 4 = 10.
    m_rows->setContentsMargins(padding, padding, padding, padding);
    if (!navigation)
        return;
    m_topBar = new PopoutTopBar(*navigation, this);
    m_rows->insertWidget(0, m_topBar);
    m_rows->setContentsMargins(padding, padding - topBarRaise, padding, padding);
}

} // namespace pelvane
