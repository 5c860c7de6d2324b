#pragma once

#include <QByteArray>
#include <QFile>
#include <QLatin1String>
#include <QString>
#include <gtest/gtest.h>

namespace pelvane::testing {

// The bytes of tests/fixtures/<folder>/<name>; a file that cannot be read fails the test reading it.
inline QByteArray fixtureFile(const char* folder, const char* name)
{
    QFile file(QStringLiteral(PELVANE_FIXTURES "/") + QLatin1String(folder) + u'/' + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << folder << '/' << name;
    return file.readAll();
}

} // namespace pelvane::testing
