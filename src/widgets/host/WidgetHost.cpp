/*
 * Joins one dock item to the view that draws it. The constructor builds the view, and refresh()
 * then pushes size, corner radius and context from the model into the frame, clip and view. Mouse
 * events of the view's tree pass through eventFilter first, which lets clicks through and turns a
 * long enough move into the entry's drag. Menu and keyboard presses read the item and the model at
 * the moment they are asked for, so little is cached here.
 */
#include "widgets/host/WidgetHost.h"

#include "core/Texts.h"
#include "core/widgets/WidgetKindSets.h"
#include "core/widgets/WidgetStyle.h"
#include "model/DockModel.h"
#include "widgets/host/WidgetItemActions.h"
#include "widgets/host/WidgetRegistry.h"
#include "widgets/host/WidgetSettingWriter.h"
#include "widgets/host/WidgetView.h"
#include "widgets/kit/Accessibility.h"
#include "widgets/kit/DragThreshold.h"
#include "widgets/kit/MenuText.h"
#include "widgets/kit/RoundedClip.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/kit/WidgetTreeFilter.h"
#include "widgets/popout/WidgetPopoutAnchor.h"
#include "widgets/popout/WidgetPopoutController.h"

#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

#include <cmath>
#include <utility>

namespace pelvane {

// The initializers run in the order the members are declared. context() is called while the view
// is being built and reads m_item and m_model, so those two must stay declared before m_view, and
// m_frame before the three objects made on it.
WidgetHost::WidgetHost(DockItem item, DockModel& model, QWidget* parent)
    : QWidget(parent)
    , m_item(std::move(item))
    , m_model(model)
    , m_frame(new QWidget(this))
    , m_anchor(new WidgetPopoutAnchor(m_frame))
    , m_view(WidgetRegistry::view(m_item.kind.widgetKind, context(), m_frame))
    , m_clip(new RoundedClip(0, m_frame))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_frame->setAttribute(Qt::WA_TranslucentBackground);
    // The frame takes ownership of the effect, which applies to everything drawn inside it. Its
    // radius stays 0 until refresh() at the end of the constructor.
    m_frame->setGraphicsEffect(m_clip);
    m_anchor->lower();
    m_anchor->setID(m_item.id);
    filterWidgetTree(m_view, this);
    // Called by its kind and what it shows ("Clock, 4:05 PM"), read afresh each time it is asked;
    // a screen reader presses it as a click does and opens its menu as a secondary click does.
    Accessibility::TileActions actions;
    // The lambdas ask the view and the frame at call time, so the answers follow later changes of
    // context and geometry.
    actions.canPress = [this] { return m_view->hasClickAction(); };
    actions.press = [this] { pressByKeyboard(); };
    actions.area = [this] { return m_frame->geometry(); };
    actions.namedByContent = true;
    Accessibility::setTile(this, std::move(actions));
    setAccessibleName(title(m_item.kind.widgetKind));
    refresh();
}

// The view and the accessible name were made for the first item's kind and are not remade here, so
// a new item has to be of the same kind. An equal item returns early and causes no relayout.
void WidgetHost::setItem(DockItem item)
{
    if (item == m_item)
        return;
    m_item = std::move(item);
    m_anchor->setID(m_item.id);
    refresh();
}

WidgetContext WidgetHost::context() const
{
    return WidgetContext::make(m_item, m_model);
}

bool WidgetHost::isCollapsed() const
{
    return m_model.derived().collapsed.contains(m_item.id);
}

// A full size of 120 by 60 becomes 0 by 60 when collapsed on a horizontal edge, and 120 by 0 on a
// vertical one.
QSizeF WidgetHost::widgetSize() const
{
    QSizeF full = context().size;
    if (isCollapsed()) {
        if (isHorizontal(m_model.layout().settings.edge))
            full.setWidth(0);
        else
            full.setHeight(0);
    }
    return full;
}

// A reference height of 50 gives a radius of 12.
qreal WidgetHost::cornerRadius() const
{
    return cornerShare * context().referenceHeight();
}

void WidgetHost::refresh()
{
    // A collapsed widget shows nothing and takes no clicks, no hover and no menu.
    setAttribute(Qt::WA_TransparentForMouseEvents, isCollapsed());
    const qreal radius = cornerRadius();
    ViewEnvironment::set(this, widgetCornerRadius, std::optional(radius));
    m_clip->setRadius(radius);
    m_view->setContext(context());
    placeFrame();
    // Tells the parent layout that sizeHint() may have changed; without it the entry would keep
    // its old length after a collapse or a new icon size.
    updateGeometry();
}

