#include "dock/bar/DockView.h"
#include "widgets/kit/MenuText.h"

#include "core/bar/DockMetrics.h"
#include "core/bar/MagnifiedLayout.h"
#include "dock/bar/BarStack.h"
#include "dock/bar/DockLabel.h"
#include "dock/bar/DockMenu.h"
#include "dock/bar/DockResizeHandle.h"
#include "dock/bar/EntryView.h"
#include "dock/bar/IconTile.h"
#include "dock/bar/LabelPlacement.h"
#include "dock/bar/ProfileChip.h"
#include "dock/bar/ScaleFade.h"
#include "dock/bar/ScrollArrows.h"
#include "dock/bar/ScrollStrip.h"
#include "model/DockModel.h"
#include "widgets/kit/Accessibility.h"
#include "widgets/kit/DockBackdrop.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace pelvane {

namespace {

// The spring with which a widget collapses or expands: the model re-derives the bar for it.
constexpr Spring collapseSpring {DockModel::collapseSpringResponse, DockModel::collapseSpringDamping};

BarMotion::SlotValues plus(const BarMotion::SlotValues& a, const BarMotion::SlotValues& b)
{
    return {a.start + b.start, a.scale + b.scale};
}

BarMotion::BarValues plus(const BarMotion::BarValues& a, const BarMotion::BarValues& b)
{
    return {a.length + b.length, a.thickness + b.thickness, a.shift + b.shift};
}

// A rectangle given by its extents along and across the bar.
QRectF alongAcross(DockEdge edge, qreal alongStart, qreal acrossStart, qreal along, qreal across)
{
    return isHorizontal(edge) ? QRectF(alongStart, acrossStart, along, across)
                              : QRectF(acrossStart, alongStart, across, along);
}

// The whole pixels a fractional rectangle covers most of.
QRect pixelRect(const QRectF& rect)
{
    const QPoint topLeft(qRound(rect.left()), qRound(rect.top()));
    const QPoint bottomRight(qRound(rect.right()), qRound(rect.bottom()));
    return QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
}

// A rectangle of `size` centred in `frame`, in whole pixels.
QRect centered(QSize size, const QRectF& frame)
{
    return QRect(QPoint(qRound(frame.center().x() - size.width() / 2.0),
                     qRound(frame.center().y() - size.height() / 2.0)),
        size);
}

DockResizeTarget resizeTarget(DockModel& model)
{
    DockModel* m = &model;
    return {&model, [m] { return m->derived().iconSize; }, [m](qreal size) { m->setVisibleIconSize(size); }};
}

// Shows a piece coming or going at `progress`, or as it is without one. A piece that draws through
// an effect of its own is left alone.
void showTransition(QWidget& widget, std::optional<double> progress, qreal fromScale, QPointF center)
{
    auto* fade = qobject_cast<ScaleFade*>(widget.graphicsEffect());
    if (!progress) {
        if (fade)
            widget.setGraphicsEffect(nullptr);
        return;
    }
    if (!fade) {
        if (widget.graphicsEffect())
            return;
        fade = new ScaleFade(fromScale, &widget);
        widget.setGraphicsEffect(fade);
    }
    fade->setCenter(center);
    fade->setProgress(*progress);
}

// The items among the entries, in bar order: every item of the active profile, with every setting.
QList<const DockItem*> itemsOf(const QList<DockEntry>& entries)
{
    QList<const DockItem*> items;
    items.reserve(entries.size());
    for (const DockEntry& entry : entries) {
        if (const auto* item = std::get_if<DockItem>(&entry.value))
            items.append(item);
    }
    return items;
}

bool sameItems(const QList<const DockItem*>& a, const QList<const DockItem*>& b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
        [](const DockItem* x, const DockItem* y) { return *x == *y; });
}

// Whether the two item lists have an item id in common; an empty list shares with any other, so
// that the first item added to an empty Dock and the last one removed come and go as single items.
bool sharesAnItem(const QList<const DockItem*>& a, const QList<const DockItem*>& b)
{
    if (a.isEmpty() || b.isEmpty())
        return true;
    QSet<QUuid> ids;
    ids.reserve(a.size());
    for (const DockItem* item : a)
        ids.insert(item->id);
    return std::any_of(b.cbegin(), b.cend(), [&](const DockItem* item) { return ids.contains(item->id); });
}

} // namespace

