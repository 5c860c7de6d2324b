#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QProcess;
class QUrl;

namespace pelvane {

// Hands files, folders and links to the desktop's opener (xdg-open, the program Qt's own opening
// runs as well) and tells whether it took them. The opener ends with a failure status when no
// application could open what it was given ("no method available" on a desktop without a file
// manager), which a start that is not watched never learns. On some desktops the opener waits for
// the application it started and only then ends, with that application's status. When this goes,
// an opener still waiting is ended; the application it started keeps running. Main thread only.
class DesktopOpener final : public QObject {
    Q_OBJECT
public:
    // `handlerQuery` is the desktop's "xdg-mime": asked first which application opens folders; an
    // empty name asks nothing.
    explicit DesktopOpener(QString program = QStringLiteral("xdg-open"),
        QString handlerQuery = QStringLiteral("xdg-mime"), QObject* parent = nullptr);
    ~DesktopOpener() override;

    // Calls `done` once, on the main thread and never before this returns, with whether the opener
    // took `url`. Without the opener program, Qt's own opening decides, by whether it could start one.
    // While the answer is awaited, at most `busyLimit`, the pointer over the program's windows is busy,
    // so that a click shows at once that it was taken. A folder for which the desktop names no
    // application is refused at once: the opener would first try its text browsers for seconds.
    void open(const QUrl& url, std::function<void(bool opened)> done);

    static constexpr int busyLimit = 1500; // milliseconds

private:
    void startOpener(const QString& program, const QUrl& url, const std::function<void(bool)>& answer);
    void endBusy();

    QString m_program;
    QString m_handlerQuery;
    int m_busy = 0; // requests showing the busy pointer
    QList<QPointer<QProcess>> m_running;
};

} // namespace pelvane
