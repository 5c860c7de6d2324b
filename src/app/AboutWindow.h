#pragma once

#include <QString>
#include <QWidget>

class QFont;
class QLabel;
class QPushButton;

namespace pelvane {

class Workspace;

// The About window: the program's icon and name, its version, the copyright line when the build
// has one, the credits with links to two web sites, and "Close". One modeless window, made once and
// shown again on each request; it does not put the application in the foreground. It opens with the
// keyboard on "Close"; Return, Escape and Ctrl+W close it.
class AboutWindow final : public QWidget {
    Q_OBJECT
public:
    // Links open through `workspace`; none leaves them inert.
    explicit AboutWindow(Workspace* workspace, QWidget* parent = nullptr);

    // Shows the window in front and active.
    void present();

    // The credits as rich text: "Designed & developed by", a line break, then the two hosts joined by
    // " & ", each a link to its https site (plain text when no link can be made of it). Every text
    // in it is escaped.
    static QString credits(const QString& firstHost, const QString& secondHost);

    QLabel* creditsLabel() const { return m_credits; }
    // The application's icon above the name.
    QWidget* icon() const { return m_icon; }
    QPushButton* closeButton() const { return m_closeButton; }
    // "Version 0.1.0", from the project's version.
    static QString versionText();

    // The room a title bar's buttons (close, and what else the window manager puts there) take.
    static constexpr int titleBarControls = 120;
    // The width the content keeps so that `title` fits whole in the title bar beside its buttons.
    static int titleWidth(const QString& title, const QFont& font);

private:
    QWidget* m_icon;
    QLabel* m_credits;
    QPushButton* m_closeButton;
};

} // namespace pelvane