// The surface the bar draws on. Over the bar's background it opens the bar's menu and takes drops;
// elsewhere (the room beyond the bar) it lets everything pass to what lies below.
class DockView::Canvas final : public QWidget {
public:
    explicit Canvas(DockView& view)
        : m_view(view)
    {
        setFocusPolicy(Qt::NoFocus);
        setAcceptDrops(true);
    }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        std::unique_ptr<QMenu> menu = m_view.backgroundMenu(event->pos());
        if (!menu) {
            event->ignore();
            return;
        }
        popUp(std::move(menu), event->globalPos());
        event->accept();
    }

    // A drag is taken in wherever it enters, so that it is followed into the bar; only over the
    // bar can it be dropped.
    void dragEnterEvent(QDragEnterEvent* event) override { m_view.m_drops.dragEnterEvent(event); }

    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (m_view.barRect().contains(event->position()))
            m_view.m_drops.dragMoveEvent(event);
        else
            event->ignore();
    }

    void dropEvent(QDropEvent* event) override
    {
        if (m_view.barRect().contains(event->position()))
            m_view.m_drops.dropEvent(event);
        else
            event->ignore();
    }

private:
    DockView& m_view;
};

// The bar's outline, drawn over its entries: a rounded rectangle stroked just inside the bar's
// frame.
class DockView::Outline final : public QWidget {
public:
    explicit Outline(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    // The bar's frame in the outline's coordinates.
    void setFrame(const QRectF& frame)
    {
        if (frame == m_frame)
            return;
        m_frame = frame;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // A repaint inside the bar (a widget's changing figure) does not reach the outline.
        if (DockBackdrop::liesInside(event->region(), m_frame, DockBackdrop::barCornerRadius))
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor line(Qt::white);
        line.setAlphaF(DockBackdrop::borderOpacity);
        painter.setPen(QPen(line, DockBackdrop::borderWidth, Qt::SolidLine, Qt::FlatCap));
        painter.setBrush(Qt::NoBrush);
        const qreal inset = DockBackdrop::borderWidth / 2;
        const QRectF ring = m_frame.adjusted(inset, inset, -inset, -inset);
        const qreal r = std::max(0.0,
            std::min({DockBackdrop::barCornerRadius, m_frame.width() / 2, m_frame.height() / 2}) - inset);
        // The straight sides are whole rows and columns of pixels half covered by the half-point line;
        // only the corners are stroked. Stroking the whole outline would rasterize the bar's full
        // length and height on every frame, which costs more than everything else the bar paints.
        QColor half = line;
        half.setAlphaF(line.alphaF() / 2);
        const int left = qFloor(ring.left());
        const int right = qFloor(ring.right());
        const int top = qFloor(ring.top());
        const int bottom = qFloor(ring.bottom());
        const int alongX = qRound(ring.left() + r);
        const int alongY = qRound(ring.top() + r);
        const int width = qRound(ring.right() - r) - alongX;
        const int height = qRound(ring.bottom() - r) - alongY;
        if (width > 0) {
            painter.fillRect(QRect(alongX, top, width, 1), half);
            painter.fillRect(QRect(alongX, bottom, width, 1), half);
        }
        if (height > 0) {
            painter.fillRect(QRect(left, alongY, 1, height), half);
            painter.fillRect(QRect(right, alongY, 1, height), half);
        }
        if (r <= 0)
            return;
        const QSizeF corner(2 * r, 2 * r);
        painter.drawArc(QRectF(ring.topLeft(), corner), 90 * 16, 90 * 16);
        painter.drawArc(QRectF(QPointF(ring.right() - 2 * r, ring.top()), corner), 0, 90 * 16);
        painter.drawArc(QRectF(QPointF(ring.left(), ring.bottom() - 2 * r), corner), 180 * 16, 90 * 16);
        painter.drawArc(
            QRectF(QPointF(ring.right() - 2 * r, ring.bottom() - 2 * r), corner), 270 * 16, 90 * 16);
    }

private:
    QRectF m_frame;
};

DockView::DockView(DockModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_drops(model)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);

