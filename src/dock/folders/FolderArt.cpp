/*
 * Paints a folder as two stacked panels and an optional letter, keeping no state between calls.
 * paint() takes the folder's place from folderRect(), fills backShape() in the darker colour,
 * covers its lower part with the gradient front and writes the letter last, so each layer hides
 * part of the one before. All measures are shares of the square or of the folder in it, so a
 * change to one constant scales with every size. The colours all derive from tint().
 */
#include "dock/folders/FolderArt.h"

#include "widgets/kit/OkLab.h"
#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/SystemFont.h"

#include <QLinearGradient>
#include <QPainter>

namespace pelvane {

namespace {

constexpr qreal widthShare = 0.84; // of the square
constexpr qreal heightShare = 0.74; // of the folder's width
constexpr qreal frontShare = 0.8; // of the folder's height
constexpr qreal cornerShare = 0.08; // of the folder's width
constexpr qreal tabRise = 0.14; // of the back's height
constexpr qreal tabWidth = 0.42; // of the back's width
constexpr qreal letterShare = 0.3; // of the square
constexpr qreal letterOpacity = 0.92;
constexpr qreal backDarkening = 0.25;
constexpr qreal frontLightening = 0.15;

} // namespace

QColor FolderArt::tint(FolderColor color)
{
    switch (color) {
    case FolderColor::blue:
        return QColor::fromRgbF(0.30f, 0.55f, 0.86f);
    case FolderColor::teal:
        return QColor::fromRgbF(0.26f, 0.55f, 0.60f);
    case FolderColor::green:
        return QColor::fromRgbF(0.34f, 0.62f, 0.40f);
    case FolderColor::purple:
        return QColor::fromRgbF(0.46f, 0.38f, 0.72f);
    case FolderColor::pink:
        return QColor::fromRgbF(0.82f, 0.42f, 0.62f);
    case FolderColor::red:
        return QColor::fromRgbF(0.80f, 0.34f, 0.34f);
    case FolderColor::orange:
        return QColor::fromRgbF(0.90f, 0.58f, 0.28f);
    case FolderColor::brown:
        return QColor::fromRgbF(0.56f, 0.44f, 0.31f);
    case FolderColor::gray:
        return QColor::fromRgbF(0.50f, 0.52f, 0.56f);
    }
    // Reached only by a value outside the listed cases, such as a number cast to the enum; it gets
    // the same colour as blue.
    return QColor::fromRgbF(0.30f, 0.55f, 0.86f);
}

QColor FolderArt::backColor(FolderColor color)
{
    return OkLab::mix(tint(color), Qt::black, backDarkening);
}

QColor FolderArt::frontTopColor(FolderColor color)
{
    return OkLab::mix(tint(color), Qt::white, frontLightening);
}

QPainterPath FolderArt::backShape(const QRectF& rect)
{
    const qreal corner = cornerShare * rect.width();
    const qreal rise = tabRise * rect.height();
    QPainterPath path;
    // The tab is twice the rise high, so its lower half lies inside the body. The default odd-even
    // rule would leave that overlap as a hole; winding fill makes one solid shape of the two.
    path.setFillRule(Qt::WindingFill);
    path.addPath(RoundedShape::rect(
        QRectF(rect.left(), rect.top() + rise, rect.width(), rect.height() - rise), corner));
    path.addPath(
        RoundedShape::rect(QRectF(rect.left(), rect.top(), tabWidth * rect.width(), 2 * rise), corner));
    return path;
}

QRectF FolderArt::folderRect(const QRectF& square)
{
    // A square of side 100 gives a folder 84 wide and 62.16 high, with its top left corner at (8,
    // 18.92).
    const qreal w = widthShare * square.width();
    const qreal h = heightShare * w;
    return QRectF(square.center().x() - w / 2, square.center().y() - h / 2, w, h);
}

QFont FolderArt::letterFont(qreal size, const QPaintDevice* device)
{
    return SystemFont::ofSize(letterShare * size, QFont::DemiBold, device);
}

void FolderArt::paint(QPainter& painter, const QRectF& square, FolderColor color, const QString& letter)
{
    const QRectF folder = folderRect(square);
    // The front keeps the folder's bottom edge and starts a fifth of its height below the top. For
    // a folder 62.16 high that is 12.4 down, while the back's body starts 8.7 down, so a strip of
    // the body shows under the tab.
    const QRectF front(folder.left(), folder.bottom() - frontShare * folder.height(), folder.width(),
        frontShare * folder.height());

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(backColor(color));
    painter.drawPath(backShape(folder));

    QLinearGradient gradient(front.topLeft(), front.bottomLeft());
    gradient.setColorAt(0, frontTopColor(color));
    gradient.setColorAt(1, tint(color));
    painter.setBrush(gradient);
    painter.drawPath(RoundedShape::rect(front, cornerShare * folder.width()));

    if (!letter.isEmpty()) {
        painter.setFont(letterFont(square.width(), painter.device()));
        QColor white(Qt::white);
        white.setAlphaF(letterOpacity);
        // Text is drawn with the pen, which is still NoPen from the panels; without this the
        // letter would not appear.
        painter.setPen(white);
        painter.drawText(front, Qt::AlignCenter | Qt::TextSingleLine, letter);
    }
    painter.restore();
}

} // namespace pelvane
