#include "model/LayoutKeeper.h"

#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "platform/SystemLog.h"

#include "core/files/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <sys/stat.h>
#include <utility>

namespace pelvane {

namespace {

void log(const QString& line)
{
    SystemLog::shared().write(line);
}

// The keeper whose unsaved changes the end of the process writes.
LayoutKeeper* keptAtExit = nullptr;

void saveAtExit()
{
    if (LayoutKeeper* keeper = std::exchange(keptAtExit, nullptr))
        keeper->saveUnsavedChanges();
}

} // namespace

LayoutKeeper::LayoutKeeper(
    LayoutStore store, Clock& clock, Scheduler& scheduler, std::function<const DockLayout&()> current)
    : m_store(std::move(store))
    , m_clock(clock)
    , m_scheduler(scheduler)
    , m_current(std::move(current))
{ }

LayoutKeeper::~LayoutKeeper()
{
    if (keptAtExit == this)
        keptAtExit = nullptr;
}

void LayoutKeeper::saveWhenTheProcessEnds(bool saves)
{
    static bool registered = false;
    if (!saves) {
        if (keptAtExit == this)
            keptAtExit = nullptr;
        return;
    }
    keptAtExit = this;
    if (registered)
        return;
    registered = true;
    // Made now, so that the log outlives the handlers registered after it.
    SystemLog::shared();
    std::atexit(saveAtExit);
    std::at_quick_exit(saveAtExit);
}

DockLayout LayoutKeeper::load(const std::function<DockLayout()>& firstLayout)
{
    Found found = read();
    if (found.layout)
        return std::move(*found.layout);
    DockLayout first = firstLayout();
    if (found.isMissing)
        save(first);
    return first;
}

LayoutKeeper::Found LayoutKeeper::read()
{
    auto read = m_store.read();
    if (!read) {
        log(QStringLiteral("pelvane: could not read layout, starting fresh: ") + read.error().description);
        setAsideUnreadableFile();
        return {};
    }
    if (!*read)
        return Found {std::nullopt, true};
    // Items the program cannot read (a newer program's widget, say) were left out; the next save
    // would lose them for good, so the original file is kept beside it first.
    if ((*read)->leftItemsOut) {
        m_pendingCopyReason = QStringLiteral("unread-items");
        const QStringList& why = (*read)->leftOut;
        m_leftOutCount = why.size();
        constexpr qsizetype shown = 3;
        const bool one = m_leftOutCount == 1;
        QString line
            = QStringLiteral("pelvane: %1 of the layout could not be read and %2 left out; a copy of "
                             "the file, which holds %3, is kept before the first save replaces it: ")
                  .arg(one ? QStringLiteral("1 item") : QStringLiteral("%1 items").arg(m_leftOutCount),
                      one ? QStringLiteral("is") : QStringLiteral("are"),
                      one ? QStringLiteral("it") : QStringLiteral("them"));
        line += why.mid(0, shown).join(QStringLiteral("; "));
        if (why.size() > shown)
            line += QStringLiteral("; and %1 more").arg(why.size() - shown);
        log(line);
    }
    return Found {std::move((*read)->layout), false};
}

QString LayoutKeeper::asideName(const QString& path, const QString& reason) const
{
    const QString stamp = m_clock.now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const QString base = path + u'.' + reason + u'-' + stamp;
    QString name = base;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + u'-' + QString::number(n);
    return name;
}

void LayoutKeeper::setAsideUnreadableFile()
{
    const QString path = m_store.url().toLocalFile();
    // A link to nothing stays, and no save writes through it for the rest of the run: a file that
    // appears at its end later (a synchronized folder mounted late) is the user's, and the layout in
    // memory was never read from it.
    if (!path.isEmpty()) {
        if (const auto target = LayoutStore::danglingLinkTarget(path)) {
            m_untouchedLink = *target;
            return;
        }
    }
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // What is no regular file (a named pipe, a device, a folder, or a link to one) is not the
    // program's to move or copy: it stays as it is, and no save replaces it.
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode))
        return;
    const QString aside = asideName(path, QStringLiteral("unreadable"));
    if (QFile::rename(path, aside)) {
        log(QStringLiteral("pelvane: the unreadable layout was set aside as ") + aside);
        return;
    }
    // It could not be moved: a copy is tried before every save until one is made, and no save
    // replaces the file before that.
    m_pendingCopyReason = QStringLiteral("unreadable");
}

bool LayoutKeeper::keepCopyBeforeSave()
{
    if (!m_pendingCopyReason)
        return true;
    const QString path = m_store.url().toLocalFile();
    if (!QFileInfo::exists(path)) {
        m_pendingCopyReason.reset();
        return true;
    }
    const QString aside = asideName(path, *m_pendingCopyReason);
    if (const auto copied = AtomicFile::copy(path, aside, LayoutStore::maxFileSize,
            {.mode = std::nullopt, .followsLink = true, .keepsExisting = true});
        !copied) {
        // The name changes with the time; the failure is the same one as long as its reason is.
        m_failures.failed(QStringLiteral("the former layout file could not be kept as %1: %2")
                              .arg(aside, copied.error().description),
            QStringLiteral("copy ") + *m_pendingCopyReason);
        return false;
    }
    if (m_pendingCopyReason == QStringLiteral("unread-items"))
        log(QStringLiteral(
            "pelvane: the former layout file, with the %1 that could not be read, was kept as %2")
                .arg(m_leftOutCount == 1 ? QStringLiteral("item")
                                         : QStringLiteral("%1 items").arg(m_leftOutCount),
                    aside));
    else
        log(QStringLiteral("pelvane: the former layout file was kept as ") + aside);
    m_pendingCopyReason.reset();
    return true;
}

void LayoutKeeper::saveNow()
{
    // A failed save leaves the change unsaved: the next change, the quit or the end tries again.
    if (save(m_current()))
        m_unsaved = false;
}

bool LayoutKeeper::save(const DockLayout& layout)
{
    if (m_untouchedLink) {
        m_failures.failed(QStringLiteral("The file \"%1\" is a symbolic link to \"%2\", which did not exist "
                                         "when Pelvane started; nothing is written through it until "
                                         "Pelvane starts again")
                              .arg(m_store.url().toLocalFile(), *m_untouchedLink),
            QStringLiteral("untouched link"));
        return false;
    }
    if (!keepCopyBeforeSave())
        return false;
    const auto saved = m_store.save(layout);
    m_failures.note(saved);
    return saved.has_value();
}

void LayoutKeeper::saveUnsavedChanges()
{
    if (m_unsaved)
        saveNow();
}

void LayoutKeeper::scheduleSave()
{
    m_unsaved = true;
    // Replacing the handle cancels the pending save; the keeper owns the handle, so a save never
    // runs after it is gone.
    m_saveTask = m_scheduler.after(saveDelay, [this] { saveNow(); });
}

} // namespace pelvane