    m_canvas = new Canvas(*this);
    m_canvas->setParent(this);
    m_strip = new ScrollStrip(m_canvas);
    m_strip->setOnScroll([this](qreal distance) { setScrollPosition(m_scrollPosition + distance); });
    m_arrows = new ScrollArrows(
        m_edge, [this](qreal direction) { scroll(direction); }, m_canvas);
    m_arrows->hide();
    m_outline = new Outline(m_canvas);
    // A screen reader meets the entries in the bar's order (their widgets are made as they first
    // show and then kept while they move), and the arrows and the resize handle after them.
    Accessibility::setChildOrder(m_strip, [this] {
        QList<QWidget*> views;
        for (EntryView* view : entryViews())
            views << view;
        return views;
    });
    Accessibility::setChildOrder(m_canvas, [this] {
        QList<QWidget*> parts {m_strip, m_arrows};
        if (m_handle)
            parts << m_handle;
        return parts;
    });

    m_motion = new BarMotion(this);
    connect(m_motion, &BarMotion::advanced, this, [this] {
        if (!m_redrawing)
            applyLayout();
    });
    connect(m_motion, &BarMotion::departed, this, [this](const QString& id) {
        if (const QPointer<EntryView> view = m_departing.take(id))
            letGo(view);
    });

    m_scrollAnimation = new SpringAnimation(ScrollStrip::scrollSpring, this);
    connect(m_scrollAnimation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { setScrollPosition(value.toReal()); });

    m_chipAnimation = new SpringAnimation(chipSpring, this);
    connect(m_chipAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (m_chipFade)
            m_chipFade->setProgress(value.toReal());
    });
    connect(m_chipAnimation, &QAbstractAnimation::finished, this, [this] {
        if (!m_chip)
            return;
        if (m_chipLeaving) {
            m_chip->hide();
            m_chip->deleteLater();
            m_chip = nullptr;
            m_chipLeaving = false;
            m_chipYielding = false;
            m_chipFade = nullptr;
        } else if (!m_chipYielding) {
            m_chip->setGraphicsEffect(nullptr);
            m_chipFade = nullptr;
        }
    });

    for (const auto signal :
        {&DockModel::layoutChanged, &DockModel::derivedChanged, &DockModel::pointerChanged,
            &DockModel::maxLengthChanged, &DockModel::scrollOffsetChanged, &DockModel::runningAppsChanged,
            &DockModel::profileToastChanged, &DockModel::collapsedWidgetsChanged})
        connect(&m_model, signal, this, &DockView::scheduleRedraw);
    // The model says only while it re-derives whether the change is a collapse.
    connect(&m_model, &DockModel::derivedChanged, this,
        [this] { m_collapsing = m_collapsing || m_model.isAnimatingCollapse(); });

    adoptParent();
    redraw();
}

DockView::~DockView()
{
    if (m_host)
        m_host->removeEventFilter(this);
    // The canvas lives beside the view in the parent. Its order no longer asks this view, which is
    // gone by the time a canvas of its own goes.
    if (m_canvas) {
        Accessibility::setChildOrder(m_strip, {});
        Accessibility::setChildOrder(m_canvas, {});
    }
    if (m_canvas && m_canvas->parentWidget() != this)
        delete m_canvas.data();
}

// ---- Following the parent ----------------------------------------------------------------------

void DockView::adoptParent()
{
    if (!m_canvas)
        return;
    if (m_host)
        m_host->removeEventFilter(this);
    m_host = parentWidget();
    QWidget* surface = m_host ? m_host.data() : this;
    if (m_canvas->parentWidget() != surface)
        m_canvas->setParent(surface);
    if (m_host)
        m_host->installEventFilter(this);
    m_canvas->setGeometry(surface->rect());
    if (!isHidden())
        m_canvas->show();
    m_canvas->raise();
    applyLayout();
}

bool DockView::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        adoptParent();
    return QWidget::event(event);
}

bool DockView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Resize && m_canvas) {
        m_canvas->setGeometry(m_host->rect());
        applyLayout();
    }
    return QWidget::eventFilter(watched, event);
}

void DockView::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    applyLayout();
}