void WidgetHost::resizeEvent(QResizeEvent*)
{
    placeFrame();
}

void WidgetHost::placeFrame()
{
    // Takes the full size, not widgetSize(), so a collapsing widget is cut rather than squeezed.
    // With a host 40 wide and a widget 120 wide, the frame starts at x = -40 and the middle third
    // shows.
    const QSizeF full = context().size;
    const QRect frame
        = QRectF(QPointF((width() - full.width()) / 2, (height() - full.height()) / 2), full).toRect();
    m_frame->setGeometry(frame);
    m_anchor->setGeometry(m_frame->rect());
    m_view->setGeometry(m_frame->rect());
}

QSize WidgetHost::sizeHint() const
{
    const QSizeF s = widgetSize();
    // Rounds up so that a fractional size is not cut: 63.2 asks for 64.
    return QSize(static_cast<int>(std::ceil(s.width())), static_cast<int>(std::ceil(s.height())));
}

std::unique_ptr<QMenu> WidgetHost::makeMenu(QWidget* parent) const
{
    // The menu works from this one copy. The "Show Details" action captures it by value, since the
    // action runs after this method has returned.
    const WidgetContext shown = context();
    const WidgetKind kind = m_item.kind.widgetKind;
    auto menu = std::make_unique<QMenu>(parent);
    if (WidgetKindSets::hasPopout(kind)) {
        // Always opens, never toggles shut, unlike the widget's click.
        menu->addAction(Text::localized("Show Details"), [shown] {
            if (WidgetPopoutController* controller = WidgetPopoutController::shared())
                controller->show(shown);
        });
        menu->addSeparator();
    }
    WidgetRegistry::addMenuItems(kind, shown, *menu);
    // With fewer than two styles there is nothing to choose, so the submenu is left out.
    if (const QList<WidgetStyle> all = styles(kind); all.size() >= 2) {
        QMenu* choices = menu->addMenu(Text::localized("Style"));
        // One of several: radio marks.
        auto* marks = new QActionGroup(choices);
        const WidgetSettingWriter writer(&m_model, m_item.id);
        for (const WidgetStyle& style : all) {
            // Choosing the style already shown still writes it, which drops the legacy size.
            QAction* action = choices->addAction(
                plainMenuText(style.title), [writer, styleID = style.id] { writer.writeStyle(styleID); });
            action->setCheckable(true);
            action->setChecked(shown.style == style);
            marks->addAction(action);
        }
    }
    // By default QMenu hides separators at its ends and merges neighbouring ones, so this needs no
    // check whether anything was added above.
    menu->addSeparator();
    WidgetItemActions {m_item, m_model}.addTo(*menu);
    return menu;
}

void WidgetHost::pressByKeyboard()
{
    if (isCollapsed() || !m_view->hasClickAction())
        return;
    WidgetPopoutController* popouts = WidgetPopoutController::shared();
    // Read before the click, because the click may close the popout. Only a change from closed to
    // open hands over the keyboard.
    const bool wasOpen = popouts && popouts->isShowing(m_item.id);
    m_view->runClickAction();
    // A popout opened without the pointer is worked with keys: it takes the keyboard.
    if (popouts && !wasOpen && popouts->isShowing(m_item.id))
        popouts->giveKeyboard();
}

void WidgetHost::contextMenuEvent(QContextMenuEvent* event)
{
    if (isCollapsed()) {
        event->ignore();
        return;
    }
    popUp(makeMenu(this), event->globalPos());
    event->accept();
}

bool WidgetHost::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // Children the view creates later get the filter too; otherwise a press on them could not
        // start a drag.
        filterAddedChild(event, this);
        return false;
    case QEvent::MouseButtonPress:
        m_dragged = false;
        m_threshold.press(*static_cast<QMouseEvent*>(event));
        // The press still reaches the view, as it may turn out to be a plain click.
        return false;
    case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        if (m_dragged) {
            if (move->buttons() & Qt::LeftButton)
                return true;
            m_dragged = false; // the drag took the release
        }
        if (!m_threshold.passed(*move))
            return false;
        // From here the gesture is the entry's drag; the view hears no more of it.
        m_dragged = true;
        if (m_onDragStart)
            m_onDragStart();
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_threshold.reset();
        // Swallows the release if a drag was under way, so the view does not take it for a click,
        // and clears the flag for the next press.
        return std::exchange(m_dragged, false);
    default:
        return false;
    }
    Q_UNUSED(watched);
}

} // namespace pelvane
