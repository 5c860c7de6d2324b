#include "dock/window/DockPanel.h"

#include "platform/ScreenCoordinates.h"
#include "widgets/kit/HoverHelp.h"
#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/WindowConcealment.h"

#include <QBackingStore>
#include <QBitmap>
#include <QEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QTransform>
#include <QVariantAnimation>
#include <QWindow>

#include <utility>

namespace pelvane {

namespace {

QRect pixelRect(const QRectF& rect)
{
    return QRect(qRound(rect.x()), qRound(rect.y()), qRound(rect.width()), qRound(rect.height()));
}

// The window's geometry for a frame in Qt's coordinates. Qt turns a window's corner and its size into
// device pixels each rounded on its own, its screen's top-left corner kept: at a fractional scale a
// window that ends at its screen's far edge could end a device pixel beyond it, on the monitor there.
// Such a window is made a point shorter.
QRect windowGeometry(const QRectF& frame)
{
    QRect rect = pixelRect(frame);
    const QScreen* screen = QGuiApplication::screenAt(rect.center());
    if (!screen)
        return rect;
    const qreal ratio = screen->devicePixelRatio();
    const QRect logical = screen->geometry();
    const auto spills = [ratio](int origin, int length, int start, int size) {
        const int end = qRound((start - origin) * ratio) + qRound(size * ratio);
        return end > qRound(length * ratio);
    };
    if (rect.right() <= logical.right()) {
        while (rect.width() > 1 && spills(logical.x(), logical.width(), rect.x(), rect.width()))
            rect.setWidth(rect.width() - 1);
    }
    if (rect.bottom() <= logical.bottom()) {
        while (rect.height() > 1 && spills(logical.y(), logical.height(), rect.y(), rect.height()))
            rect.setHeight(rect.height() - 1);
    }
    return rect;
}

QRectF interpolate(const QRectF& from, const QRectF& to, qreal t)
{
    return {from.x() + (to.x() - from.x()) * t, from.y() + (to.y() - from.y()) * t,
        from.width() + (to.width() - from.width()) * t, from.height() + (to.height() - from.height()) * t};
}

// Pixels at least half opaque count as drawn: fainter edge pixels would show dark where nothing
// blends them with the desktop.
QRegion drawnPixels(const QImage& image)
{
    return QRegion(QBitmap::fromImage(image.createAlphaMask(Qt::ThresholdAlphaDither)));
}

QRegion grownByAPixel(const QRegion& region)
{
    return region + region.translated(1, 0) + region.translated(-1, 0) + region.translated(0, 1)
        + region.translated(0, -1);
}

} // namespace

QEasingCurve DockPanel::timingCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.2, 0.9), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
    return curve;
}

DockPanel::DockPanel(PanelWindowSystem& windowSystem)
    : QWidget(nullptr,
        Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint)
    , m_windowSystem(windowSystem)
    , m_animation(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    showHelpWhileInactive(this);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QStringLiteral("Dock"));

    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setEasingCurve(timingCurve());
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const qreal t = value.toReal();
        applyFrame(interpolate(m_animationStartFrame, m_animationEndFrame, t));
        applyAlpha(m_animationStartAlpha + (m_animationEndAlpha - m_animationStartAlpha) * t);
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        refreshCompositing();
        applyFrame(m_animationEndFrame);
        applyAlpha(m_animationEndAlpha);
    });

    connect(&m_windowSystem, &PanelWindowSystem::compositingChanged, this, &DockPanel::refreshCompositing);

    m_frame = ScreenCoordinates::ofPrimaryScreen().toScreen(QRectF(geometry()));
    // The native window exists from here on, so its kind is set before it is first shown.
    winId();
    refreshCompositing();
    applyLevel();
    updateInputRegion();
    updateDrawnRegion();
}

DockPanel::~DockPanel() = default;

void DockPanel::setContentView(QWidget* content)
{
    if (m_content == content)
        return;
    delete m_content;
    m_content = content;
    if (m_content) {
        m_content->setParent(this);
        m_content->setGeometry(rect());
        m_content->show();
    }
}

void DockPanel::setFrame(const QRectF& frame)
{
    m_animation->stop();
    applyFrame(frame);
}

void DockPanel::setAlphaValue(qreal alpha)
{
    m_animation->stop();
    refreshCompositing();
    applyAlpha(alpha);
}

void DockPanel::animate(const QRectF& frame, qreal alpha, std::chrono::milliseconds duration)
{
    m_animation->stop();
    refreshCompositing();
    m_animationStartFrame = m_frame;
    m_animationStartAlpha = m_alpha;
    m_animationEndFrame = frame;
    m_animationEndAlpha = alpha;
    m_animation->setDuration(int(duration.count()));
    m_animation->start();
}

bool DockPanel::isAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void DockPanel::setLevel(Level level)
{
    if (m_level == level)
        return;
    m_level = level;
    if (isVisible()) {
        // Window managers read a window's kind only when they take a window on, and clear its state
        // when it is hidden, at a moment of their choosing. A new native window, shown anew, can
        // neither keep the old kind nor lose the new state.
        hide();
        destroy();
        show(); // makes the native window; the show event gives it the new level before it is mapped
    } else {
        applyLevel();
    }
}

