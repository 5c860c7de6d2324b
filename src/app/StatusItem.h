#pragma once

#include "core/layout/DockLayout.h"

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class QActionGroup;
class QMenu;
class QSystemTrayIcon;

namespace pelvane {

class DockModel;
class TrayColors;

// The program's icon in the desktop's system tray, with the menu that switches and creates Docks and
// leads to the settings, help, About and quitting. The menu is rebuilt from the model each time it
// opens; a click on the icon opens it as well. A tray shows no text beside an icon, so the title is
// the icon's tooltip.
class StatusItem : public QObject {
    Q_OBJECT
public:
    // The symbol of the icon.
    static constexpr QLatin1String symbol {"dock.rectangle"};
    // The tooltip when there is no title.
    static constexpr QLatin1String name {"pelvane"};
    // The symbol in the icon theme, installed with the program. A StatusNotifier host draws an icon it
    // is given by such a name in the colours of its own panel.
    static constexpr QLatin1String symbolicName {"pelvane-symbolic"};

    explicit StatusItem(QObject* parent = nullptr);
    ~StatusItem() override;

    // The title shown beside the symbol: the active Dock's name when the layout asks for it, else
    // none (the empty text).
    static QString title(const DockLayout& layout);

    // The model the menu lists and acts on, held weakly; without one the menu is empty.
    DockModel* model() const { return m_model; }
    void setModel(DockModel* model) { m_model = model; }

    // What the tray tells of its colours, held weakly: the symbol is drawn in the tray's colour where
    // it states one, else light or dark to read on the tray's background where that is known, so that
    // it reads on a light tray and on a dark one.
    void setTrayColors(TrayColors* colors);
    // The colour the symbol is drawn in now.
    QColor symbolColor() const;
    // The colour for the symbol: the one the tray states; else, on a known background, the label colour
    // of the appearance that reads on it, as it shows there; else none (the palette's label colour).
    static std::optional<QColor> symbolColorFor(
        std::optional<QColor> stated, std::optional<QColor> background);

    // Puts the icon into the system tray; when there is no tray yet, the icon appears in the one that
    // starts later. Where Qt hands the icon to a StatusNotifier host and the icon theme has the
    // symbolic icon, the icon is that one, by its name, for the host to colour.
    virtual void install();
    // Whether the icon goes to a StatusNotifier host by its name in the icon theme.
    bool isNamedIcon() const { return m_named; }
    // Whether Qt hands tray icons to a StatusNotifier host: it does where a StatusNotifier watcher is
    // registered on the session bus when the first tray icon is made.
    static bool hasStatusNotifierWatcher();
    // True once the icon was put up.
    bool isInstalled() const { return m_tray != nullptr; }
    QSystemTrayIcon* trayIcon() const { return m_tray; }

    const QString& currentTitle() const { return m_title; }
    virtual void setTitle(const QString& title);
    // The tooltip that stands for the title, as Qt's tooltip shows it: the Dock's name in plain
    // text, or "pelvane" without a title.
    QString toolTip() const;

    // The menu; empty until it is about to open.
    QMenu& menu() const { return *m_menu; }
    // Fills the menu afresh from the model, as its opening does.
    void rebuildMenu();

    // Where a menu of `size` opens next to `anchor` (the icon, or the pointer where the tray tells no
    // place): off the screen's edge nearest to it, which the tray's panel lines, within the screen's
    // whole `screen` frame.
    static QPoint menuPosition(const QRect& anchor, const QSize& size, const QRect& screen);

signals:
    // "Settings…", "pelvane Help" and "About pelvane" were chosen.
    void settingsRequested();
    void helpRequested();
    void aboutRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectProfile(const QUuid& id);
    void placeMenu();
    std::optional<QColor> chosenColor() const;
    QIcon icon() const;
    void updateIcon();

    QPointer<DockModel> m_model;
    QPointer<TrayColors> m_trayColors;
    QString m_title;
    std::unique_ptr<QMenu> m_menu;
    QActionGroup* m_docks = nullptr; // the Docks' entries, owned by the menu
    QSystemTrayIcon* m_tray = nullptr;
    bool m_named = false;
};

} // namespace pelvane
