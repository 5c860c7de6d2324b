#pragma once

#include "widgets/kit/SystemColors.h"

#include <QColor>
#include <QLinearGradient>
#include <QString>
#include <QWidget>

#include <optional>

namespace pelvane {

class ElidedLabel;

// The head of a popout: a tinted tile with a white symbol, the title with an optional subtitle
// below it (each on one line), and an optional view at the trailing end.
class PopoutHeader final : public QWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 10;
    static constexpr int textSpacing = 1;
    static constexpr int minimumGap = 8;
    static constexpr int tileSize = 30;
    static constexpr qreal tileRadius = 8;
    static constexpr qreal symbolSize = 15;
    // How far the top of the tile is lightened towards white.
    static constexpr qreal tileLightening = 0.15;

    // Texts are shown as given. The header takes ownership of `trailing`.
    PopoutHeader(QString symbol, QColor tint, const QString& title,
        std::optional<QString> subtitle = std::nullopt, QWidget* trailing = nullptr,
        QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setSubtitle(std::optional<QString> subtitle);
    void setSymbol(QString symbol);
    void setTint(QColor tint);
    // A tint of the light or dark appearance, taken as the tile is drawn, so that it follows a switch.
    void setTint(QColor (*tint)(SystemColors::Appearance));

    const QString& symbol() const { return m_symbol; }
    QColor tint() const;
    ElidedLabel* titleLabel() const { return m_title; }
    // Hidden while there is no subtitle.
    ElidedLabel* subtitleLabel() const { return m_subtitle; }
    QWidget* tile() const { return m_tile; }
    QWidget* trailing() const { return m_trailing; }

    // The tile's fill over `rect`: the tint, a little lighter at the top.
    static QLinearGradient tileGradient(QColor tint, const QRectF& rect);

private:
    class Tile;

    QString m_symbol;
    QColor m_tint;
    QColor (*m_tintOf)(SystemColors::Appearance) = nullptr;
    QWidget* m_tile;
    ElidedLabel* m_title;
    ElidedLabel* m_subtitle;
    QWidget* m_trailing;
};

} // namespace pelvane
