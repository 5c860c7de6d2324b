#include "app/StatusItem.h"

#include "core/Texts.h"
#include "dock/profiles/ProfileColorLook.h"
#include "model/DockModel.h"
#include "platform/SystemLog.h"
#include "platform/TrayColors.h"
#include "widgets/kit/MenuText.h"
#include "widgets/kit/PaintedIconEngine.h"
#include "widgets/kit/SymbolIcon.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace pelvane {

namespace {

// The colour swatch beside a Dock's name, in points.
constexpr qreal swatchDiameter = 10;
// The first nine Docks show the global keys that switch to them.
constexpr qsizetype shortcutCount = 9;
// The check drawn into the active Dock's swatch, as a share of the swatch.
constexpr qreal checkShare = 0.9;

// A Dock's swatch that carries the entry's check mark inside while the entry is checked: menu styles
// such as Fusion draw an entry's icon in place of its check mark, which would leave the active Dock
// unmarked once the Docks have colours.
class CheckedSwatchEngine final : public PaintedIconEngine {
public:
    explicit CheckedSwatchEngine(std::optional<ProfileColor> color)
        : m_color(color)
        , m_swatch(color ? swatch(*color, swatchDiameter) : emptySwatch(swatchDiameter))
    { }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        m_swatch.paint(painter, rect, Qt::AlignCenter, mode, state);
        if (state == QIcon::On) {
            const QColor check = m_color ? QColor(Qt::white) : SystemColors::label();
            Symbols::draw(*painter, rect, u"checkmark", check, rect.height() * checkShare);
        }
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_swatch.actualSize(size, mode, state);
    }

    QIconEngine* clone() const override { return new CheckedSwatchEngine(m_color); }
    QString key() const override { return QStringLiteral("pelvane-checked-swatch"); }

private:
    std::optional<ProfileColor> m_color;
    QIcon m_swatch;
};

} // namespace

StatusItem::StatusItem(QObject* parent)
    : QObject(parent)
    , m_menu(std::make_unique<QMenu>())
{
    connect(m_menu.get(), &QMenu::aboutToShow, this, &StatusItem::rebuildMenu);
    m_menu->installEventFilter(this);
    // The application hears of a change of the desktop's colours; the filter sees only its own events.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

StatusItem::~StatusItem() = default;

QString StatusItem::title(const DockLayout& layout)
{
    return layout.settings.showsProfileNameInMenuBar ? layout.activeProfile().name : QString();
}

void StatusItem::install()
{
    if (m_tray)
        return;
    // Qt watches for a tray that starts later and puts the icon into it then.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        SystemLog::shared().write(QStringLiteral(
            "pelvane: no system tray to show the Dock's icon in; the Dock's own menu has the settings"));
    // Decided once, as Qt decides where its tray icons go once.
    m_named = hasStatusNotifierWatcher() && QIcon::hasThemeIcon(symbolicName);
    m_tray = new QSystemTrayIcon(icon(), this);
    m_tray->setToolTip(toolTip());
    m_tray->setContextMenu(m_menu.get());
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            m_menu->popup(QCursor::pos());
    });
    m_tray->show();
}

bool StatusItem::eventFilter(QObject* watched, QEvent* event)
{
    // Placed once Qt has placed it, before it is on screen.
    if (watched == m_menu.get() && event->type() == QEvent::Show)
        placeMenu();
    // A desktop that changes its colours may repaint its tray as well.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange) {
        if (m_trayColors)
            m_trayColors->refresh();
        updateIcon();
    }
    return QObject::eventFilter(watched, event);
}

void StatusItem::placeMenu()
{
    // Qt keeps a menu within the work area, which leaves out the tray's panel and any band reserved
    // beside it (the Dock's own): the menu of an icon on a bottom panel would open that far above it.
    QRect anchor = m_tray ? m_tray->geometry() : QRect();
    if (!anchor.isValid())
        anchor = QRect(QCursor::pos(), QSize(1, 1));
    QScreen* screen = QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    m_menu->move(menuPosition(anchor, m_menu->size(), screen->geometry()));
}

QPoint StatusItem::menuPosition(const QRect& anchor, const QSize& size, const QRect& screen)
{
    const QPoint centre = anchor.center();
    const int toLeft = centre.x() - screen.left();
    const int toRight = screen.right() - centre.x();
    const int toTop = centre.y() - screen.top();
    const int toBottom = screen.bottom() - centre.y();
    // Most panels run along the top or the bottom: an icon in a corner sits on one of those.
    const bool onSide = 2 * std::min(toLeft, toRight) < std::min(toTop, toBottom);
    QPoint position;
    if (onSide && toLeft <= toRight)
        position = {anchor.right() + 1, anchor.top()};
    else if (onSide)
        position = {anchor.left() - size.width(), anchor.top()};
    else if (toBottom <= toTop)
        position = {anchor.left(), anchor.top() - size.height()};
    else
        position = {anchor.left(), anchor.bottom() + 1};
    // Along the panel it stays on the screen; a menu taller or wider than the screen starts at its
    // top-left corner.
    position.setX(std::max(screen.left(), std::min(position.x(), screen.right() + 1 - size.width())));
    position.setY(std::max(screen.top(), std::min(position.y(), screen.bottom() + 1 - size.height())));
    return position;
}

