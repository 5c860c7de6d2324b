#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace pelvane {

// One symbol, centred in the view at a given size, as the middle of a ring. Its colour is the
// given one, else the secondary label colour of the current appearance.
class SymbolView final : public QWidget {
    Q_OBJECT
public:
    SymbolView(QString symbol, qreal pixelSize, std::optional<QColor> color = std::nullopt,
        QWidget* parent = nullptr);

    const QString& symbol() const { return m_symbol; }
    void setSymbol(QString symbol);
    qreal pixelSize() const { return m_pixelSize; }
    void setPixelSize(qreal pixelSize);
    const std::optional<QColor>& color() const { return m_color; }
    // None draws in the secondary label colour.
    void setColor(std::optional<QColor> color);
    // The opacity the symbol is drawn at, which it paints itself: a view in a widget's rounded cut
    // cannot carry an effect of its own.
    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);

    QSize sizeHint() const override;
    // A layout short of room squeezes the text beside the symbol, never the symbol.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    qreal m_pixelSize;
    std::optional<QColor> m_color;
    qreal m_opacity = 1;
};

} // namespace pelvane
