#pragma once

#include "widgets/kit/HoverButton.h"

#include <QString>

#include <functional>
#include <optional>

namespace pelvane {

// A plain text button of a popout's footer, with an optional symbol before its title; a faint
// rounded highlight shows while the pointer rests on it. A click runs the action and then, for a
// button that `closes`, closes the whole popout. Disabled, it is drawn faint, without the highlight.
class PopoutButton final : public HoverButton {
    Q_OBJECT
public:
    static constexpr qreal symbolSize = 11;
    static constexpr int spacing = 5;
    static constexpr int horizontalPadding = 8;
    static constexpr int verticalPadding = 5;
    static constexpr qreal radius = 6;
    static constexpr qreal hoverOpacity = 0.1;
    static constexpr qreal disabledOpacity = 0.4;

    // The title is shown as given (the caller puts it in the user's language).
    PopoutButton(const QString& title, std::optional<QString> systemImage, bool closes,
        std::function<void()> action, QWidget* parent = nullptr);

    bool closes() const { return m_closes; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void run();

    std::optional<QString> m_systemImage;
    bool m_closes;
    std::function<void()> m_action;
};

} // namespace pelvane
