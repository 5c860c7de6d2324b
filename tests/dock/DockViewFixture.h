#pragma once

#include "core/bar/DockMetrics.h"
#include "dock/bar/DockView.h"
#include "dock/bar/EntryView.h"
#include "dock/bar/ScrollStrip.h"
#include "dock/window/DockRootView.h"
#include "model/DockModelFixture.h"
#include "widgets/kit/Spring.h"

#include <QCoreApplication>
#include <QImage>
#include <QPalette>
#include <QScreen>
#include <QUrl>

#include <memory>

namespace pelvane::testing {

inline DockItem linkItem(const QString& url)
{
    return makeItem(DockItem::Kind::link(url));
}

// A bar view in a Dock panel's root view, over a model with doubles, with the time of its
// animations driven by hand.
class DockViewTest : public DockModelTest {
protected:
    static inline const QColor desktop {46, 82, 120};

    std::unique_ptr<DockModel> model;
    std::unique_ptr<DockRootView> root;
    DockView* view = nullptr;

    // Shows the bar of a model over this layout in a panel of this size.
    void show(const DockLayout& layout, QSize panel = {})
    {
        writeLayout(layout);
        model = makeModel();
        const DockEdge edge = layout.settings.edge;
        if (panel.isEmpty())
            panel = isHorizontal(edge) ? QSize(1400, 240) : QSize(240, 1400);
        root = std::make_unique<DockRootView>();
        // The desktop behind the panel, so that pictures show what the bar draws over it.
        QPalette palette = root->palette();
        palette.setColor(QPalette::Window, desktop);
        root->setPalette(palette);
        root->setAutoFillBackground(true);
        root->setEdge(edge);
        root->resize(panel);
        view = new DockView(*model);
        root->setBar(view);
        root->show();
        settle();
    }

    void show(const QList<DockItem>& items, DockSettings settings = {}, QSize panel = {})
    {
        show(DockLayout(settings, items), panel);
    }

    // Lets the posted redraws and layouts happen, without advancing any animation.
    void flush()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
    }

    // Plays every animation of the bar to its end.
    void settle()
    {
        for (int round = 0; round < 4; ++round) {
            flush();
            if (view->motion()->state() == QAbstractAnimation::Running)
                view->motion()->setCurrentTime(view->motion()->currentTime() + 10000);
            for (QVariantAnimation* animation : {static_cast<QVariantAnimation*>(view->scrollAnimation()),
                     static_cast<QVariantAnimation*>(view->chipAnimation())}) {
                if (animation->state() == QAbstractAnimation::Running)
                    animation->setCurrentTime(animation->duration());
            }
            flush();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // The panel as it is painted on screen. (QWidget::render misplaces widgets that draw through a
    // graphics effect, as the icon tiles do, when they do not lie at the rendered widget's origin.)
    QImage shot()
    {
        // The window must have been exposed once before it can be painted.
        QCoreApplication::processEvents();
        flush();
        root->repaint();
        return root->screen()->grabWindow(root->winId()).toImage();
    }

    QString idOf(const DockItem& item) const { return DockEntry {item}.id(); }

    // The position of an entry in the bar's contents; -1 when it is not there.
    int entryIndex(const QString& entryID) const
    {
        const QList<DockEntry>& entries = model->derived().entries;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (entries[i].id() == entryID)
                return int(i);
        }
        return -1;
    }

    // The bar's rest length: its entries at rest with their paddings.
    double restLength() const { return DockMetrics::length(model->derived().restLengths); }

    // Along the bar: x on a bottom Dock, y on a side Dock.
    static double along(DockEdge edge, QPointF point) { return isHorizontal(edge) ? point.x() : point.y(); }
    static double alongStart(DockEdge edge, const QRectF& rect)
    {
        return isHorizontal(edge) ? rect.left() : rect.top();
    }
    static double alongEnd(DockEdge edge, const QRectF& rect)
    {
        return isHorizontal(edge) ? rect.right() : rect.bottom();
    }

    // The pointer offset from the bar's centre that lies over the middle of an entry's slot.
    double pointerOver(const QString& entryID) const
    {
        const DockEdge edge = model->layout().settings.edge;
        return along(edge, view->slotRect(entryID).center()) - along(edge, view->barRect().center());
    }
};

} // namespace pelvane::testing
