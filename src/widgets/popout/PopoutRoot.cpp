/*
 * Decides which view an open popout shows and swaps one for another with a cross-fade. Signals
 * from the model and the navigation lead to refresh(), which hands the current view a new context
 * or makes another view and gives it to replace(). There the widgets are exchanged and the spring
 * is started, whose values drive fadeTo() until the page is in. Size reports, and the close when
 * there is nothing to show, go through NextTurn, so their callbacks run outside the layout pass or
 * signal that caused them.
 */
#include "widgets/popout/PopoutRoot.h"

#include "model/DockModel.h"
#include "widgets/host/PopoutView.h"
#include "widgets/host/WidgetRegistry.h"
#include "widgets/kit/PopoutDismiss.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/popout/PopoutContainer.h"
#include "widgets/popout/PopoutNavigation.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

namespace pelvane {

namespace {

// A picture of the page that left, fading out over the new one; it takes no clicks.
class LeavingPage final : public QWidget {
public:
    explicit LeavingPage(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        hide();
    }

    void show(QPixmap picture)
    {
        m_picture = std::move(picture);
        m_opacity = 1;
        // The picture is measured in device-independent pixels: on a screen of scale 2, a grab of
        // 600 by 400 pixels covers 300 by 200.
        setGeometry(QRect(QPoint(0, 0), m_picture.deviceIndependentSize().toSize()));
        raise();
        QWidget::show();
    }
    void setOpacity(qreal opacity)
    {
        m_opacity = opacity;
        update();
    }
    void clear()
    {
        hide();
        // Frees the pixmap, which would otherwise stay in memory until the next fade.
        m_picture = QPixmap();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setOpacity(m_opacity);
        painter.drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
    qreal m_opacity = 1;
};

} // namespace

PopoutRoot::PopoutRoot(QUuid itemID, DockModel& model, PopoutNavigation& navigation,
    std::function<void()> close, QWidget* parent)
    : QWidget(parent)
    , m_itemID(itemID)
    , m_model(model)
    , m_navigation(&navigation)
    , m_close(std::move(close))
    , m_layout(new QVBoxLayout(this))
    , m_fade(new SpringValue(PopoutNavigation::pageSpring, 1, this))
    , m_leaving(new LeavingPage(this))
    , m_closeSoon([this] {
        if (m_close)
            m_close();
    })
    , m_sizeChanged([this] {
        if (m_onSizeChange)
            m_onSizeChange();
    })
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Keeps this widget at the size its layout asks for, so the root grows and shrinks with the
    // page shown.
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_fade, &SpringValue::valueChanged, this, [this] { fadeTo(m_fade->value()); });
    ViewEnvironment::set(this, popoutNavigation, QPointer<PopoutNavigation>(&navigation));
    // Closes at once when called, unlike m_closeSoon, which waits a turn.
    ViewEnvironment::set(this, dismissPopout, PopoutDismiss {[this] {
        if (m_close)
            m_close();
    }});
    connect(&model, &DockModel::layoutChanged, this, &PopoutRoot::refresh);
    connect(&model, &DockModel::derivedChanged, this, &PopoutRoot::refresh);
    connect(&navigation, &PopoutNavigation::pagesChanged, this, &PopoutRoot::refresh);
    // Last, because it makes the first view and needs the members and environment set above. If
    // the item is already missing, the close is only requested, so the constructor finishes before
    // m_close runs.
    refresh();
}

bool PopoutRoot::event(QEvent* event)
{
    // Never placed inside the layout pass that announced the change.
    if (event->type() == QEvent::LayoutRequest)
        m_sizeChanged.request();
    return QWidget::event(event);
}

