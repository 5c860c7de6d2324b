#include "widgets/gallery/GalleryCard.h"

#include "core/Texts.h"
#include "core/widgets/WidgetDrag.h"
#include "core/widgets/WidgetStyle.h"
#include "model/DockModel.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "widgets/gallery/WidgetMockPreview.h"
#include "widgets/host/WidgetRegistry.h"
#include "widgets/host/WidgetView.h"
#include "widgets/kit/Accessibility.h"
#include "widgets/kit/DockDrag.h"
#include "widgets/kit/DragThreshold.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/FocusRing.h"
#include "widgets/kit/RoundedClip.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/kit/WidgetReadout.h"
#include "widgets/kit/WidgetTreeFilter.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace pelvane {

namespace {

GalleryCard::DragRunner& dragRunner()
{
    static GalleryCard::DragRunner runner;
    return runner;
}

bool isMock(WidgetKind kind)
{
    return kind == WidgetKind::calendar || kind == WidgetKind::reminders || kind == WidgetKind::nowPlaying;
}

// The previews that keep their clicks: starting and stopping the preview's own stopwatch or timer.
bool takesPointer(WidgetKind kind)
{
    return kind == WidgetKind::stopwatch || kind == WidgetKind::focusTimer;
}

// The frame of the preview. It takes the press of a preview that ignores the pointer, so that the
// moves after it come here and can become a drag.
class PreviewFrame final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        event->setAccepted(event->button() == Qt::LeftButton);
    }
};

// How a screen reader names the card: its caption, with the kind it belongs to where the caption
// names one of the kind's styles, as three kinds have "Bars" ("Bars (System Activity)").
QString spokenCaption(const GalleryEntry& entry)
{
    const QString caption = WidgetGallery::caption(entry);
    const QString family = title(entry.kind);
    //: A widget's style and its kind, as a screen reader reads a gallery card: "Bars (System Activity)".
    return caption == family ? caption : Text::localized("%@ (%@)", {caption, family});
}

// The caption: one line shrunk as far as captionMinimumScale, then two lines at that size (the row's
// height holds them), the last cut short.
class CaptionLabel final : public ElidedLabel {
public:
    using ElidedLabel::ElidedLabel;

    WidgetReadout::Fitted fitted() const
    {
        return WidgetReadout::fit(text(), font(), width(), 2, GalleryCard::captionMinimumScale);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const WidgetReadout::Fitted shown = fitted();
        QPainter painter(this);
        painter.setFont(shown.scaled(font()));
        painter.setPen(SystemColors::secondaryLabel());
        painter.drawText(QRectF(rect()), Qt::AlignLeading | Qt::AlignVCenter, shown.lines.join(u'\n'));
    }
};

// The "+" that turns into a check mark for a moment after each press.
class AddButton final : public QAbstractButton {
public:
    explicit AddButton(QWidget* parent)
        : QAbstractButton(parent)
    {
        FocusRing::watch(this);
        FocusRing::pressOnReturn(this);
        setCursor(Qt::ArrowCursor);
        setFixedSize(GalleryCard::buttonSide, GalleryCard::buttonSide);
    }

    void setChecked(bool checked)
    {
        m_checked = checked;
        update();
    }
    bool isShowingCheck() const { return m_checked; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        Symbols::draw(painter, QRectF(rect()), m_checked ? u"checkmark" : u"plus",
            m_checked ? SystemColors::brand() : SystemColors::secondaryLabel(), GalleryCard::buttonFontSize);
    }

private:
    bool m_checked = false;
};

} // namespace