void DockView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_canvas && m_canvas->parentWidget() == this)
        m_canvas->setGeometry(rect());
    applyLayout();
}

void DockView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_canvas && m_canvas->parentWidget() != this) {
        m_canvas->show();
        m_canvas->raise();
    }
}

void DockView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_canvas && m_canvas->parentWidget() != this)
        m_canvas->hide();
}

QRectF DockView::anchorRect() const
{
    return m_canvas && m_canvas->parentWidget() == this ? QRectF(rect()) : QRectF(geometry());
}

QSize DockView::sizeHint() const
{
    return m_sizeHint;
}

void DockView::setCompositing(bool compositing)
{
    m_compositing = compositing;
    if (m_backdrop)
        m_backdrop->setCompositing(compositing);
}

// ---- Redrawing -----------------------------------------------------------------------------------

void DockView::scheduleRedraw()
{
    m_redraw.request();
}

std::optional<Spring> DockView::changeSpring(const QList<DockEntry>& before, bool samePlaces)
{
    const QList<DockEntry>& entries = m_entries;
    // The entries hold the active profile's items in order with every setting: the items changed
    // when an item entry did.
    bool itemsChanged = false;
    bool sharesItems = true;
    if (samePlaces) {
        for (qsizetype i = 0; i < entries.size() && !itemsChanged; ++i) {
            itemsChanged = &entries[i] != &before[i] && entries[i].is(DockEntry::Case::item)
                && !(entries[i] == before[i]);
        }
    } else {
        const QList<const DockItem*> was = itemsOf(before);
        const QList<const DockItem*> is = itemsOf(entries);
        itemsChanged = !sameItems(was, is);
        sharesItems = sharesAnItem(was, is);
    }
    // A process that joins or leaves an application changes no tile.
    QStringList running;
    running.reserve(m_model.runningApps().size());
    for (const RunningApp& app : m_model.runningApps())
        running.append(app.identity());
    const bool inside = m_model.pointer().has_value();

    // When several keys change at once, the first in this order wins: items, running applications,
    // the pointer, a collapse.
    // A Dock switch, or a layout of which no drawn item remains, is a new bar rather than a run of
    // insertions and removals: its entries come and go without transitions of their own.
    m_wholeChange = m_drawn && (m_model.layout().activeProfileID() != m_profileID || !sharesItems);
    m_profileID = m_model.layout().activeProfileID();

    std::optional<Spring> spring;
    if (m_drawn) {
        if (m_collapsing)
            spring = collapseSpring;
        if (inside != m_pointerInside)
            spring = inside ? pointerEnterSpring : pointerLeaveSpring;
        if (running != m_runningApps)
            spring = runningAppsSpring;
        if (itemsChanged)
            spring = itemsSpring;
    }
    m_runningApps = std::move(running);
    m_pointerInside = inside;
    m_collapsing = false;
    return spring;
}

