#pragma once

#include "widgets/kit/HoverButton.h"

#include <QString>

#include <functional>

namespace pelvane {

// A popout's round icon button, as in its top bar: a symbol on a faint 22 × 22 disc that darkens
// and turns the symbol primary while the pointer rests on it. The disc takes the click.
class PopoutIconButton : public HoverButton {
    Q_OBJECT
public:
    static constexpr int diameter = 22;
    static constexpr qreal symbolSize = 11;
    static constexpr qreal discOpacity = 0.06;
    static constexpr qreal hoveredDiscOpacity = 0.12;

    // `help` is the tool tip, already in the user's language.
    PopoutIconButton(
        QString symbol, const QString& help, std::function<void()> action, QWidget* parent = nullptr);

    const QString& symbol() const { return m_symbol; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
};

} // namespace pelvane
