#pragma once

#include <QWidget>

class QVariantAnimation;

namespace pelvane {

// A small indeterminate progress indicator: spokes fading round a circle. It turns only while it is
// shown.
class ActivityIndicator final : public QWidget {
    Q_OBJECT
public:
    static constexpr int spokes = 8;
    static constexpr int periodMs = 800;

    explicit ActivityIndicator(int side = 16, QWidget* parent = nullptr);

    bool isAnimating() const;
    QSize sizeHint() const override { return QSize(m_side, m_side); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_side;
    QVariantAnimation* m_turn;
};

} // namespace pelvane