GalleryCard::GalleryCard(GalleryEntry entry, DockEdge edge, DockModel& model, QWidget* parent)
    : QWidget(parent)
    , m_entry(std::move(entry))
    , m_edge(edge)
    , m_model(model)
    , m_previewItem {QUuid::createUuid(), DockItem::Kind::widget(m_entry.kind),
          WidgetGallery::previewSettings(m_entry, model.clock().now().toLocalTime().date())}
    , m_frame(new PreviewFrame(this))
    , m_clip(new RoundedClip(WidgetGallery::cornerRadius(), m_frame))
    , m_caption(new CaptionLabel(WidgetGallery::caption(m_entry), this))
    , m_button(new AddButton(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_frame->setAttribute(Qt::WA_TranslucentBackground);
    m_frame->setGraphicsEffect(m_clip);
    ViewEnvironment::set(m_frame, widgetCornerRadius, std::optional<qreal>(WidgetGallery::cornerRadius()));
    if (isMock(m_entry.kind)) {
        m_mock = new WidgetMockPreview(
            m_entry.kind, m_entry.style, rowHeight(WidgetGallery::unit), !isHorizontal(m_edge), m_frame);
        m_mock->setAttribute(Qt::WA_TransparentForMouseEvents);
    } else {
        m_view = WidgetRegistry::view(m_entry.kind, previewContext(), m_frame);
        m_view->setAttribute(Qt::WA_TransparentForMouseEvents, !takesPointer(m_entry.kind));
    }
    filterWidgetTree(m_frame, this);
    // The preview is a picture of the widget: none of its parts takes the keyboard or is read out.
    for (QWidget* part : m_frame->findChildren<QWidget*>())
        part->setFocusPolicy(Qt::NoFocus);
    m_frame->setAccessibleName(spokenCaption(m_entry));
    Accessibility::setPicture(m_frame);

    m_caption->setFont(SystemFont::ofSize(captionFontSize, QFont::Medium));
    // Linux's sans-serif fonts run wider than the system font the side edges' 96-point row was made
    // for: a title ("Date + next event") shrinks a little, then takes a second line, before it is cut.
    m_caption->setColor(&SystemColors::secondaryLabel);
    setAccessibleName(spokenCaption(m_entry));
    m_button->setToolTip(Text::localized("Add to Dock"));
    m_button->setAccessibleName(Text::localized("Add %@ to the Dock", {spokenCaption(m_entry)}));
    connect(m_button, &QAbstractButton::clicked, this, &GalleryCard::add);
    placeParts();
}

// The pending check-mark tasks go with the card: a card that is gone is never touched.
GalleryCard::~GalleryCard() = default;

WidgetContext GalleryCard::previewContext() const
{
    // Built by hand rather than from the model: the gallery pretends its own icon size.
    WidgetContext context;
    context.item = m_previewItem;
    context.model = &m_model;
    context.edge = m_edge;
    context.unit = WidgetGallery::unit;
    context.style = m_entry.style;
    context.size = previewSize();
    return context;
}

QSizeF GalleryCard::previewSize() const
{
    return WidgetGallery::previewSize(m_entry.style, m_edge);
}

void GalleryCard::setEdge(DockEdge edge)
{
    if (edge == m_edge)
        return;
    m_edge = edge;
    if (m_view)
        m_view->setContext(previewContext());
    if (m_mock)
        m_mock->setVertical(!isHorizontal(m_edge));
    placeParts();
    updateGeometry();
}

QString GalleryCard::dragText() const
{
    return WidgetDrag::format(m_entry.kind, m_entry.style);
}

void GalleryCard::setDragRunner(DragRunner runner)
{
    dragRunner() = std::move(runner);
}

QSize GalleryCard::sizeHint() const
{
    const QSizeF preview = previewSize();
    const double width = WidgetGallery::captionWidth(preview.width());
    return QSize(int(std::ceil(width)), int(std::ceil(preview.height())) + rowSpacing + buttonSide);
}

void GalleryCard::resizeEvent(QResizeEvent*)
{
    placeParts();
}

void GalleryCard::placeParts()
{
    const QSizeF preview = previewSize();
    const QRect frame(QPoint(0, 0), preview.toSize());
    m_frame->setGeometry(frame);
    if (m_view)
        m_view->setGeometry(m_frame->rect());
    if (m_mock)
        m_mock->setGeometry(m_frame->rect());
    const int rowTop = frame.bottom() + 1 + rowSpacing;
    const int rowWidth = int(std::ceil(WidgetGallery::captionWidth(preview.width())));
    m_button->move(rowWidth - buttonSide, rowTop);
    // The caption keeps at least the smallest space before the button.
    constexpr int captionGap = 4;
    m_caption->setGeometry(0, rowTop, std::max(0, rowWidth - buttonSide - captionGap), buttonSide);
}

QStringList GalleryCard::shownCaption() const
{
    return static_cast<const CaptionLabel*>(m_caption)->fitted().lines;
}

void GalleryCard::add()
{
    // Only the style: the preview's samples stay in the gallery.
    m_model.append(DockItem::Kind::widget(m_entry.kind), {{WidgetStyle::settingKey, m_entry.style.id}});
    setDidAdd(true);
    std::erase_if(m_checkTasks, [](const ScheduledTask& task) { return !task.isActive(); });
    const auto deadline
        = m_model.clock().monotonic() + std::chrono::duration_cast<std::chrono::nanoseconds>(checkDuration);
    m_checkTasks.push_back(m_model.scheduler().atMonotonic(deadline, [this] { setDidAdd(false); }));
}

void GalleryCard::setDidAdd(bool didAdd)
{
    m_didAdd = didAdd;
    static_cast<AddButton*>(m_button)->setChecked(didAdd);
}

bool GalleryCard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        filterAddedChild(event, this);
        return false;
    case QEvent::MouseButtonPress:
        m_swallowRelease = false;
        m_threshold.press(*static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::MouseMove: {
        if (m_dragging)
            return true;
        const auto pressed = m_threshold.passed(*static_cast<QMouseEvent*>(event));
        if (!pressed)
            return false;
        // From here the gesture is the card's drag; the preview hears no more of it.
        startDrag(*pressed);
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_threshold.reset();
        return std::exchange(m_swallowRelease, false);
    default:
        return false;
    }
    Q_UNUSED(watched);
}

void GalleryCard::startDrag(QPointF pressed)
{
    // The drag belongs to the model, not to this card: its event loop runs the drop on the bar and
    // whatever else comes meanwhile, the closing of the settings window included.
    QPointer<QDrag> drag = new QDrag(&m_model);
    auto* data = new QMimeData;
    data->setText(dragText());
    DockDrag::mark(*data);
    drag->setMimeData(data);
    QPixmap picture = m_frame->grab();
    drag->setPixmap(picture);
    drag->setHotSpot(m_frame->mapFromGlobal(pressed).toPoint());
    QPointer<GalleryCard> self(this);
    m_dragging = true;
    m_swallowRelease = true;
    emit dragStarting();
    if (dragRunner())
        dragRunner()(*drag, Qt::CopyAction);
    else
        drag->exec(Qt::CopyAction);
    if (drag)
        drag->deleteLater();
    if (self)
        self->m_dragging = false;
}

} // namespace pelvane
