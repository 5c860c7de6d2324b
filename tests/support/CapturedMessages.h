#pragma once

#include <QStringList>
#include <QtMessageHandler>

namespace pelvane {

// Collects the messages Qt's logging gives to one category while it lives; other messages go on to
// the handler that was there before. One at a time, main thread only.
class CapturedMessages {
public:
    explicit CapturedMessages(const char* category)
        : m_category(category)
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&CapturedMessages::handle);
    }
    ~CapturedMessages()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    CapturedMessages(const CapturedMessages&) = delete;
    CapturedMessages& operator=(const CapturedMessages&) = delete;

    const QStringList& lines() const { return m_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        CapturedMessages* self = s_current;
        if (self && context.category && qstrcmp(context.category, self->m_category) == 0) {
            self->m_lines << message;
            return;
        }
        if (self && self->m_previous)
            self->m_previous(type, context, message);
    }

    static inline CapturedMessages* s_current = nullptr;
    const char* m_category;
    QtMessageHandler m_previous = nullptr;
    QStringList m_lines;
};

} // namespace pelvane
