#pragma once

#include <QString>
#include <QWidget>

namespace pelvane {

class ElidedLabel;

// One settings row: its label on one line (cut short when long) on the left, its control at its
// own size on the right, at least 22 high. The control is called by the label unless it is named.
class CustomizeRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int minimumHeight = 22;
    static constexpr int spacing = 8;

    // The row takes ownership of `control`.
    CustomizeRow(const QString& label, QWidget* control, QWidget* parent = nullptr);

    ElidedLabel* label() const { return m_label; }
    QWidget* control() const { return m_control; }

private:
    ElidedLabel* m_label;
    QWidget* m_control;
};

} // namespace pelvane