void PopoutRoot::refresh()
{
    const QList<DockItem>& items = m_model.layout().items();
    const auto found = std::find_if(
        items.begin(), items.end(), [this](const DockItem& item) { return item.id == m_itemID; });
    // A vanished item, an item that is no longer a widget and a destroyed navigation all end the
    // popout. The kind is checked here because widgetKind is read further down.
    if (found == items.end() || !found->kind.is(DockItem::Kind::Case::widget) || !m_navigation) {
        replace(nullptr, nullptr);
        m_closeSoon.request();
        return;
    }
    const WidgetContext context = WidgetContext::make(*found, m_model);
    const QList<PopoutNavigation::Page>& pages = m_navigation->pages();
    if (!pages.isEmpty()) {
        const PopoutNavigation::Page& top = pages.last();
        // Only the view on screen is kept. After pushing A and then B, a pop finds A's id
        // different from m_pageID and makes A's view anew; a mere model change finds the same id
        // and only passes the context.
        if (m_pageID != top.id || !m_view) {
            PopoutView* view = top.content(context, nullptr);
            m_pageID = top.id;
            replace(new PopoutContainer(PopoutContainer::standardWidth, view), view);
        } else {
            m_view->setContext(context);
        }
        return;
    }
    // A set m_pageID means that a page was on top until now, so the root's view has to be made
    // again; without a view this is the first call.
    if (m_pageID || !m_view) {
        m_pageID.reset();
        PopoutView* view = WidgetRegistry::popout(found->kind.widgetKind, context);
        // A kind may give no popout view; then nothing is shown and the popout closes.
        if (!view) {
            replace(nullptr, nullptr);
            m_closeSoon.request();
            return;
        }
        replace(view, view);
    } else {
        m_view->setContext(context);
    }
}

void PopoutRoot::replace(QWidget* shown, PopoutView* view)
{
    // Only a page that takes another's place fades; the first one and the popout's end do not.
    const bool fades = m_shown && shown && isVisible();
    // Must come before the old page is hidden and taken out of the layout, as the picture is taken
    // from it in place.
    if (fades)
        static_cast<LeavingPage*>(m_leaving)->show(m_shown->grab());
    if (m_shown) {
        // The old page may be the one whose button asked for the new one.
        m_layout->removeWidget(m_shown);
        m_shown->hide();
        m_shown->deleteLater();
    }
    m_shown = shown;
    m_view = view;
    if (m_shown) {
        m_layout->addWidget(m_shown);
        m_shown->show();
    }
    // Set even without a fade: fadeTo() does nothing while this is false, and the call below has
    // to reach its clean-up of an earlier fade's picture.
    m_fading = true;
    if (fades) {
        // Jumps to 0 first and then runs to 1, so a change during a running fade starts a full new
        // one.
        m_fade->setTarget(0, false);
        m_fade->setTarget(1, true);
    } else {
        m_fade->setTarget(1, false);
    }
    // Applied directly, so the starting look does not depend on the spring announcing its value.
    fadeTo(m_fade->value());
}

void PopoutRoot::fadeTo(double progress)
{
    if (!m_fading)
        return;
    auto* leaving = static_cast<LeavingPage*>(m_leaving);
    // Once in, the page stays drawn straight: the spring's last small swing around 1 shows nothing.
    if (progress >= 1) {
        m_fading = false;
        leaving->clear();
        // Qt deletes the effect when it is replaced by null, and the page paints directly again.
        if (m_shown && m_shown->graphicsEffect())
            m_shown->setGraphicsEffect(nullptr);
        return;
    }
    // The two opacities add up to 1: at progress 0.25 the picture is drawn at 0.75 and the new
    // page at 0.25.
    leaving->setOpacity(std::clamp(1 - progress, 0.0, 1.0));
    if (!m_shown)
        return;
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(m_shown->graphicsEffect());
    // Made on the first step of a fade and reused by the later ones; it belongs to the page and
    // goes with it.
    if (!effect) {
        effect = new QGraphicsOpacityEffect(m_shown);
        m_shown->setGraphicsEffect(effect);
    }
    effect->setOpacity(std::clamp(progress, 0.0, 1.0));
}

} // namespace pelvane