void DockView::redraw()
{
    m_redraw.cancel();
    const QScopedValueRollback<bool> redrawing(m_redrawing, true);

    const DockLayout& layout = m_model.layout();
    const DockDerived& derived = m_model.derived();
    const DockEdge edge = layout.settings.edge;

    // The entries as drawn before, and whether the same entries stand in the same places (as when an
    // entry changed in place, or nothing did): then every slot stays where it is.
    const QList<DockEntry> before = std::exchange(m_entries, derived.entries);
    const QList<DockEntry>& entries = m_entries;
    const qsizetype count = entries.size();
    const bool samePlaces = count == before.size()
        && std::equal(entries.cbegin(), entries.cend(), before.cbegin(),
            [](const DockEntry& a, const DockEntry& b) { return &a == &b || a.hasSameID(b); });

    const bool edgeChanged = m_drawn && edge != m_edge;
    std::optional<Spring> spring = changeSpring(before, samePlaces);
    if (edgeChanged) {
        // Everything turns; nothing of the old orientation is carried over.
        spring.reset();
        m_motion->clear();
    }
    m_edge = edge;
    m_unit = derived.iconSize;
    m_maxLength = m_model.maxLength();
    updateDecorations();

    // The entries at rest and as magnified now.
    const bool cached = derived.edge == edge && derived.restLengths.size() == count;
    QList<double> rest(count);
    for (qsizetype i = 0; i < count; ++i)
        rest[i] = cached ? derived.restLengths[i] : entries[i].restLength(edge, m_unit, derived.collapsed);
    m_restLength = DockMetrics::length(rest);
    m_viewport = ScrollStrip::viewportLength(m_maxLength);

    const MagnifiedLayout magnified = m_model.magnifiedLayout();
    m_scrolling = magnified.overflows;
    m_hovered = magnified.hovered ? std::optional<qsizetype>(*magnified.hovered) : std::nullopt;

    QList<double> scaled(count);
    QList<bool> collapsed(count);
    for (qsizetype i = 0; i < count; ++i) {
        const double scale = i < magnified.scales.size() ? magnified.scales[i] : 1.0;
        scaled[i] = rest[i] * scale;
        const auto* item = std::get_if<DockItem>(&entries[i].value);
        collapsed[i] = item && derived.collapsed.contains(item->id);
    }
    const BarStack stack = BarStack::compute(scaled, collapsed);

    // Each slot moves to where its entry now belongs; a slot that was drawn before springs from
    // where it was.
    QHash<QString, SlotValues> displacements;
    const auto place = [&](Slot& slot, qsizetype i) {
        const SlotValues target {stack.starts[i], i < magnified.scales.size() ? magnified.scales[i] : 1.0};
        const SlotValues displacement {slot.target.start - target.start, slot.target.scale - target.scale};
        if (spring && displacement != SlotValues {})
            displacements.insert(slot.id, displacement);
        slot.target = target;
        slot.restLength = rest[i];
    };
    if (samePlaces) {
        for (qsizetype i = 0; i < count; ++i) {
            Slot& slot = m_slots[i];
            place(slot, i);
            if (slot.view && &entries[i] != &before[i])
                slot.view->setEntry(entries[i]);
        }
    } else {
        // The slots, matched by id.
        QList<Slot> placed(count);
        QHash<QString, qsizetype> index;
        index.reserve(count);
        QList<bool> kept(m_slots.size(), false);
        for (qsizetype i = 0; i < count; ++i) {
            Slot& slot = placed[i];
            const QString id = entries[i].id();
            if (const qsizetype found = m_slotIndex.value(id, -1); found >= 0 && !kept[found]) {
                kept[found] = true;
                slot = std::move(m_slots[found]);
                place(slot, i);
                if (slot.view)
                    slot.view->setEntry(entries[i]);
            } else {
                slot.id = id;
                slot.target = {stack.starts[i], i < magnified.scales.size() ? magnified.scales[i] : 1.0};
                slot.restLength = rest[i];
                if (const QPointer<EntryView> back = m_departing.take(id)) {
                    // Back before it had gone: it comes again from where its leaving had brought it.
                    slot.view = back;
                    slot.view->setEntry(entries[i]);
                    if (spring && !m_wholeChange)
                        m_motion->addTransition(id, *spring, true);
                    else
                        m_motion->cancelTransition(id);
                } else if (spring && !m_wholeChange) {
                    m_motion->addTransition(id, *spring, true);
                }
            }
            index.insert(slot.id, i);
        }
        // What is left has gone from the bar.
        for (qsizetype i = 0; i < m_slots.size(); ++i) {
            const Slot& gone = m_slots[i];
            if (kept[i] || !gone.view)
                continue;
            if (spring && !m_wholeChange) {
                gone.view->setShowsLabel(false);
                // Beneath the entries that close in over its place (see makeView).
                gone.view->lower();
                m_departing.insert(gone.id, gone.view);
                m_motion->addTransition(gone.id, *spring, false);
            } else {
                letGo(gone.view);
            }
        }
        m_slots = std::move(placed);
        m_slotIndex = std::move(index);
    }

    const BarValues barTarget {stack.length, ScrollStrip::thickness(m_unit, derived.widgetThickness),
        m_scrolling ? magnified.shift : 0};
    if (spring && m_drawn) {
        m_motion->add(*spring, std::move(displacements),
            {m_barTarget.length - barTarget.length, m_barTarget.thickness - barTarget.thickness,
                m_barTarget.shift - barTarget.shift});
    }
    m_barTarget = barTarget;

    clampScrollPosition();
    updateChip();
    m_drawn = true;
    applyLayout();
}

