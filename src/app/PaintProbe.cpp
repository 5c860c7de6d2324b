/*
 * Records the application's paint events when environment variables ask for it: window sizes and
 * painted areas go to a file, the time of the first paint to standard error. fromEnvironment()
 * returns null when neither is wanted; otherwise it installs the probe as an event filter on the
 * application, which stays until the probe is destroyed. Events are only watched and always passed
 * on.
 */
#include "app/PaintProbe.h"

#include <QApplication>
#include <QPaintEvent>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace pelvane {

std::unique_ptr<PaintProbe> PaintProbe::fromEnvironment()
{
    const QString path = qEnvironmentVariable("PELVANE_REPAINT_LOG");
    const bool marksFirstPaint = qEnvironmentVariable("PELVANE_FIRST_PAINT") == QLatin1String("1");
    if (path.isEmpty() && !marksFirstPaint)
        return nullptr;
    std::unique_ptr<PaintProbe> probe(new PaintProbe);
    probe->m_started.start();
    probe->m_marksFirstPaint = marksFirstPaint;
    if (!path.isEmpty()) {
        probe->m_log = std::make_unique<QFile>(path);
        // Without a file that opens, the probe still runs and can mark the first paint.
        if (!probe->m_log->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            probe->m_log.reset();
    }
    qApp->installEventFilter(probe.get());
    return probe;
}

PaintProbe::~PaintProbe()
{
    // The application may be gone before the probe; qApp is null then.
    if (qApp)
        qApp->removeEventFilter(this);
}

bool PaintProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    QWidget* window = widget->window();
    if (!window->isVisible())
        return false;
    if (m_marksFirstPaint) {
        m_marksFirstPaint = false;
        timespec now {};
        clock_gettime(CLOCK_REALTIME, &now);
        std::fprintf(stderr, "first paint %lld\n", qint64(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
        std::fflush(stderr);
    }
    if (!m_log)
        return false;
    if (window->size() != m_window) {
        m_window = window->size();
        m_log->write(
            QStringLiteral("window %1 %2\n").arg(m_window.width()).arg(m_window.height()).toLatin1());
    }
    // Moved into window coordinates: a widget at 10, 20 that paints 5 by 5 at its own origin is
    // logged as "10 20 5 5" after the milliseconds.
    const QRect area = static_cast<QPaintEvent*>(event)->region().boundingRect().translated(
        widget->mapTo(window, QPoint()));
    m_log->write(QStringLiteral("%1 %2 %3 %4 %5\n")
                     .arg(m_started.elapsed())
                     .arg(area.x())
                     .arg(area.y())
                     .arg(area.width())
                     .arg(area.height())
                     .toLatin1());
    m_log->flush();
    return false;
}

} // namespace pelvane
