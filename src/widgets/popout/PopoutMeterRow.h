#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace pelvane {

class MeterBar;
class PopoutValueRow;

// A value row with a meter bar 6 thick below it. The fraction goes to the bar unchanged; the bar
// holds it to 0 … 1.
class PopoutMeterRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 5;
    static constexpr qreal meterThickness = 6;

    PopoutMeterRow(
        const QString& label, const QString& value, double fraction, QColor tint, QWidget* parent = nullptr);

    PopoutValueRow* valueRow() const { return m_row; }
    MeterBar* meter() const { return m_meter; }

private:
    PopoutValueRow* m_row;
    MeterBar* m_meter;
};

} // namespace pelvane
