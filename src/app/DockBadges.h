#pragma once

#include <QMap>
#include <QString>
#include <QUrl>

#include <functional>

namespace pelvane {

class AppBadges;

namespace DockBadges {

// The badges other applications show (unread counts, alerts) as the model keeps them: keyed by the
// canonical path of the application, which `canonical` gives for the text of the application's file URL.
QMap<QString, QString> read(
    const AppBadges& source, const std::function<QString(const QString& url)>& canonical);

} // namespace DockBadges

} // namespace pelvane
