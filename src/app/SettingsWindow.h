#pragma once

#include "app/SettingsServices.h"
#include "app/SettingsTab.h"
#include "core/bar/VisibleBar.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QStackedWidget;
class QTabBar;

namespace pelvane {

class DockModel;
class Foreground;

// The one settings window: six tabs over the model, built once and kept for the run, so every tab
// keeps its state between openings. It is as large as the shown tab's content asks, resized with
// its top-left corner in place at each change of tab; the user cannot resize it. Its frame, the window
// manager's title bar included, stays within the screen's available area and clear of the Dock's
// shown bar (with or without the band the Dock reserves); where that room is smaller than the content,
// the window fills it and the content scrolls. The frame is known only once the window manager has
// framed the window, so the window is fitted again then.
// While it is open the application is in the foreground. It opens with the keyboard on the first
// control of the shown page. Ctrl+Tab and Ctrl+Shift+Tab switch tabs; Escape and Ctrl+W close it.
class SettingsWindow final : public QWidget {
    Q_OBJECT
public:
    SettingsWindow(DockModel& model, Foreground& foreground, const SettingsServices& services,
        QWidget* parent = nullptr);
    ~SettingsWindow() override;

    // Shows the window in front and active, on `tab` when it names one (an unknown name keeps the
    // tab shown). Counts in the foreground only when the window was not open yet.
    void present(const std::optional<QString>& tab);

    // Where the Dock's bar is shown (screen coordinates), which the window keeps clear of; none while
    // the bar is hidden. Without a lookup only the screen's available area counts.
    using BarLookup = std::function<std::optional<VisibleBar>()>;
    void setDockBar(BarLookup bar) { m_dockBar = std::move(bar); }

    // Shows the first tab of this identifier; false, with the tab kept, when no tab has it.
    bool selectTab(const QString& identifier);
    // The identifier of the tab shown.
    QString currentTab() const;

    // The area the tab's content fills.
    QWidget* contentArea() const;
    QTabBar* tabBar() const { return m_tabBar; }
    // The first control of the shown page that Tab reaches; none when it has none.
    QWidget* firstControl() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showTab(int index);
    // Puts the keyboard on the first control of the shown page (on the tab bar when it has none),
    // its focus drawn.
    void focusFirstControl();
    // Where the window's frame may lie: its screen's available area less the side of the Dock's bar
    // and the gap before it, in Qt's coordinates.
    QRect room() const;
    // The window manager's frame around the window, as far as it is known.
    QSize decoration() const;
    // What of the shown content the window's screen has room for, below the tab bar.
    QSize roomForContent() const;
    // Shows all of the content where the screen has room for it, else scrolls it.
    void fitToScreen();
    // Moves the window back onto its screen's available area where it reaches beyond it.
    void keepOnScreen();

    Foreground& m_foreground;
    QList<SettingsTab> m_tabs;
    QTabBar* m_tabBar;
    QStackedWidget* m_pages;
    QScrollArea* m_scroller;
    BarLookup m_dockBar;
    // The decoration the window was last fitted with.
    QSize m_fittedDecoration;
    // True from opening the window to its activation, whose focus the style is to draw.
    bool m_drawFocusOnOpen = false;
    // True from the foreground's enter() for this window to its leave().
    bool m_counted = false;
};

} // namespace pelvane
