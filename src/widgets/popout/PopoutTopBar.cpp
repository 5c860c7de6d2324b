/*
 * Builds the strip at the top of a popout and keeps it matched to the page stack. The buttons only
 * change the stack or dismiss the popout; the navigation's signals lead to refresh(), which reads
 * the title, the pages and the customize flag afresh. The bar therefore keeps no page state of its
 * own that could drift from the stack.
 */
#include "widgets/popout/PopoutTopBar.h"

#include "core/Texts.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/PopoutDismiss.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/popout/PopoutBackButton.h"
#include "widgets/popout/PopoutCustomizePage.h"
#include "widgets/popout/PopoutIconButton.h"
#include "widgets/popout/PopoutNavigation.h"

#include <QHBoxLayout>

namespace pelvane {

PopoutTopBar::PopoutTopBar(PopoutNavigation& navigation, QWidget* parent)
    : QWidget(parent)
    , m_navigation(&navigation)
    // Made first, so that the buttons lie over it.
    , m_pageTitle(new ElidedLabel(QString(), this))
    , m_rootTitle(new ElidedLabel)
    , m_back(new PopoutBackButton([this] {
        if (m_navigation)
            m_navigation->pop();
    }))
    , m_customize(new PopoutIconButton(QStringLiteral("slider.horizontal.3"), Text::localized("Customize"),
          [this] { pushCustomizePage(); }))
    , m_close(new PopoutIconButton(QStringLiteral("xmark"), Text::localized("Close"), [this] { dismiss(); }))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_pageTitle->setFont(PopoutStyle::bodyStrong());
    m_pageTitle->setAlignment(Qt::AlignCenter);
    m_rootTitle->setFont(PopoutStyle::caption());
    m_rootTitle->setColor(&SystemColors::secondaryLabel);

    // The page title stays out of this row: resizeEvent() places it, so its centre does not move
    // as buttons come and go.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    row->addWidget(m_back, 0, Qt::AlignVCenter);
    row->addWidget(m_rootTitle, 0, Qt::AlignVCenter);
    // Takes up the spare width, which holds the customize and close buttons at the far end.
    row->addSpacerItem(new QSpacerItem(minimumGap, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(m_customize, 0, Qt::AlignVCenter);
    row->addWidget(m_close, 0, Qt::AlignVCenter);

    connect(&navigation, &PopoutNavigation::titleChanged, this, &PopoutTopBar::refresh);
    connect(&navigation, &PopoutNavigation::canCustomizeChanged, this, &PopoutTopBar::refresh);
    connect(&navigation, &PopoutNavigation::pagesChanged, this, &PopoutTopBar::refresh);
    // The signals report only later changes, so the present state is read once here.
    refresh();
}

void PopoutTopBar::refresh()
{
    if (!m_navigation)
        return;
    const bool onPage = !m_navigation->pages().isEmpty();
    m_back->setVisible(onPage);
    m_rootTitle->setVisible(!onPage);
    // Set even while hidden, so the title is right as soon as the last page is popped.
    m_rootTitle->setText(m_navigation->title());
    m_pageTitle->setVisible(onPage);
    // last() needs a list that is not empty, which onPage ensures.
    m_pageTitle->setText(onPage ? m_navigation->pages().last().title : QString());
    // Never offered on a pushed page, not even on one the widget's own popout pushed.
    m_customize->setVisible(!onPage && m_navigation->canCustomize());
}

void PopoutTopBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Equal margins on both sides keep the title centred in the bar: with a margin of 40, a bar
    // 300 wide leaves it 40 to 260.
    m_pageTitle->setGeometry(rect().adjusted(pageTitleMargin, 0, -pageTitleMargin, 0));
}

void PopoutTopBar::pushCustomizePage()
{
    if (!m_navigation)
        return;
    // The function captures nothing, so the stack can keep it without depending on this bar.
    m_navigation->push(
        Text::localized("Customize"), [](const WidgetContext& context, QWidget* parent) -> PopoutView* {
            return new PopoutCustomizePage(context, parent);
        });
}

// The action is looked up in the ViewEnvironment, where PopoutRoot puts it, so the bar needs no
// pointer to the root.
void PopoutTopBar::dismiss()
{
    // Closing may delete this bar with the rest of the popout: nothing here runs after it.
    ViewEnvironment::value(this, dismissPopout)();
}

} // namespace pelvane
