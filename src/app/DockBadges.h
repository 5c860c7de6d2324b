#pragma once

#include <QMap>
#include <QString>

#include <functional>

namespace pelvane {

class AppBadges;

namespace DockBadges {

// The badges other applications show (unread counts, alerts) as the model keeps them: keyed by the
// canonical path of the application, which `key` gives for the path of the application's file as the
// source names it.
QMap<QString, QString> read(const AppBadges& source, const std::function<QString(const QString& path)>& key);

} // namespace DockBadges

} // namespace pelvane
