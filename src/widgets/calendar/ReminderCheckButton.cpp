/*
 * Paints a round check button whose symbol follows m_done, leaving the drawing to a
 * SymbolTransition. setDone() hands the transition the new symbol, its changed signal asks for a
 * repaint, and paintEvent() passes on the current tint and size. No code here flips m_done on a
 * click: the owner reports the new state through setDone().
 */
#include "widgets/calendar/ReminderCheckButton.h"

#include "core/Texts.h"
#include "widgets/kit/SymbolTransition.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <cmath>

namespace pelvane {

// Members are initialised in declaration order, so m_done is already false when symbol() is called
// here and the transition starts with the open circle.
ReminderCheckButton::ReminderCheckButton(qreal pixelSize, std::function<void()> action, QWidget* parent)
    : HoverButton(std::move(action), parent)
    , m_pixelSize(pixelSize)
    , m_tint(color(std::nullopt))
    , m_symbol(new SymbolTransition(symbol(), *this))
{
    connect(m_symbol, &SymbolTransition::changed, this, qOverload<>(&QWidget::update));
    setRound(true);
    setCursor(Qt::ArrowCursor);
    setToolTip(Text::localized("Complete"));
}

ReminderCheckButton::~ReminderCheckButton()
{
    // A row that fades out under the pointer is deleted shown: hidden while whole, the button hears
    // of the pointer leaving before its parts are gone.
    hide();
}

QColor ReminderCheckButton::color(StoreColor color)
{
    // The stored number is read as a QRgb whose alpha is ignored, so the colour comes out opaque.
    if (color)
        return QColor::fromRgb(QRgb(*color));
    return QGuiApplication::palette().color(QPalette::Highlight);
}

void ReminderCheckButton::setDone(bool done)
{
    if (m_done == done)
        return;
    m_done = done;
    setToolTip(done ? Text::localized("Undo") : Text::localized("Complete"));
    m_symbol->setSymbol(symbol());
}

void ReminderCheckButton::setTint(QColor tint)
{
    if (m_tint == tint)
        return;
    m_tint = tint;
    update();
}

void ReminderCheckButton::setPixelSize(qreal pixelSize)
{
    if (m_pixelSize == pixelSize)
        return;
    m_pixelSize = pixelSize;
    // sizeHint() depends on the pixel size, so a layout has to be told to ask again.
    updateGeometry();
    update();
}

QString ReminderCheckButton::symbol() const
{
    return m_done ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle");
}

QSize ReminderCheckButton::sizeHint() const
{
    // Rounded up so that a fractional symbol fits: 15.2 gives a square of 16.
    const int side = int(std::ceil(m_pixelSize));
    return {side, side};
}

void ReminderCheckButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_symbol->paint(painter, rect(), m_tint, m_pixelSize);
}

} // namespace pelvane
