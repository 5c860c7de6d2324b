#pragma once

#include "widgets/kit/Binding.h"

#include <QAbstractButton>
#include <QColor>
#include <QRectF>
#include <QString>

namespace pelvane {

// A check box row: a 15 × 15 rounded box outlined in `tint`, filled with it and ticked when on,
// then the title on one line in the row's font. A click anywhere on the row, the empty end
// included, flips the bound value once. The title is shown as it stands (a calendar's name).
class PopoutCheckbox final : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int boxSide = 15;
    static constexpr qreal boxRadius = 4;
    static constexpr qreal strokeWidth = 1.5;
    static constexpr qreal checkmarkSize = 9;
    static constexpr int spacing = 8;

    PopoutCheckbox(QString title, QColor tint, Binding<bool> isOn, QWidget* parent = nullptr);

    const QString& title() const { return m_title; }
    QColor tint() const { return m_tint; }
    // The bound value, read anew.
    bool isOn() const { return m_isOn.get(); }
    // Repaints after the bound value changed elsewhere.
    void refresh()
    {
        setChecked(m_isOn.get());
        update();
    }

    // Where the box is drawn, and the title as drawn at the current width.
    QRectF boxRect() const;
    QString shownTitle() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF titleRect() const;

    QString m_title;
    QColor m_tint;
    Binding<bool> m_isOn;
};

} // namespace pelvane
