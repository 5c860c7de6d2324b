#pragma once

#include "widgets/kit/Binding.h"

#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <QtGlobal>

class QLabel;

namespace pelvane {

// A small minus/plus control over a whole number in a closed range: the two step buttons around
// the value, on a faint rounded plate. A step never leaves the range; a button is disabled while
// the value is at its end of the range.
class PopoutStepper final : public QWidget {
    Q_OBJECT
public:
    static constexpr int padding = 2;
    static constexpr qreal radius = 7;
    static constexpr qreal plateOpacity = 0.07;
    static constexpr int valueMinimumWidth = 26;
    static constexpr int buttonWidth = 22;
    static constexpr int buttonHeight = 20;
    static constexpr qreal symbolSize = 10;

    PopoutStepper(Binding<qint64> value, qint64 lower, qint64 upper, QWidget* parent = nullptr);

    QAbstractButton* minusButton() const { return m_minus; }
    QAbstractButton* plusButton() const { return m_plus; }
    // The value as shown.
    QString valueText() const;

    // Reads the bound value again.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class StepButton;

    // A button that moves the value by `by`, kept in the range.
    QAbstractButton* step(const QString& symbol, qint64 by);

    Binding<qint64> m_value;
    qint64 m_lower;
    qint64 m_upper;
    QAbstractButton* m_minus;
    QLabel* m_label;
    QAbstractButton* m_plus;
};

} // namespace pelvane