void DockView::updateDecorations()
{
    const DockLayout& layout = m_model.layout();
    const DockMaterial material = layout.settings.material;
    // A change of material makes a new backdrop.
    if (!m_backdrop || m_backdrop->material() != material) {
        delete m_backdrop;
        m_backdrop = new DockBackdrop(material, DockBackdrop::barCornerRadius, m_canvas);
        m_backdrop->setCompositing(m_compositing);
        // Windows lie under an auto-hidden bar, and nothing blurs them: their texts would compete with
        // the names and figures of the bar's tiles.
        m_backdrop->setDense(true);
        m_backdrop->lower();
        m_backdrop->show();
    }
    if (!m_handle || m_handle->edge() != m_edge) {
        if (m_handle) {
            m_handle->hide();
            m_handle->deleteLater();
        }
        m_handle = new DockResizeHandle(m_edge, m_unit, resizeTarget(m_model), m_canvas);
        m_handle->stackUnder(m_outline);
        m_handle->show();
    }
    m_handle->setUnit(m_unit);
    m_handle->setProfileColor(layout.activeProfile().color);
    m_arrows->setEdge(m_edge);
}

void DockView::letGo(EntryView* view)
{
    // The view may be the one whose drag removed its item; it goes once that drag has returned.
    view->hide();
    view->deleteLater();
}

// ---- Scrolling -------------------------------------------------------------------------------------

void DockView::setScrollPosition(qreal position)
{
    // The strip scrolls over the bar's entries at rest, from its start to where its end shows.
    position = std::clamp(position, 0.0, std::max(0.0, m_restLength - m_viewport));
    if (position == m_scrollPosition)
        return;
    m_scrollPosition = position;
    if (m_scrolling)
        m_model.setScrollOffset(position);
}

void DockView::clampScrollPosition()
{
    if (!m_scrolling)
        return;
    m_scrollPosition = std::clamp(m_scrollPosition, 0.0, std::max(0.0, m_restLength - m_viewport));
    m_model.setScrollOffset(m_scrollPosition);
}

void DockView::scroll(qreal direction)
{
    if (!m_scrolling)
        return;
    const qreal target = ScrollStrip::stepTarget(m_model.scrollOffset(), direction, m_restLength, m_viewport);
    if (target == m_scrollPosition && m_scrollAnimation->state() != QAbstractAnimation::Running)
        return;
    m_scrollAnimation->stop();
    m_scrollAnimation->setStartValue(m_scrollPosition);
    m_scrollAnimation->setEndValue(target);
    m_scrollAnimation->start();
}

// ---- The chip --------------------------------------------------------------------------------------

void DockView::updateChip()
{
    const std::optional<QString>& toast = m_model.profileToast();
    if (toast) {
        const ProfileChip::Fields fields = ProfileChip::Fields::from(*toast, m_model.layout());
        if (!m_chip) {
            m_chip = new ProfileChip(fields, m_canvas);
            m_chipFade = new ScaleFade(chipTransitionScale, m_chip);
            m_chipFade->setProgress(0);
            m_chip->setGraphicsEffect(m_chipFade);
            m_chipLeaving = false;
            m_chipYielding = false;
            animateChip(1);
            m_chip->show();
            m_chip->raise();
        } else {
            m_chip->setFields(fields);
            if (m_chipLeaving) {
                m_chipLeaving = false;
                animateChip(m_chipYielding ? 0 : 1);
            }
        }
    } else if (m_chip && !m_chipLeaving) {
        m_chipLeaving = true;
        animateChip(0);
    }
}

// The chip grows in from a little smaller while it fades in, and goes the same way.
void DockView::animateChip(qreal target)
{
    if (!m_chipFade) {
        m_chipFade = new ScaleFade(chipTransitionScale, m_chip);
        m_chipFade->setCenter(QRectF(m_chip->rect()).center());
        m_chip->setGraphicsEffect(m_chipFade);
    }
    m_chipAnimation->stop();
    m_chipAnimation->setStartValue(m_chipFade->progress());
    m_chipAnimation->setEndValue(target);
    m_chipAnimation->start();
}

