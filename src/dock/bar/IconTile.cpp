#include "dock/bar/IconTile.h"

#include "dock/bar/BadgeView.h"
#include "dock/bar/DockLabel.h"
#include "dock/bar/LabelPlacement.h"
#include "dock/bar/LaunchBounce.h"
#include "dock/folders/FolderArt.h"
#include "widgets/kit/CalendarPageArt.h"
#include "widgets/kit/Easing.h"
#include "widgets/kit/PlainText.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QScreen>
#include <QSignalBlocker>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace pelvane {

namespace {

// The blue tile of a link: the system blue, a little lighter at the top.
constexpr int linkGradientLighterPercent = 118;

// Runs `animation` afresh from `from` to `to`. Changing the values of a stopped animation makes
// it announce its value at its old time, which would jump to the end; that is kept quiet.
void restart(QVariantAnimation* animation, qreal from, qreal to)
{
    {
        const QSignalBlocker quiet(animation);
        animation->stop();
        animation->setStartValue(from);
        animation->setEndValue(to);
        animation->setCurrentTime(0);
    }
    animation->start();
}

QRectF united(const QRectF& a, const QRectF& b)
{
    return a.isNull() ? b : a.united(b);
}

} // namespace

IconTile::IconTile(const Clock& clock, Scheduler& scheduler, QWidget* parent)
    : QWidget(parent)
    , m_timeline(clock, scheduler, [this] { update(); })
    , m_bounce(new LaunchBounce(this))
    , m_dotAnimation(new QVariantAnimation(this))
    , m_labelAnimation(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    connect(m_bounce, &LaunchBounce::phaseChanged, this, qOverload<>(&QWidget::update));

    m_dotAnimation->setDuration(dotMilliseconds);
    m_dotAnimation->setEasingCurve(Easing::easeOut());
    connect(m_dotAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_dotProgress = value.toReal();
        update();
    });

    m_labelAnimation->setDuration(labelMilliseconds);
    m_labelAnimation->setEasingCurve(Easing::easeOut());
    connect(m_labelAnimation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { setLabelOpacity(value.toReal()); });

    setFields(Fields {});
}

IconTile::~IconTile()
{
    // The label is a window of its own, not part of the tile.
    delete m_label.data();
}

void IconTile::setFields(Fields fields)
{
    const bool animate = isVisible();
    const bool wasRunning = m_fields.isRunning;
    m_fields = std::move(fields);

    if (m_fields.art.tag == IconArt::Case::calendar && !m_timeline.date().isValid())
        m_timeline.read();
    updateTimeline();

    m_bounce->setActive(m_fields.isLaunching);

    const qreal dotTarget = m_fields.isRunning ? 1 : 0;
    if (animate && wasRunning != m_fields.isRunning) {
        restart(m_dotAnimation, m_dotProgress, dotTarget);
    } else if (m_dotAnimation->state() != QAbstractAnimation::Running) {
        m_dotProgress = dotTarget;
    }

    setToolTip(m_fields.usesTooltip ? plainToolTip(m_fields.title) : QString());
    placeInParent();
    updateLabel(animate);
    updateGeometry();
    update();
}

QSizeF IconTile::slotSize(const Fields& fields)
{
    const qreal size = fields.size();
    return isHorizontal(fields.edge) ? QSizeF(size, fields.unit) : QSizeF(fields.unit, size);
}

QRectF IconTile::contentRect(const Fields& fields)
{
    const qreal size = fields.size();
    const QSizeF slot = slotSize(fields);
    // The icon stands on the screen-edge side of its slot and grows away from the edge.
    switch (fields.edge) {
    case DockEdge::left:
        return QRectF(0, (slot.height() - size) / 2, size, size);
    case DockEdge::bottom:
        return QRectF((slot.width() - size) / 2, slot.height() - size, size, size);
    case DockEdge::right:
        return QRectF(slot.width() - size, (slot.height() - size) / 2, size, size);
    }
    return {};
}

QRectF IconTile::dotRect(const Fields& fields)
{
    const QSizeF slot = slotSize(fields);
    const qreal d = dotDiameter;
    switch (fields.edge) {
    case DockEdge::left:
        return QRectF(-dotOffset, (slot.height() - d) / 2, d, d);
    case DockEdge::bottom:
        return QRectF((slot.width() - d) / 2, slot.height() - d + dotOffset, d, d);
    case DockEdge::right:
        return QRectF(slot.width() - d + dotOffset, (slot.height() - d) / 2, d, d);
    }
    return {};
}