void DockPanel::setIgnoresMouseEvents(bool ignores)
{
    m_ignoresMouseEvents = ignores;
    updateInputRegion();
}

void DockPanel::setInteractiveRect(const QRectF& rect)
{
    m_interactiveRect = rect;
    updateInputRegion();
}

void DockPanel::setOpaqueRect(const QRectF& rect, qreal cornerRadius)
{
    if (m_opaqueRect == rect && m_cornerRadius == cornerRadius)
        return;
    m_opaqueRect = rect;
    m_cornerRadius = cornerRadius;
    // Once painted, the content is looked at again, all of it, with the bar where it is now.
    if (m_paintedRegion) {
        m_paintedRegion.reset();
        measurePaintedRegion(QWidget::rect(), Look::render);
    } else
        updateDrawnRegion();
}

void DockPanel::orderFront()
{
    show();
    raise();
}

bool DockPanel::event(QEvent* event)
{
    if (event->type() == QEvent::UpdateRequest) {
        // The repaint first, then what it drew where it drew; before anything was measured, all of
        // it. The window's image is read only once a paint went into it (the first one may come with
        // the window's exposure, outside any request): during the first show, or while a new native
        // window or a move to another screen waits for its exposure, Qt's scaled window image does
        // not exist yet, and the content is rendered for the measure instead.
        m_damage = QRegion();
        const bool handled = QWidget::event(event);
        if (!m_damage.isEmpty() || !m_paintedRegion)
            measurePaintedRegion(
                std::exchange(m_damage, QRegion()), m_imageHoldsPaint ? Look::windowImage : Look::render);
        return handled;
    }
    if (event->type() == QEvent::ScreenChangeInternal)
        m_imageHoldsPaint = false;
    if (event->type() == QEvent::WinIdChange) {
        // A new native window knows nothing of the old one's shapes and kind.
        m_imageHoldsPaint = false;
        forgetAppliedRegions();
        if (windowHandle()) {
            applyLevel();
            updateInputRegion();
            updateDrawnRegion();
        }
    }
    return QWidget::event(event);
}

void DockPanel::showEvent(QShowEvent* event)
{
    // Sent before the window is mapped: a window manager drops the kind and state of a hidden
    // window, so they are given again here.
    refreshCompositing();
    applyLevel();
    forgetAppliedRegions();
    updateInputRegion();
    updateDrawnRegion();
    if (QWindow* window = windowHandle())
        m_windowSystem.setPlacedGeometry(*window, geometry());
    QWidget::showEvent(event);
}

void DockPanel::paintEvent(QPaintEvent* event)
{
    // Qt paints a window from the back: the region given here is all the repaint draws anew, its
    // children's parts included (but for those that draw every pixel of theirs opaque).
    m_damage += event->region();
    m_imageHoldsPaint = true;
}

void DockPanel::resizeEvent(QResizeEvent* event)
{
    if (m_content)
        m_content->setGeometry(rect());
    updateInputRegion();
    updateDrawnRegion();
    QWidget::resizeEvent(event);
}

void DockPanel::applyFrame(const QRectF& frame)
{
    m_frame = frame;
    setGeometry(windowGeometry(ScreenCoordinates::ofPrimaryScreen().fromScreen(frame)));
    if (QWindow* window = windowHandle())
        m_windowSystem.setPlacedGeometry(*window, geometry());
}

void DockPanel::applyAlpha(qreal alpha)
{
    m_alpha = qBound(0.0, alpha, 1.0);
    const qreal opacity = m_compositing ? m_alpha : 1.0;
    if (windowOpacity() != opacity)
        setWindowOpacity(opacity);
    updateDrawnRegion();
    // Faded out the panel stays a shown window; the views in it learn here that nobody sees them.
    WindowConcealment::of(*this).setConcealed(m_alpha <= 0.0);
}

void DockPanel::applyLevel()
{
    if (QWindow* window = windowHandle()) {
        m_windowSystem.setLevel(*window, m_level);
        m_windowSystem.setCastsNoShadow(*window);
    }
}

QRegion DockPanel::inputRegion() const
{
    QRegion region;
    if (!m_ignoresMouseEvents)
        region = m_interactiveRect ? QRegion(m_interactiveRect->toAlignedRect()) : QRegion(rect());
    if (m_paintedRegion)
        region &= *m_paintedRegion;
    return region;
}

void DockPanel::updateInputRegion()
{
    QWindow* window = windowHandle();
    if (!window)
        return;
    const QRegion region = inputRegion();
    if (m_appliedInput == region)
        return;
    m_appliedInput = region;
    m_windowSystem.setInputRegion(*window, region);
}

