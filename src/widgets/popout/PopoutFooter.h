#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;

namespace pelvane {

// The foot of a popout: a divider, then a row of buttons from the leading end.
class PopoutFooter final : public QWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 8;
    static constexpr int buttonSpacing = 4;
    static constexpr int dividerHeight = 1;

    // The footer takes ownership of the buttons.
    explicit PopoutFooter(const QList<QWidget*>& buttons = {}, QWidget* parent = nullptr);

    // Adds a button after the others.
    void addButton(QWidget* button);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* m_buttons;
};

} // namespace pelvane
