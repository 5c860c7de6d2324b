#pragma once

#include <QList>
#include <QWidget>

namespace pelvane {

// The network popout's traffic chart: received bytes per second as a tinted area under a solid
// blue line, sent as a dotted purple line, both on one scale, over a faint rounded background.
// The newest sample is on the right; no axes or labels.
class NetworkChart final : public QWidget {
    Q_OBJECT
public:
    static constexpr double minimumCeiling = 64000;
    static constexpr int height = 80;
    static constexpr qreal radius = 6;
    static constexpr qreal lineWidth = 1.5;
    // The dash of a dotted line, in pen widths: round caps turn it into a dot.
    static constexpr qreal tinyDash = 0.01;

    NetworkChart(QList<double> received, QList<double> sent, qsizetype capacity, QWidget* parent = nullptr);

    // The top of the scale for both curves: 1.1 times the largest value of either, at least 64000.
    static double ceiling(const QList<double>& received, const QList<double>& sent);

    void setHistories(QList<double> received, QList<double> sent, qsizetype capacity);
    const QList<double>& received() const { return m_received; }
    const QList<double>& sent() const { return m_sent; }
    qsizetype capacity() const { return m_capacity; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<double> m_received;
    QList<double> m_sent;
    qsizetype m_capacity;
};

} // namespace pelvane
