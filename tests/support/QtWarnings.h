#pragma once

#include <QList>
#include <QObject>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QtMessageHandler>

#include <atomic>

// A warning or critical message from Qt or from the program fails the test that is running: it
// means a painter on a busy device, a connection to a missing signal, a layout given twice, an image
// that does not load… The few lines a platform prints about itself, harmless, are let through by
// name, each with its reason. Debug and info messages pass.

namespace pelvane::QtWarnings {

// What the handler makes of a message: whether it fails the test, and when it does not, why.
struct Verdict {
    bool fails = false;
    QString reason;
};

Verdict judge(QtMsgType type, const char* category, const QString& message);

// Installs the handler, once, in every test program's main.
void install();

// Whether a message failed when no test was running (while the application was made or ended), where
// no test can take the failure: the program's exit status says so instead.
bool failedOutsideTests();

// A line of a program's standard error, as that program prints its messages when started with
// `messagePattern` in QT_MESSAGE_PATTERN: whether it is a warning that fails the test that started it.
// The program runs on a real platform: what only the offscreen platform prints is not let through.
inline constexpr const char* messagePattern = "[%{type}] %{if-category}%{category}: %{endif}%{message}";
Verdict judgeLine(const QString& line);

} // namespace pelvane::QtWarnings

namespace pelvane {

// A message the test provokes on purpose: while it lives, messages of `type` that match `pattern`
// are taken by it instead of failing the test; at its end, a test that did not provoke it fails.
class ExpectedMessage {
public:
    ExpectedMessage(QtMsgType type, const QRegularExpression& pattern);
    ~ExpectedMessage();
    ExpectedMessage(const ExpectedMessage&) = delete;
    ExpectedMessage& operator=(const ExpectedMessage&) = delete;

    // How many messages it took so far.
    int count() const { return m_count.load(); }

    // Takes the message if it is expected; called by the handler.
    static bool take(QtMsgType type, const QString& message);

private:
    QtMsgType m_type;
    QRegularExpression m_pattern;
    std::atomic<int> m_count = 0;
};

} // namespace pelvane

namespace pelvane {

// The standard error of a program a test starts: passed on to the test's own as it comes, and each
// warning the program prints there fails the test. Made before the program starts, with the
// environment the program is given.
class ProgramMessages final : public QObject {
public:
    ProgramMessages(QProcess& process, QProcessEnvironment environment);
    ~ProgramMessages() override;

    // Reads what is left (call once the program ended) and the warnings printed so far.
    QStringList warnings();

private:
    void read();
    void readLine(const QString& line);

    QProcess& m_process;
    QByteArray m_pending;
    QStringList m_warnings;
};

} // namespace pelvane
