#pragma once

#include <QStringList>
#include <QtMessageHandler>

#include <gtest/gtest.h>

namespace pelvane {

// Fails the running test if Qt gives a warning, a critical message or worse while the guard lives
// (a painter refused, a layer with no painter, ...); debug and info messages pass. The messages
// are also kept for a test to look at. One at a time, main thread only.
class NoQtMessages {
public:
    NoQtMessages()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&NoQtMessages::handle);
    }
    ~NoQtMessages()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
        if (!m_lines.isEmpty())
            ADD_FAILURE() << m_lines.size() << " Qt message(s), the first: " << m_lines.first().toStdString();
    }
    NoQtMessages(const NoQtMessages&) = delete;
    NoQtMessages& operator=(const NoQtMessages&) = delete;

    const QStringList& lines() const { return m_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        NoQtMessages* self = s_current;
        if (self && (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)) {
            self->m_lines << message;
            return;
        }
        if (self && self->m_previous)
            self->m_previous(type, context, message);
    }

    static inline NoQtMessages* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_lines;
};

} // namespace pelvane
