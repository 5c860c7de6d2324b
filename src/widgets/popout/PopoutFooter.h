#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QSpacerItem;

namespace pelvane {

// The foot of a popout: a divider, then a row of buttons from the leading end. A flexible space
// among them takes all the room the buttons leave, so the buttons after it sit at the trailing end.
// While none of its buttons is shown (a tool the desktop lacks hides its button), the footer hides
// itself: no divider stands over nothing, and the popout ends with its last section.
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

    // Whether any button is shown, or would be once the footer is: flexible spaces do not count.
    bool holdsButtons() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Hides the footer while it holds no button, and shows it again once it does.
    void followButtons();

    QHBoxLayout* m_buttons;
    QSpacerItem* m_end;
    QList<QPointer<QWidget>> m_contents; // the buttons and spaces, in order
    bool m_hiddenWhileEmpty = false;
};

} // namespace pelvane
