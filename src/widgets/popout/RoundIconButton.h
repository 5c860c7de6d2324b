#pragma once

#include "widgets/kit/HoverButton.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace pelvane {

// A round button holding a symbol, as a popout's play or add button. With a tint it is a disc of
// that colour with a white symbol; without one (the secondary style) a faint disc with the symbol
// in the primary colour. The disc deepens while the pointer rests on it, the whole button is drawn
// at 40 % while disabled, and a new symbol fades in over the old one. The disc takes the click.
class RoundIconButton final : public HoverButton {
    Q_OBJECT
public:
    static constexpr qreal symbolShare = 0.42;
    static constexpr qreal secondaryOpacity = 0.1;
    static constexpr qreal secondaryHoveredOpacity = 0.16;
    static constexpr qreal tintHoveredOpacity = 0.85;
    static constexpr qreal disabledOpacity = 0.4;
    static constexpr int symbolFadeMilliseconds = 200;

    // A tint of none draws the secondary style.
    RoundIconButton(QString symbol, std::optional<QColor> tint, qreal diameter, std::function<void()> action,
        QWidget* parent = nullptr);

    const QString& symbol() const { return m_symbol; }
    void setSymbol(QString symbol);
    const std::optional<QColor>& tint() const { return m_tint; }
    void setTint(std::optional<QColor> tint);

    // The disc's colour and the symbol's colour as drawn now (before the disabled opacity).
    QColor discColor() const;
    QColor symbolColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    QString m_previousSymbol;
    std::optional<QColor> m_tint;
    qreal m_diameter;
    QVariantAnimation* m_fade;
};

} // namespace pelvane
