#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

namespace pelvane {

// The whole content of a defaults file in the INI form QSettings reads and writes: keys without a
// group under [General], a key "group/rest" under [group]; texts escaped and quoted, byte arrays as
// @ByteArray(...), lists joined by ", " (an empty one as @Invalid()), any other value as
// @Variant(...). Read back with QSettings, every value comes back as QSettings would give back its
// own file.
QByteArray iniText(const QMap<QString, QVariant>& values);

} // namespace pelvane