qreal IconTile::labelLift(const Fields& fields)
{
    return (fields.size() - fields.unit) + labelGap;
}

QMarginsF IconTile::overflow(const Fields& fields)
{
    const QSizeF slot = slotSize(fields);
    const QRectF content = contentRect(fields);
    QRectF reach = united(QRectF(QPointF(0, 0), slot), content);
    reach = united(reach, dotRect(fields));
    if (fields.isLaunching)
        reach = united(
            reach, content.translated(LaunchBounce::offset(fields.edge, fields.unit * bounceShare, 1)));
    if (fields.badge && !fields.badge->isEmpty())
        reach = united(reach, BadgeView {*fields.badge, fields.size()}.frame(content));
    return QMarginsF(std::max<qreal>(0, -reach.left()), std::max<qreal>(0, -reach.top()),
        std::max<qreal>(0, reach.right() - slot.width()), std::max<qreal>(0, reach.bottom() - slot.height()));
}

QSize IconTile::sizeHint() const
{
    const QSizeF slot = slotSize(m_fields);
    const QMarginsF margins = overflow(m_fields);
    return QSize(static_cast<int>(std::ceil(margins.left() + slot.width() + margins.right())),
        static_cast<int>(std::ceil(margins.top() + slot.height() + margins.bottom())));
}

void IconTile::setSlot(const QRectF& slot)
{
    m_slot = slot;
    placeInParent();
    // The bar places its entries by their slots: a slot the same within a view that moved (a new
    // entry, which is made and shown before it is placed; an entry moved along the bar) moves no
    // tile, but moves the label with it.
    placeLabel();
}

void IconTile::placeInParent()
{
    if (!m_slot) {
        resize(sizeHint());
        return;
    }
    // Keep the slot's top left where it was placed; its size follows the fields.
    m_slot->setSize(slotSize(m_fields));
    const QRectF frame = m_slot->marginsAdded(overflow(m_fields));
    const QPoint topLeft(
        static_cast<int>(std::floor(frame.left())), static_cast<int>(std::floor(frame.top())));
    const QPoint bottomRight(
        static_cast<int>(std::ceil(frame.right())), static_cast<int>(std::ceil(frame.bottom())));
    setGeometry(QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())));
}

QRectF IconTile::slotRect() const
{
    if (m_slot)
        return m_slot->translated(-QPointF(pos()));
    const QMarginsF margins = overflow(m_fields);
    return QRectF(QPointF(margins.left(), margins.top()), slotSize(m_fields));
}

QRectF IconTile::contentRect() const
{
    return contentRect(m_fields).translated(slotRect().topLeft());
}

QRectF IconTile::hitRect() const
{
    return slotRect().united(contentRect());
}

DockLabel* IconTile::label() const
{
    return m_label && m_label->isVisible() ? m_label.data() : nullptr;
}

namespace {
// Icons are asked for in steps of this many pixels, so the few sizes a magnification passes
// through are rendered once and then come from the icon's cache.
constexpr int artworkSizeStep = 8;

// `exact` pixels rounded up to the next step.
int steppedSide(int exact)
{
    return (std::max(1, exact) + artworkSizeStep - 1) / artworkSizeStep * artworkSizeStep;
}

// The icon at exactly `pixels`, scaled once from the next size step up and kept in the pixmap
// cache: a pixmap drawn at its own size onto whole pixels is a plain copy, where a scaled one is
// filtered anew on every paint.
QPixmap sizedIcon(const QIcon& icon, QSize pixels)
{
    const QString key = QStringLiteral("pelvane-icon-%1-%2x%3")
                            .arg(icon.cacheKey())
                            .arg(pixels.width())
                            .arg(pixels.height());
    QPixmap sized;
    if (QPixmapCache::find(key, &sized))
        return sized;
    const int side = steppedSide(std::max(pixels.width(), pixels.height()));
    const QPixmap source = icon.pixmap(QSize(side, side), 1);
    if (source.isNull())
        return {};
    sized = QPixmap::fromImage(source.toImage()
                                   .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                   .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QPixmapCache::insert(key, sized);
    return sized;
}

// Draws `icon` stretched to `square`. Under a plain translation the square is snapped to whole
// device pixels and filled from a pixmap of exactly that size.
void paintIcon(QPainter& painter, const QRectF& square, const QIcon& icon)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    const QTransform& world = painter.worldTransform();
    if (world.type() <= QTransform::TxTranslate) {
        const QRectF mapped = square.translated(world.dx(), world.dy());
        const QPoint topLeft(qRound(mapped.left() * ratio), qRound(mapped.top() * ratio));
        const QPoint bottomRight(qRound(mapped.right() * ratio), qRound(mapped.bottom() * ratio));
        const QSize pixels(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y());
        if (pixels.isEmpty())
            return;
        QPixmap sized = sizedIcon(icon, pixels);
        if (sized.isNull())
            return;
        sized.setDevicePixelRatio(ratio);
        painter.drawPixmap(QPointF(topLeft) / ratio - QPointF(world.dx(), world.dy()), sized);
        return;
    }
    // Asked for at a size rounded up to the next step and scaled from there: every magnification
    // step would otherwise be a new size that the icon renders (or reads) anew.
    const int side = steppedSide(static_cast<int>(std::ceil(square.width())));
    const QPixmap pixmap = icon.pixmap(QSize(side, side), ratio);
    if (!pixmap.isNull())
        painter.drawPixmap(square, pixmap, QRectF(pixmap.rect()));
}
} // namespace

