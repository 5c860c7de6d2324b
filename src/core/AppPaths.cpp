/*
 * Takes relative paths out of the base-directory variables of this process and reports folders
 * whose names the program could not reproduce. usableBaseDirectories decides what remains of one
 * value, and ignoreRelativeBaseDirectories applies that to both tables of variables. That call
 * belongs first, since applicationSupportDirectory follows XDG_DATA_HOME and unrepresentableFolder
 * tests the values as they stand by then.
 */
#include "core/AppPaths.h"

#include <QFile>
#include <QList>
#include <QStandardPaths>

namespace pelvane {

namespace {

// The base-directory variables of single folders, and of lists of folders.
constexpr const char* folderVariables[]
    = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"};
constexpr const char* listVariables[] = {"XDG_DATA_DIRS", "XDG_CONFIG_DIRS"};

bool isList(const QByteArray& variable)
{
    for (const char* name : listVariables)
        if (variable == name)
            return true;
    return false;
}

// Whether the bytes of a path come back the same through the file names the program makes.
bool representable(const QByteArray& path)
{
    // A byte such as 0xFF decodes to U+FFFD, which encodes to three other bytes, so the comparison
    // fails.
    return QFile::encodeName(QFile::decodeName(path)) == path;
}

} // namespace

QString applicationSupportDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

std::optional<QByteArray> usableBaseDirectories(const QByteArray& variable, const QByteArray& value)
{
    if (!isList(variable))
        return value.startsWith('/') ? std::optional(value) : std::nullopt;
    // The list "/a:b::/c" comes out as "/a:/c": empty entries go as well, while order and
    // duplicates stay.
    QList<QByteArray> kept;
    for (const QByteArray& entry : value.split(':'))
        if (entry.startsWith('/'))
            kept << entry;
    return kept.isEmpty() ? std::nullopt : std::optional(kept.join(':'));
}

void ignoreRelativeBaseDirectories()
{
    const auto apply = [](const char* name) {
        if (!qEnvironmentVariableIsSet(name))
            return;
        const QByteArray value = qgetenv(name);
        const auto usable = usableBaseDirectories(name, value);
        // A variable that is set but empty ends here too; removing it lets its default apply.
        if (!usable)
            qunsetenv(name);
        else if (*usable != value)
            qputenv(name, *usable);
    };
    for (const char* name : folderVariables)
        apply(name);
    for (const char* name : listVariables)
        apply(name);
}

std::optional<QString> unrepresentableFolder()
{
    const auto check = [](const char* name, const QString& what) -> std::optional<QString> {
        // An unset variable reads as an empty path, which comes back unchanged and so counts as no
        // problem.
        const QByteArray value = qgetenv(name);
        if (representable(value))
            return std::nullopt;
        return QStringLiteral("%1 (%2 is \"%3\") cannot hold Pelvane's files: its path is not valid UTF-8")
            .arg(what, QLatin1String(name), QString::fromUtf8(value));
    };
    if (auto problem = check("HOME", QStringLiteral("the home folder")))
        return problem;
    for (const char* name : folderVariables)
        if (auto problem = check(name, QStringLiteral("the folder")))
            return problem;
    return std::nullopt;
}

} // namespace pelvane
