#pragma once

#include "dock/previews/PreviewWindow.h"
#include "model/PreviewTarget.h"
#include "widgets/kit/HoverButton.h"
#include "widgets/kit/Spring.h"

#include <QIcon>

namespace pelvane {

class SpringValue;

// One window of the preview row: its picture (or the application's icon) above its title, outlined
// in the brand colour and grown a little while the pointer is on it, with a badge when the window is
// minimized. A click selects the window.
class PreviewCard final : public HoverButton {
    Q_OBJECT
public:
    static constexpr qreal spacing = 6;
    static constexpr qreal cornerRadius = 8;
    static constexpr qreal titleSize = 11;
    static constexpr qreal iconSize = 48;
    static constexpr qreal minimizedOpacity = 0.6;
    static constexpr qreal hoveredScale = 1.03;
    static constexpr Spring hoverSpring {0.18, 0.85};
    // Room kept around the card for it to grow into while hovered.
    static constexpr qreal growRoom = 4;
    static constexpr qreal badgeGlyphSize = 9;
    static constexpr qreal badgePadding = 5;
    static constexpr qreal badgeInset = 6;

    PreviewCard(const PreviewTarget& app, PreviewWindow window, qreal width, std::function<void()> select,
        QWidget* parent = nullptr);

    const PreviewWindow& window() const { return m_window; }
    qreal cardWidth() const { return m_width; }
    // The thumbnail block inside the card's bounds, before hover scaling.
    QRectF thumbnailRect() const;
    // The minimized badge's circle inside the card's bounds; empty when the window is not minimized.
    QRectF badgeRect() const;
    // The scale the card is drawn at now.
    qreal scale() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QFont titleFont() const;

    PreviewWindow m_window;
    QIcon m_icon;
    qreal m_width;
    SpringValue* m_scale;
};

} // namespace pelvane