void StatusItem::setTrayColors(TrayColors* colors)
{
    if (m_trayColors)
        disconnect(m_trayColors, nullptr, this, nullptr);
    m_trayColors = colors;
    if (m_trayColors)
        connect(m_trayColors, &TrayColors::changed, this, &StatusItem::updateIcon);
    updateIcon();
}

std::optional<QColor> StatusItem::symbolColorFor(
    std::optional<QColor> stated, std::optional<QColor> background)
{
    if (stated)
        return stated;
    if (!background)
        return std::nullopt;
    // Opaque, as the translucent label shows on that background: the tray's own icons are opaque, and
    // the symbol's contrast does not then hang on how the tray blends it.
    const QColor label = SystemColors::label(SystemColors::appearanceOver(*background));
    const auto blend = [&](int ours, int theirs) {
        return int(std::lround(label.alphaF() * ours + (1 - label.alphaF()) * theirs));
    };
    return QColor(blend(label.red(), background->red()), blend(label.green(), background->green()),
        blend(label.blue(), background->blue()));
}

std::optional<QColor> StatusItem::chosenColor() const
{
    if (!m_trayColors)
        return std::nullopt;
    return symbolColorFor(m_trayColors->foreground(), m_trayColors->background());
}

QColor StatusItem::symbolColor() const
{
    // A tray that tells nothing is taken to follow the application's palette, as the menu does.
    return chosenColor().value_or(SystemColors::label());
}

bool StatusItem::hasStatusNotifierWatcher()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface()
        && bus.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher"));
}

QIcon StatusItem::icon() const
{
    // Qt hands a host the name of an icon from the theme, and only pixels of any other.
    if (m_named)
        return QIcon::fromTheme(symbolicName);
    return symbolIcon(symbol, chosenColor());
}

void StatusItem::updateIcon()
{
    if (m_tray && !m_named)
        m_tray->setIcon(icon());
}

void StatusItem::setTitle(const QString& title)
{
    m_title = title;
    if (m_tray)
        m_tray->setToolTip(toolTip());
}

QString StatusItem::toolTip() const
{
    const QString text = m_title.isEmpty() ? QString(name) : m_title;
    // Qt's tooltip takes text that looks like markup for rich text; a Dock's name is shown as typed.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

void StatusItem::rebuildMenu()
{
    m_menu->clear();
    // The Docks are one-of-many: the menu marks them with radio marks, not check boxes.
    delete m_docks;
    m_docks = nullptr;
    if (!m_model)
        return;

    const DockLayout& layout = m_model->layout();
    const QList<DockProfile>& profiles = layout.profiles();
    const bool anyColor
        = std::ranges::any_of(profiles, [](const DockProfile& profile) { return profile.color.has_value(); });
    m_docks = new QActionGroup(m_menu.get());
    m_docks->setExclusive(true);
    for (qsizetype i = 0; i < profiles.size(); ++i) {
        const DockProfile& profile = profiles.at(i);
        const QUuid id = profile.id;
        QAction* action
            = m_menu->addAction(plainMenuText(profile.name), this, [this, id] { selectProfile(id); });
        if (i < shortcutCount) {
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key(Qt::Key_1 + i)));
            action->setShortcutVisibleInContextMenu(true);
        }
        if (anyColor)
            action->setIcon(QIcon(new CheckedSwatchEngine(profile.color)));
        action->setCheckable(true);
        action->setChecked(id == layout.activeProfileID());
        m_docks->addAction(action);
    }
    m_menu->addSeparator();

    const QPointer<DockModel> model = m_model;
    m_menu->addAction(Text::localized("New Empty Dock"), this, [model] {
        if (model)
            model->addEmptyProfile();
    });
    m_menu->addAction(Text::localized("New Dock from Current"), this, [model] {
        if (model)
            model->duplicateProfile();
    });
    // A tray menu is no window that takes keys, and nothing else answers these entries' keys: they
    // show none. The Docks' keys above are the desktop-wide hot keys, which work from anywhere.
    m_menu->addAction(Text::localized("Settings…"), this, &StatusItem::settingsRequested);
    m_menu->addAction(Text::localized("pelvane Help"), this, &StatusItem::helpRequested);
    m_menu->addAction(Text::localized("About pelvane"), this, &StatusItem::aboutRequested);
    m_menu->addSeparator();
    // Leaves the event loop at once, as an ending signal does: the way out writes the layout, and
    // closing every window first would only hold up the end.
    m_menu->addAction(Text::localized("Quit pelvane"), this, [] { QCoreApplication::exit(0); });
}

void StatusItem::selectProfile(const QUuid& id)
{
    // The menu may have been opened before the Dock was deleted elsewhere.
    if (!m_model)
        return;
    const QList<DockProfile>& profiles = m_model->layout().profiles();
    if (std::ranges::none_of(profiles, [&](const DockProfile& profile) { return profile.id == id; }))
        return;
    m_model->switchProfile(id);
}

} // namespace pelvane
