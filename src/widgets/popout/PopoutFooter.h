#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QSpacerItem;

namespace pelvane {

// The foot of a popout: a divider, then a row of buttons from the leading end. A flexible space
// among them takes all the room the buttons leave, so the buttons after it sit at the trailing end.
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
    // A new space that pushes the buttons after it to the trailing end.
    static QWidget* flexibleSpace();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* m_buttons;
    QSpacerItem* m_end;
};

} // namespace pelvane
