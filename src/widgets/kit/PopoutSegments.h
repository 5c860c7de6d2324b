#pragma once

#include "widgets/kit/Binding.h"
#include "widgets/kit/ValueChoice.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

namespace pelvane {

// One segment of a segmented control: its label, filled when selected (with the tint when there
// is one, else white), faintly while the pointer rests on it.
class PopoutSegment final : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int segmentHeight = 22;
    static constexpr qreal radius = 6;

    PopoutSegment(const QString& label, std::optional<QColor> tint, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHovered() const { return m_hovered; }

    // What the segment is filled with, its text colour and its shadow's opacity, as drawn now.
    QColor fill() const;
    QColor textColor() const;
    qreal shadowOpacity() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> m_tint;
    bool m_selected = false;
    bool m_hovered = false;
};

// The part of a segmented control that does not depend on the value type: the segments, the
// track behind them and which one is selected.
class PopoutSegmentsBase : public QWidget {
    Q_OBJECT
public:
    static constexpr int padding = 2;
    static constexpr int spacing = 2;
    static constexpr qreal radius = 8;
    static constexpr qreal trackOpacity = 0.07;

    QList<PopoutSegment*> segments() const { return m_segments; }
    // Reads the bound value again and selects its segment; none when it is in no option.
    void refresh();

protected:
    PopoutSegmentsBase(const QStringList& labels, std::optional<QColor> tint, QWidget* parent);
    void paintEvent(QPaintEvent* event) override;

    // The index of the option holding the bound value; none when no option does.
    virtual std::optional<qsizetype> selectedIndex() const = 0;
    // Sets the bound value to the option at `index`.
    virtual void choose(qsizetype index) = 0;

private:
    QList<PopoutSegment*> m_segments;
};

// A segmented control over a list of values (each value once, identifying its segment): a click
// on a segment sets the binding to its value.
template <typename T> class PopoutSegments final : public PopoutSegmentsBase {
public:
    using Option = typename ValueChoice<T>::Option;

    PopoutSegments(QList<Option> options, Binding<T> selection, std::optional<QColor> tint = std::nullopt,
        QWidget* parent = nullptr)
        : PopoutSegmentsBase(ValueChoice<T> {options, {}}.titles(), tint, parent)
        , m_choice {std::move(options), std::move(selection)}
    {
        refresh();
    }

protected:
    std::optional<qsizetype> selectedIndex() const override { return m_choice.selectedIndex(); }
    void choose(qsizetype index) override { m_choice.choose(index); }

private:
    ValueChoice<T> m_choice;
};

} // namespace pelvane
