#pragma once

#include <QAbstractButton>

namespace pelvane {

// A popout's push button: 22 high with its title 10 in from each side, filled with the brand
// colour (prominent) or a white that suits the appearance (plain), darker or lighter while pressed,
// at 45 % opacity while disabled. No hover effect.
class PopoutPushButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int buttonHeight = 22;
    static constexpr int horizontalPadding = 10;
    static constexpr qreal radius = 6;
    static constexpr qreal disabledOpacity = 0.45;

    PopoutPushButton(const QString& title, bool isProminent, QWidget* parent = nullptr);

    bool isProminent() const { return m_prominent; }
    // The fill as drawn now.
    QColor fill() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_prominent;
};

} // namespace pelvane
