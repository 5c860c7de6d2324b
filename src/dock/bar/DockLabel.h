#pragma once

#include <QString>
#include <QWidget>

namespace pelvane {

// An icon's name shown above it while the pointer rests on it: white text on a dark capsule, at
// its natural size. It is a small window of its own, floating over its parent's window, so that it
// shows whole wherever it reaches beyond that window (a side Dock's window is narrower than a long
// name). It never takes the pointer or the focus: clicks and hovering go to what lies beneath, and
// the window is cut to its capsule, so that where no compositing manager shows see-through pixels
// the capsule's corners do not show black.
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
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF capsule() const;
    void updateMask();

    QString m_title;
    qreal m_opacity = 1;
};

} // namespace pelvane
