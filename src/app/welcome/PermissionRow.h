#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;

namespace pelvane {

class SpringValue;

// One thing the welcome window needs of the system: its symbol in a tinted circle, its name and what
// it is for, and at the trailing end either the button that `actionTitle` names or, once there, a
// green check mark that scales and fades in on a spring.
class PermissionRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int padding = 12;
    static constexpr qreal cornerRadius = 12;
    static constexpr qreal fillOpacity = 0.05;

    PermissionRow(const QString& symbol, const QString& title, const QString& detail,
        const QString& actionTitle, std::function<void()> action, QWidget* parent = nullptr);

    bool isGranted() const { return m_granted; }
    // Shows the check mark or the button; the mark moves on the spring when `animated`.
    void setGranted(bool granted, bool animated);

    QPushButton* allowButton() const { return m_allow; }
    QWidget* checkmark() const { return m_checkmark; }
    // How far the check mark has come in: 0 gone, 1 whole.
    SpringValue& motion() const { return *m_motion; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_granted = false;
    QPushButton* m_allow;
    QWidget* m_checkmark;
    SpringValue* m_motion;
};

} // namespace pelvane
