#include "app/SettingsWindow.h"

#include "core/Texts.h"
#include "dock/guard/WindowGuard.h"
#include "platform/Foreground.h"
#include "platform/ScreenCoordinates.h"
#include "widgets/kit/AccessibleTabBar.h"
#include "widgets/kit/CloseShortcut.h"
#include "widgets/kit/SymbolIcon.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace pelvane {

namespace {

constexpr int tabIconSize = 22;

// The content of a tab that fixes its frame, filling a frame of that size. Not aligned in it: an
// aligned page whose layout has a height for its width (word-wrapped texts) would take that height
// and leave the rest of the frame blank.
QWidget* framed(QWidget* content, QSize frame)
{
    auto* holder = new QWidget;
    holder->setFixedSize(frame);
    auto* layout = new QGridLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content, 0, 0);
    return holder;
}

} // namespace

SettingsWindow::SettingsWindow(
    DockModel& model, Foreground& foreground, const SettingsServices& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_foreground(foreground)
    , m_tabs(SettingsTab::all(services))
    , m_tabBar(new QTabBar(this))
    , m_pages(new QStackedWidget)
    , m_scroller(new QScrollArea(this))
{
    setWindowTitle(Text::localized("pelvane Settings"));
    // A screen reader calls the list of tabs by the window's name.
    m_tabBar->setAccessibleName(windowTitle());

    m_tabBar->setDocumentMode(true);
    m_tabBar->setExpanding(false);
    m_tabBar->setDrawBase(true);
    // Every tab stays in sight: the window is at least as wide as all of them.
    m_tabBar->setUsesScrollButtons(false);
    m_tabBar->setElideMode(Qt::ElideNone);
    m_tabBar->setIconSize(QSize(tabIconSize, tabIconSize));
    Accessibility::setPageTabs(m_tabBar);
    for (const SettingsTab& tab : m_tabs) {
        const int index = m_tabBar->addTab(symbolIcon(tab.symbol), Text::localized(tab.label));
        m_tabBar->setTabData(index, QString(tab.identifier));
        QWidget* content = tab.content(model);
        m_pages->addWidget(tab.frame ? framed(content, *tab.frame) : content);
    }

    // The window is always exactly as large as the tab bar over the shown content, as far as its
    // screen has room: beyond that the content scrolls.
    m_scroller->setFrameShape(QFrame::NoFrame);
    // The page is no stop of its own for Tab: its controls are.
    m_scroller->setFocusPolicy(Qt::NoFocus);
    m_scroller->setWidget(m_pages);
    m_scroller->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroller->viewport()->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_tabBar);
    layout->addWidget(m_scroller, 0, Qt::AlignHCenter);

    connect(m_tabBar, &QTabBar::currentChanged, this, &SettingsWindow::showTab);
    // Ctrl+Tab and Ctrl+Page Down go forward round the tabs, Ctrl+Shift+Tab and Ctrl+Page Up back;
    // Escape and Ctrl+W close the window.
    const auto turn = [this](int step) {
        const int count = m_tabBar->count();
        if (count > 0)
            m_tabBar->setCurrentIndex((m_tabBar->currentIndex() + step + count) % count);
    };
    const auto shortcut = [this](QList<QKeySequence> keys, QKeySequence::StandardKey standard) {
        for (const QKeySequence& more : QKeySequence::keyBindings(standard)) {
            if (!keys.contains(more))
                keys << more;
        }
        auto* result = new QShortcut(this);
        result->setKeys(keys);
        return result;
    };
    connect(shortcut({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
                QKeySequence::NextChild),
        &QShortcut::activated, this, [turn] { turn(1); });
    connect(shortcut({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                         QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
                QKeySequence::PreviousChild),
        &QShortcut::activated, this, [turn] { turn(-1); });
    new CloseShortcut(this);
    // A page that grows or shrinks while it shows (a row that comes or goes) resizes the window.
    m_pages->installEventFilter(this);
    showTab(m_tabBar->currentIndex());
    // The window opens with the keyboard on the first control of its page.
    focusFirstControl();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

SettingsWindow::~SettingsWindow() = default;

void SettingsWindow::present(const std::optional<QString>& tab)
{
    if (tab)
        selectTab(*tab);
    // A second request while the window is open does not count again.
    if (!isVisible() && !m_counted) {
        m_foreground.enter();
        m_counted = true;
    }
    const bool wasVisible = isVisible();
    // Opened, the keyboard is on the page's first control, with its ring drawn as after a Tab.
    if (!wasVisible)
        focusFirstControl();
    show();
    // Showing it forgets the keyboard's move; the window manager's activation may come later still.
    if (!wasVisible) {
        setAttribute(Qt::WA_KeyboardFocusChange);
        m_drawFocusOnOpen = true;
    }
    // Opened again: the bar or the screen may have changed meanwhile.
    if (wasVisible) {
        fitToScreen();
        keepOnScreen();
    }
    raise();
    activateWindow();
}

bool SettingsWindow::selectTab(const QString& identifier)
{
    for (int i = 0; i < m_tabBar->count(); ++i) {
        if (m_tabBar->tabData(i).toString() == identifier) {
            m_tabBar->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

QString SettingsWindow::currentTab() const
{
    return m_tabBar->tabData(m_tabBar->currentIndex()).toString();
}

QWidget* SettingsWindow::contentArea() const
{
    return m_pages;
}

void SettingsWindow::showTab(int index)
{
    if (index < 0 || index >= m_pages->count())
        return;
    QWidget* page = m_pages->widget(index);
    const QSize size = m_tabs.at(index).frame.value_or(page->sizeHint());
    // The keyboard in the page that goes (the tab changed by Ctrl+Tab, a click or a screen reader)
    // moves on to the first control of the page that comes, as when the window opens on it; on the
    // tab bar it stays there, where the arrows go on through the tabs; in a page that stays and only
    // changed its size, it stays where it is.
    const bool focusInPage = index != m_pages->currentIndex() && m_pages->isAncestorOf(focusWidget());
    m_pages->setCurrentIndex(index);
    if (focusInPage)
        focusFirstControl();
    if (size.width() <= 0 || size.height() <= 0)
        return;
    // The frame's top-left corner stays where it is; the window grows or shrinks right and down.
    const QPoint topLeft = pos();
    m_pages->setFixedSize(size);
    fitToScreen();
    if (isVisible() && pos() != topLeft)
        move(topLeft);
    keepOnScreen();
}

QWidget* SettingsWindow::firstControl() const
{
    QWidget* page = m_pages->currentWidget();
    if (!page)
        return nullptr;
    // The first stop of Tab after the tab bar that lies in the page.
    for (QWidget* next = m_tabBar->nextInFocusChain(); next && next != m_tabBar;
         next = next->nextInFocusChain()) {
        if (page->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && !next->focusProxy()
            && next->isVisibleTo(this) && next->isEnabled())
            return next;
    }
    return nullptr;
}

void SettingsWindow::focusFirstControl()
{
    QWidget* first = firstControl();
    (first ? first : m_tabBar)->setFocus(Qt::TabFocusReason);
    // The style draws the focus of its controls only after the keyboard moved it.
    setAttribute(Qt::WA_KeyboardFocusChange);
}

QRect SettingsWindow::room() const
{
    const QScreen* screen = this->screen();
    if (!screen)
        return QRect(QPoint(0, 0), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QRect area = screen->availableGeometry();
    const std::optional<VisibleBar> bar = m_dockBar ? m_dockBar() : std::nullopt;
    if (!bar)
        return area;
    const QRectF shown = ScreenCoordinates::ofPrimaryScreen().fromScreen(bar->frame);
    if (!shown.intersects(QRectF(screen->geometry())))
        return area;
    // The bar's side of the screen, up to the gap the window guard keeps before it.
    constexpr qreal gap = WindowGuard::gap;
    switch (bar->edge) {
    case DockEdge::bottom:
        area.setBottom(std::min(area.bottom(), int(std::floor(shown.top() - gap)) - 1));
        break;
    case DockEdge::left:
        area.setLeft(std::max(area.left(), int(std::ceil(shown.right() + gap))));
        break;
    case DockEdge::right:
        area.setRight(std::min(area.right(), int(std::floor(shown.left() - gap)) - 1));
        break;
    }
    return area;
}

QSize SettingsWindow::decoration() const
{
    // Until the window manager has framed the window its frame is the window itself.
    return isVisible() ? frameGeometry().size() - size() : QSize();
}

QSize SettingsWindow::roomForContent() const
{
    const QSize available = room().size() - decoration();
    return QSize(available.width(), available.height() - m_tabBar->sizeHint().height());
}

void SettingsWindow::fitToScreen()
{
    m_fittedDecoration = decoration();
    const QSize content = m_pages->size();
    const QSize room = roomForContent();
    const int scrollBar = m_scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroller);
    QSize shown = content.boundedTo(room);
    // A scroll bar takes room across its direction.
    if (shown.height() < content.height())
        shown.setWidth(std::min(content.width() + scrollBar, room.width()));
    if (shown.width() < content.width())
        shown.setHeight(std::min(content.height() + scrollBar, room.height()));
    m_scroller->setFixedSize(shown);
    layout()->activate();
}

void SettingsWindow::keepOnScreen()
{
    if (!screen() || !isVisible())
        return;
    const QRect available = room();
    const QRect frame = frameGeometry();
    QPoint corner = frame.topLeft();
    corner.setX(std::clamp(
        corner.x(), available.left(), std::max(available.left(), available.right() - frame.width() + 1)));
    corner.setY(std::clamp(
        corner.y(), available.top(), std::max(available.top(), available.bottom() - frame.height() + 1)));
    if (corner != frame.topLeft())
        move(corner);
}

void SettingsWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shown, the window knows its screen and its frame.
    fitToScreen();
    keepOnScreen();
}

bool SettingsWindow::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // The window manager framed the window (it moves it into its frame and activates it), or its
    // frame changed: the window is fitted to the room again with the frame it has now.
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        // Showing the window forgot that the keyboard was put on its first control.
        if (m_drawFocusOnOpen) {
            m_drawFocusOnOpen = false;
            setAttribute(Qt::WA_KeyboardFocusChange);
        }
        if (isVisible() && decoration() != m_fittedDecoration) {
            fitToScreen();
            keepOnScreen();
        }
        break;
    default:
        break;
    }
    return handled;
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pages && event->type() == QEvent::LayoutRequest) {
        const int index = m_pages->currentIndex();
        if (index >= 0 && !m_tabs.at(index).frame && m_pages->widget(index)->sizeHint() != m_pages->size())
            showTab(index);
    }
    return QWidget::eventFilter(watched, event);
}

void SettingsWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted() && m_counted) {
        m_counted = false;
        m_foreground.leave();
    }
}

} // namespace pelvane