void IconTile::paintArtwork(QPainter& painter, const QRectF& square, const IconArt& art, const QDateTime& now)
{
    const qreal s = square.width();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    switch (art.tag) {
    case IconArt::Case::image: {
        // Stretched to the square whatever its proportions.
        paintIcon(painter, square, art.icon);
        break;
    }
    case IconArt::Case::link: {
        const QRectF tile = square.adjusted(
            s * tileInsetShare, s * tileInsetShare, -s * tileInsetShare, -s * tileInsetShare);
        const QColor blue = SystemColors::blue();
        QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
        fill.setColorAt(0, blue.lighter(linkGradientLighterPercent));
        fill.setColorAt(1, blue);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(tile, s * tileCornerShare, s * tileCornerShare);
        Symbols::draw(painter, tile, art.symbol, Qt::white, s * symbolShare);
        break;
    }
    case IconArt::Case::favicon: {
        const QRectF tile = square.adjusted(
            s * tileInsetShare, s * tileInsetShare, -s * tileInsetShare, -s * tileInsetShare);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(tile, s * tileCornerShare, s * tileCornerShare);
        const QRectF box = tile.adjusted(
            s * faviconInsetShare, s * faviconInsetShare, -s * faviconInsetShare, -s * faviconInsetShare);
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
        const int side = std::max(1, static_cast<int>(std::ceil(box.width())));
        const QPixmap pixmap = art.icon.pixmap(QSize(side, side), ratio);
        if (!pixmap.isNull() && box.width() > 0) {
            // Fitted inside, proportions kept.
            QSizeF fitted = QSizeF(pixmap.size()).scaled(box.size(), Qt::KeepAspectRatio);
            const QRectF target(box.center().x() - fitted.width() / 2, box.center().y() - fitted.height() / 2,
                fitted.width(), fitted.height());
            painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
        }
        QColor border(Qt::black);
        border.setAlphaF(faviconBorderOpacity);
        painter.setPen(QPen(border, faviconBorderWidth));
        painter.setBrush(Qt::NoBrush);
        const qreal inset = faviconBorderWidth / 2;
        painter.drawRoundedRect(tile.adjusted(inset, inset, -inset, -inset), s * tileCornerShare - inset,
            s * tileCornerShare - inset);
        break;
    }
    case IconArt::Case::folder:
        FolderArt::paint(painter, square, art.folderColor, art.letter);
        break;
    case IconArt::Case::calendar:
        CalendarPageArt::paint(painter, square, now);
        break;
    }
    painter.restore();
}

void IconTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF content = contentRect();
    const qreal size = m_fields.size();

    // The artwork, with its caption, bouncing while the application launches.
    const QRectF moved = content.translated(
        LaunchBounce::offset(m_fields.edge, m_fields.unit * bounceShare, m_bounce->phase()));
    if (m_fields.caption) {
        const qreal artSide = size * (1 - captionShare);
        paintArtwork(painter, QRectF(moved.center().x() - artSide / 2, moved.top(), artSide, artSide),
            m_fields.art, m_timeline.date());
        const QRectF line(moved.left(), moved.top() + artSide, size, size * captionShare);
        const QFont font = SystemFont::ofSize(line.height() * captionFontShare, QFont::Medium, this);
        painter.setFont(font);
        painter.setPen(SystemColors::primary());
        const QString text = QFontMetricsF(font).elidedText(*m_fields.caption, Qt::ElideMiddle, line.width());
        painter.drawText(line, Qt::AlignCenter | Qt::TextSingleLine, text);
    } else {
        paintArtwork(painter, moved, m_fields.art, m_timeline.date());
    }

    // The badge stays put while the icon bounces.
    if (m_fields.badge && !m_fields.badge->isEmpty())
        BadgeView {*m_fields.badge, size}.paint(painter, content);

    if (m_dotProgress > 0) {
        const QRectF dot = dotRect(m_fields).translated(slotRect().topLeft());
        const qreal d = dotDiameter * m_dotProgress;
        painter.setPen(Qt::NoPen);
        painter.setBrush(SystemColors::withOpacity(SystemColors::primary(), dotOpacity * m_dotProgress));
        painter.drawEllipse(QRectF(dot.center().x() - d / 2, dot.center().y() - d / 2, d, d));
    }
}

void IconTile::showEvent(QShowEvent*)
{
    updateTimeline();
    updateLabel(false);
}

void IconTile::hideEvent(QHideEvent*)
{
    updateTimeline();
    if (m_label)
        m_label->hide();
}

void IconTile::moveEvent(QMoveEvent*)
{
    placeLabel();
}

void IconTile::resizeEvent(QResizeEvent*)
{
    placeLabel();
}

void IconTile::updateTimeline()
{
    const bool wanted = m_fields.art.tag == IconArt::Case::calendar && m_sight.isInSight();
    if (wanted && !m_timeline.isRunning()) {
        // The day may have turned while it was out of sight.
        m_timeline.start();
        update();
    } else if (!wanted) {
        m_timeline.stop();
    }
}

void IconTile::updateLabel(bool animate)
{
    const qreal target = m_fields.showsLabel ? 1 : 0;
    if (!m_label && target == 0)
        return;
    if (!m_label) {
        m_label = new DockLabel(m_fields.title, window());
        m_label->setOpacity(0);
    }
    m_label->setTitle(m_fields.title);
    placeLabel();
    if (target > 0 && isVisible()) {
        m_label->show();
        m_label->raise();
    }
    const bool running = m_labelAnimation->state() == QAbstractAnimation::Running;
    if (running && m_labelAnimation->endValue().toReal() == target)
        return; // already on its way
    m_labelAnimation->stop();
    const qreal current = m_label->opacity();
    if (animate && current != target) {
        restart(m_labelAnimation, current, target);
    } else {
        setLabelOpacity(target);
    }
}

void IconTile::setLabelOpacity(qreal opacity)
{
    if (!m_label)
        return;
    m_label->setOpacity(opacity);
    // Gone once faded out; a fade in starts from 0 too and must not hide it.
    if (opacity <= 0 && !m_fields.showsLabel)
        m_label->hide();
}

void IconTile::placeLabel()
{
    if (!m_label)
        return;
    // The label is a window of its own over the tile's window, above the neighbouring tiles and
    // beyond the bar, however far the name reaches.
    QWidget* host = window();
    if (m_label->parentWidget() != host) {
        const bool shown = m_label->isVisible() || m_fields.showsLabel;
        m_label->setParent(host, m_label->windowFlags());
        if (shown && isVisible())
            m_label->show();
    }
    const QPointF anchor = mapToGlobal(LabelPlacement::anchor(slotRect(), m_fields.edge));
    const QRectF frame
        = LabelPlacement {m_fields.edge, labelLift(m_fields)}.frame(m_label->idealSize(), anchor);
    QRect placed(QPoint(qRound(frame.left()), qRound(frame.top())), m_label->sizeHint());
    // A long name beside an icon near the screen's end is moved along to stay whole on the screen:
    // the one at the icon. (Where Qt lags behind the monitors, the window's screen may still lie where
    // its monitor was; Qt's screen at the icon lies where the icon is.)
    const QScreen* shown = QGuiApplication::screenAt(anchor.toPoint());
    if (!shown)
        shown = screen();
    if (shown) {
        const QRect bounds = shown->geometry();
        placed.moveLeft(std::clamp(
            placed.left(), bounds.left(), std::max(bounds.left(), bounds.right() + 1 - placed.width())));
        placed.moveTop(std::clamp(
            placed.top(), bounds.top(), std::max(bounds.top(), bounds.bottom() + 1 - placed.height())));
    }
    if (m_label->geometry() != placed)
        m_label->setGeometry(placed);
}

} // namespace pelvane
