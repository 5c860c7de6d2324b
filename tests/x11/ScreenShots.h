#pragma once

#include "support/Patience.h"

#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace pelvane::testing {

// The whole screen as the server shows it now.
inline QImage screenShot()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// The screen once two shots in a row agree within `area`: whatever was drawn has been composited.
inline QImage settledShot(const QRect& area)
{
    QImage last = screenShot();
    QImage settled;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QImage next = screenShot();
            const bool same = next.copy(area) == last.copy(area);
            last = next;
            if (same)
                settled = next;
            return same;
        },
        patienceMs));
    return settled;
}

} // namespace pelvane::testing
