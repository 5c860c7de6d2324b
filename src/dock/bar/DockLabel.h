#pragma once

#include <QString>
#include <QWidget>

namespace pelvane {

// An icon's name shown above it while the pointer rests on it: white text on a dark capsule, at
// its natural size. It never takes the pointer: clicks and hovering go to what lies beneath.
class DockLabel final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal fontSize = 13;
    static constexpr qreal horizontalPadding = 10;
    static constexpr qreal verticalPadding = 4;
    static constexpr qreal backgroundOpacity = 0.72;

    explicit DockLabel(QString title = {}, QWidget* parent = nullptr);

    const QString& title() const { return m_title; }
    void setTitle(const QString& title);

    // Its drawing opacity, for fading in and out.
    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);

    // The natural size in fractional points.
    QSizeF idealSize() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    qreal m_opacity = 1;
};

} // namespace pelvane
