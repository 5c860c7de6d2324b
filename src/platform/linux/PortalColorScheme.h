#pragma once

#include "platform/ColorSchemeSource.h"

#include <QDBusConnection>

class QDBusMessage;
class QDBusServiceWatcher;
class QVariant;

namespace pelvane {

// The colour-scheme preference of the desktop portal (org.freedesktop.portal.Settings, key
// "color-scheme" of "org.freedesktop.appearance": 1 prefers dark, 2 prefers light, 0 no preference),
// which GNOME, KDE Plasma and other desktops keep. Read when the portal is there (at the start, and
// whenever it comes onto the bus) and followed through its SettingChanged signal; a portal that is
// not running is not started. Without a portal, or with a value it does not know, there is no
// preference. Nothing is polled: only the portal's signal and its coming and going wake it.
class PortalColorScheme final : public ColorSchemeSource {
    Q_OBJECT
public:
    static constexpr QLatin1StringView service {"org.freedesktop.portal.Desktop"};
    static constexpr QLatin1StringView path {"/org/freedesktop/portal/desktop"};
    static constexpr QLatin1StringView interfaceName {"org.freedesktop.portal.Settings"};
    static constexpr QLatin1StringView settingsNamespace {"org.freedesktop.appearance"};
    static constexpr QLatin1StringView key {"color-scheme"};
    // How long the start waits for a running portal's answer.
    static constexpr int readTimeoutMs = 1000;

    // Without a connected bus there is never a preference.
    explicit PortalColorScheme(QDBusConnection connection, QObject* parent = nullptr);
    ~PortalColorScheme() override;

    Preference preference() const override { return m_preference; }

    // The preference a value of the setting stands for; a value of another type, or a number the
    // portal does not define, is none.
    static Preference fromValue(const QVariant& value);

private slots:
    void settingChanged(const QDBusMessage& message);

private:
    // Asks the portal, waiting for the answer (at the start) or not (when it comes onto the bus).
    void read(bool wait);
    // The answer's value lies inside `depth` variants.
    void readReply(const QDBusMessage& reply, int depth);
    void setPreference(Preference preference);

    QDBusConnection m_connection;
    QDBusServiceWatcher* m_watcher;
    Preference m_preference = Preference::none;
    // Counts the reads; an answer to one that a later one overtook is dropped.
    quint64 m_generation = 0;
};

} // namespace pelvane
