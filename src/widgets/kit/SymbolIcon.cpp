/*
 * Wraps a named symbol in a QIcon whose engine draws it afresh at the size asked for, instead of
 * holding pixmaps.
 */
#include "widgets/kit/SymbolIcon.h"

#include "widgets/kit/PaintedIconEngine.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"

#include <QPainter>

namespace pelvane {

namespace {

class SymbolEngine final : public PaintedIconEngine {
public:
    SymbolEngine(QString name, std::optional<QColor> color)
        : m_name(std::move(name))
        , m_color(color)
    { }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // Looked up at each paint, so an icon without a colour of its own takes the label colour
        // current at that moment.
        QColor color = m_color.value_or(SystemColors::label());
        // Disabled wins even over a colour given explicitly.
        if (mode == QIcon::Disabled)
            color = SystemColors::tertiaryLabel();
        // The shorter side bounds the symbol: 16 in a 20 by 16 rectangle.
        const qreal side = std::min(rect.width(), rect.height());
        Symbols::draw(*painter, QRectF(rect), m_name, color, side);
    }

    QIconEngine* clone() const override { return new SymbolEngine(m_name, m_color); }
    QString key() const override { return QStringLiteral("pelvane-symbol"); }

private:
    QString m_name;
    std::optional<QColor> m_color;
};

} // namespace

QIcon symbolIcon(const QString& name, std::optional<QColor> color)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new SymbolEngine(name, color));
}

} // namespace pelvane
