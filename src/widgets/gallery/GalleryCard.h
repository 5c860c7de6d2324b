#pragma once

#include "core/items/DockItem.h"
#include "core/settings/DockEdge.h"
#include "core/widgets/WidgetGallery.h"
#include "platform/ScheduledTask.h"
#include "widgets/kit/DragThreshold.h"
#include "widgets/kit/WidgetContext.h"

#include <QAbstractButton>
#include <QPointF>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QDrag;

namespace pelvane {

class DockModel;
class ElidedLabel;
class RoundedClip;
class WidgetMockPreview;
class WidgetView;

// One card of the widget gallery: a kind in one style as it would look in a Dock with 44-point
// icons at the Dock's edge, its caption, and a "+" that adds the widget to the active Dock. The
// preview is a drag source that carries the widget's drag text onto the bar.
//
// The preview is the kind's live widget, drawn for an item of its own that belongs to no Dock (so it
// shares no state with the Dock's widgets); it takes no pointer input but on the stopwatch and the
// focus timer, whose clicks start and stop the preview's own. The calendar, reminders and now
// playing show a sample rendering instead of the user's events, reminders or music. The card is
// made once and re-shaped in place when the Dock changes edge.
class GalleryCard final : public QWidget {
    Q_OBJECT
public:
    // Between the preview and the caption row.
    static constexpr int rowSpacing = 6;
    // The "+" button's side.
    static constexpr int buttonSide = 20;
    static constexpr qreal captionFontSize = 11;
    static constexpr qreal captionMinimumScale = 0.7;
    static constexpr qreal buttonFontSize = 12;
    // How long the check mark shows after a press.
    static constexpr std::chrono::milliseconds checkDuration {1200};

    GalleryCard(GalleryEntry entry, DockEdge edge, DockModel& model, QWidget* parent = nullptr);
    ~GalleryCard() override;

    const GalleryEntry& entry() const { return m_entry; }
    DockEdge edge() const { return m_edge; }
    void setEdge(DockEdge edge);

    // The item the live preview draws, made once with the card.
    const DockItem& previewItem() const { return m_previewItem; }
    // The context the live preview is handed.
    WidgetContext previewContext() const;
    QSizeF previewSize() const;

    // The live widget, or none for the kinds drawn as a sample.
    WidgetView* liveView() const { return m_view; }
    WidgetMockPreview* mockView() const { return m_mock; }
    // The framed, rounded preview: the drag source.
    QWidget* previewFrame() const { return m_frame; }
    ElidedLabel* captionLabel() const { return m_caption; }
    // The caption's lines as drawn.
    QStringList shownCaption() const;
    QAbstractButton* addButton() const { return m_button; }
    // True for a while after "+" was pressed: the button shows a check mark.
    bool didAdd() const { return m_didAdd; }

    // What a drag of the preview carries.
    QString dragText() const;

    // Runs a drag instead of QDrag::exec (tests); none runs it for real.
    using DragRunner = std::function<Qt::DropAction(QDrag&, Qt::DropActions)>;
    static void setDragRunner(DragRunner runner);

    QSize sizeHint() const override;

signals:
    // A drag of the preview is about to run (its nested event loop).
    void dragStarting();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void add();
    void setDidAdd(bool didAdd);
    void placeParts();
    // Runs the drag of the preview pressed at `pressed` (global); returns when it has ended.
    void startDrag(QPointF pressed);

    GalleryEntry m_entry;
    DockEdge m_edge;
    DockModel& m_model;
    DockItem m_previewItem;
    QWidget* m_frame;
    RoundedClip* m_clip;
    WidgetView* m_view = nullptr;
    WidgetMockPreview* m_mock = nullptr;
    ElidedLabel* m_caption;
    QAbstractButton* m_button;
    bool m_didAdd = false;
    // One per press still waiting to clear the check mark; none is ever cancelled early, and they
    // end with the card.
    std::vector<ScheduledTask> m_checkTasks;
    DragThreshold m_threshold;
    bool m_dragging = false;
    // The release that ends a drag is the drag's, not a click on the preview.
    bool m_swallowRelease = false;
};

} // namespace pelvane