void DockView::placeChip()
{
    if (!m_chip)
        return;
    const QSize size = m_chip->sizeHint();
    const QRectF frame
        = LabelPlacement {m_edge, chipLift}.frame(QSizeF(size), LabelPlacement::anchor(m_barRect, m_edge));
    m_chip->setGeometry(QRect(QPoint(qRound(frame.left()), qRound(frame.top())), size));
    if (m_chipFade)
        m_chipFade->setCenter(QRectF(m_chip->rect()).center());

    // A name label keeps its place beside its icon; the chip steps aside while one lies over it
    // and comes back when the label goes, as long as the Dock's name is still announced.
    if (m_chipLeaving)
        return;
    const bool yielding = labelCoversChip();
    if (yielding != m_chipYielding) {
        m_chipYielding = yielding;
        animateChip(yielding ? 0 : 1);
    }
}

bool DockView::labelCoversChip() const
{
    // A label is a window of its own: the two are compared on the screen.
    const QRect chip(m_chip->mapToGlobal(QPoint()), m_chip->size());
    for (const Slot& slot : m_slots) {
        if (!slot.view || !slot.view->showsLabel())
            continue;
        const IconTile* tile = slot.view->tile();
        const DockLabel* label = tile ? tile->label() : nullptr;
        if (label && QRect(label->mapToGlobal(QPoint()), label->size()).intersects(chip))
            return true;
    }
    return false;
}

// ---- Laying out -------------------------------------------------------------------------------------

void DockView::applyLayout()
{
    if (!m_canvas || !m_backdrop || !m_handle)
        return;
    const BarValues shown = plus(m_barTarget, m_motion->barDisplacement());
    const bool horizontal = isHorizontal(m_edge);
    const qreal along = m_scrolling ? m_maxLength : shown.length + DockMetrics::handleLength;
    const qreal thickness = shown.thickness;

    const QSize hint = horizontal ? QSize(int(std::ceil(along)), int(std::ceil(thickness)))
                                  : QSize(int(std::ceil(thickness)), int(std::ceil(along)));
    if (hint != m_sizeHint) {
        m_sizeHint = hint;
        updateGeometry();
    }

    // The bar is centred along its frame, which stays centred on the screen edge while the bar grows
    // and shrinks, and lies against the frame's side toward the screen edge.
    const QRectF anchor = anchorRect();
    switch (m_edge) {
    case DockEdge::left:
        m_barRect = QRectF(anchor.left(), anchor.center().y() - along / 2, thickness, along);
        break;
    case DockEdge::bottom:
        m_barRect = QRectF(anchor.center().x() - along / 2, anchor.bottom() - thickness, along, thickness);
        break;
    case DockEdge::right:
        m_barRect = QRectF(anchor.right() - thickness, anchor.center().y() - along / 2, thickness, along);
        break;
    }
    const qreal barStart = horizontal ? m_barRect.left() : m_barRect.top();
    const qreal acrossStart = horizontal ? m_barRect.top() : m_barRect.left();

    const QRect barPixels = pixelRect(m_barRect);
    m_backdrop->setGeometry(barPixels);
    m_outline->setGeometry(barPixels);
    m_outline->setFrame(m_barRect.translated(-QPointF(barPixels.topLeft())));

    // Where the stack of entries starts along the bar, in the strip's coordinates.
    qreal stackStart = 0;
    m_strip->setScrolling(m_scrolling);
    m_arrows->setVisible(m_scrolling);
    if (m_scrolling) {
        const qreal canvasAcross = horizontal ? m_canvas->height() : m_canvas->width();
        m_strip->setGeometry(pixelRect(alongAcross(m_edge, barStart, 0, m_viewport, canvasAcross)));
        m_strip->setFade(EdgeFade::forScroll(horizontal, m_model.scrollOffset(), m_restLength, m_viewport));
        const qreal stripStart = horizontal ? m_strip->x() : m_strip->y();
        stackStart = barStart - stripStart - m_scrollPosition - shown.shift;
        const QRectF arrowFrame
            = alongAcross(m_edge, barStart + m_viewport, acrossStart, DockMetrics::arrowLength, thickness);
        m_arrows->setGeometry(centered(m_arrows->sizeHint(), arrowFrame));
        m_handle->setGeometry(pixelRect(alongAcross(m_edge, barStart + m_viewport + DockMetrics::arrowLength,
            acrossStart, DockMetrics::handleLength, thickness)));
    } else {
        m_strip->setGeometry(m_canvas->rect());
        stackStart = barStart;
        m_handle->setGeometry(pixelRect(
            alongAcross(m_edge, barStart + shown.length, acrossStart, DockMetrics::handleLength, thickness)));
    }

    // The entries, centred across the bar.
    const qreal middle = acrossStart + thickness / 2 - (horizontal ? m_strip->y() : m_strip->x());
    // Entries outside the strip (scrolled out of it, or beyond the panel while the bar has no length
    // limit yet) are hidden and not placed, and have no view until they first come inside: nothing
    // of them shows, Qt's cost of painting a widget grows with the number of its visible siblings,
    // and a long bar would otherwise make, move and tell thousands of widgets on every change. What
    // a magnified icon reaches beyond its slot counts as inside.
    const qreal stripLength = horizontal ? m_strip->width() : m_strip->height();
    const qreal reach = m_unit * std::max(1.0, m_model.derived().maxScale);
    for (qsizetype i = 0; i < m_slots.size(); ++i) {
        Slot& slot = m_slots[i];
        const SlotValues values = plus(slot.target, m_motion->slotDisplacement(slot.id));
        const qreal start = stackStart + values.start;
        const qreal along = slot.restLength * std::max(1.0, values.scale);
        const bool inside = stripLength <= 0 || (start + along + reach > 0 && start - reach < stripLength);
        if (!inside) {
            if (slot.view && !slot.view->isHidden()) {
                slot.view->setShowsLabel(false);
                slot.view->hide();
            }
            continue;
        }
        EntryView* view = slot.view ? slot.view.data() : makeView(i);
        view->setShowsLabel(m_hovered == i);
        if (view->isHidden())
            view->show();
        view->setScale(values.scale);
        const QSizeF size = view->slotSize();
        const qreal sizeAlong = horizontal ? size.width() : size.height();
        const qreal sizeAcross = horizontal ? size.height() : size.width();
        view->setSlot(alongAcross(m_edge, start, middle - sizeAcross / 2, sizeAlong, sizeAcross));
        showTransition(*view, m_motion->transition(slot.id), entryTransitionScale, view->slotRect().center());
    }
    for (auto it = m_departing.cbegin(); it != m_departing.cend(); ++it) {
        if (*it)
            showTransition(
                **it, m_motion->transition(it.key()), entryTransitionScale, (*it)->slotRect().center());
    }

    placeChip();
}