void DockPanel::updateDrawnRegion()
{
    QWindow* window = windowHandle();
    if (!window)
        return;
    // With a compositing manager see-through parts show what lies below and the alpha fades the
    // panel; without one they would show black, so only the bar is drawn, and nothing at alpha 0.
    // A window manager that composites casts a shadow around the window's shape, along the whole
    // edge and across the screen for the Dock's window, unless the window is cut: then to what the
    // content draws, a pixel wider for the soft rims the cut leaves out without compositing.
    std::optional<QRegion> region;
    if (!m_compositing) {
        if (m_alpha <= 0.0)
            region = QRegion();
        else if (m_paintedRegion)
            region = m_paintedRegion;
        else if (m_opaqueRect)
            region = QRegion(m_opaqueRect->toAlignedRect());
    } else if (m_cutsShadow) {
        if (m_paintedRegion)
            region = grownByAPixel(*m_paintedRegion);
        else if (m_opaqueRect)
            region = QRegion(m_opaqueRect->toAlignedRect());
    }
    if (m_appliedDrawn == region)
        return;
    m_appliedDrawn = region;
    m_windowSystem.setDrawnRegion(*window, region);
}

void DockPanel::refreshCompositing()
{
    const bool compositing = m_windowSystem.isCompositing();
    const bool cutsShadow = compositing && m_windowSystem.shadowsFollowShape();
    if (cutsShadow != m_cutsShadow) {
        m_cutsShadow = cutsShadow;
        if (compositing == m_compositing)
            updateDrawnRegion();
    }
    if (compositing == m_compositing)
        return;
    m_compositing = compositing;
    applyAlpha(m_alpha);
    emit compositingChanged(compositing);
}

const QImage* DockPanel::shownImage()
{
    // The raster backing store keeps each window's pixels, with their alpha, in an image. Asked only
    // right after a repaint drew into it: before the first one, Qt's scaled backing store has no
    // image to hand out and does not say so.
    QBackingStore* store = backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    const auto* image = static_cast<const QImage*>(device);
    const bool usable = image->format() == QImage::Format_ARGB32_Premultiplied
        && image->size() == (QSizeF(size()) * image->devicePixelRatio()).toSize();
    return usable ? image : nullptr;
}

std::optional<std::array<QRect, 2>> DockPanel::solidBands() const
{
    // The bar without its rounded corners is drawn solid: a band across and a band down.
    if (!m_opaqueRect)
        return std::nullopt;
    const QRect bar = m_opaqueRect->toAlignedRect();
    const int r = qCeil(m_cornerRadius);
    if (bar.width() <= 2 * r || bar.height() <= 2 * r)
        return std::nullopt;
    return RoundedShape::cross(bar, r);
}

QRegion DockPanel::solidRegion() const
{
    const auto bands = solidBands();
    return bands ? QRegion((*bands)[0]) + QRegion((*bands)[1]) : QRegion();
}

void DockPanel::measurePaintedRegion(const QRegion& damage, Look look)
{
    // A repaint all within the solid bar, told apart without building regions, is left at once.
    const auto bands = solidBands();
    if (m_paintedRegion && bands && RoundedShape::liesWithin(damage, *bands))
        return;
    const QRegion solid = solidRegion();
    // Only what the repaint drew beyond the solid bar can change the cut: a figure changing inside
    // a tile of the bar needs no look at all.
    const QRegion rest = (m_paintedRegion ? damage : QRegion(rect())) & (QRegion(rect()) - solid);
    if (m_paintedRegion && rest.isEmpty())
        return;
    QRegion painted = m_paintedRegion ? (*m_paintedRegion & QRegion(rect())) - rest : solid;
    if (!rest.isEmpty()) {
        const QRect area = rest.boundingRect();
        m_measuredPixels += qint64(area.width()) * area.height();
        if (const QImage* shown = look == Look::windowImage ? shownImage() : nullptr) {
            // What the repaint left in the window's own image, read where it lies, in device pixels.
            const qreal ratio = shown->devicePixelRatio();
            const QRect device = QRect(QPointF(area.topLeft() * ratio).toPoint(),
                                     QSizeF(QSizeF(area.size()) * ratio).toSize())
                & shown->rect();
            const QImage part(shown->constScanLine(device.top()) + device.left() * 4, device.width(),
                device.height(), shown->bytesPerLine(), shown->format());
            QRegion drawn = drawnPixels(part).translated(device.topLeft());
            if (ratio != 1)
                drawn = QTransform::fromScale(1 / ratio, 1 / ratio).map(drawn);
            painted += drawn & rest;
        } else {
            // Painted once more, for the measure alone.
            if (m_measure.size() != area.size())
                m_measure = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
            m_measure.fill(Qt::transparent);
            render(&m_measure, QPoint(), rest, QWidget::DrawChildren);
            painted += drawnPixels(m_measure).translated(area.topLeft()) & rest;
        }
    }
    if (m_paintedRegion == painted)
        return;
    m_paintedRegion = painted;
    updateInputRegion();
    updateDrawnRegion();
}

void DockPanel::forgetAppliedRegions()
{
    m_appliedInput.reset();
    m_appliedDrawn.reset();
}

} // namespace pelvane