// ---- What is shown ----------------------------------------------------------------------------------

EntryView* DockView::makeView(qsizetype index)
{
    Slot& slot = m_slots[index];
    slot.view = new EntryView(m_entries[index], m_model, m_strip);
    slot.view->setUsesTooltip(false);
    // An entry that grows in takes its whole place at once, while its neighbours still slide out of
    // it: it lies beneath them, so that they are drawn over it and the pointer, a click or a drop,
    // finds what is drawn where it points.
    if (m_motion->transition(slot.id))
        slot.view->lower();
    return slot.view;
}

QList<EntryView*> DockView::entryViews() const
{
    QList<EntryView*> views;
    for (const Slot& slot : m_slots) {
        if (slot.view)
            views.append(slot.view);
    }
    return views;
}

ProfileChip* DockView::chip() const
{
    return m_chip;
}

EntryView* DockView::entryView(const QString& entryID) const
{
    const qsizetype index = m_slotIndex.value(entryID, -1);
    return index < 0 ? nullptr : m_slots[index].view.data();
}

QRectF DockView::slotRect(const QString& entryID) const
{
    EntryView* view = entryView(entryID);
    if (!view || !m_canvas)
        return {};
    return QRectF(view->slotRect()).translated(QPointF(view->mapTo(m_canvas, QPoint(0, 0))));
}

std::unique_ptr<QMenu> DockView::backgroundMenu(QPointF position)
{
    if (!m_barRect.contains(position))
        return nullptr;
    return DockMenu {m_model}.make(m_canvas);
}

} // namespace pelvane
