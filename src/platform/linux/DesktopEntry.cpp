/*
 * Turns the text of a desktop entry into fields, and its Exec value into a program with arguments.
 * parse() first collects the raw values of the one group it needs, then undoes the string escapes
 * as it fills each text field; load() only adds reading the file. command() later works on the
 * stored Exec value in two stages: splitExec() removes the quoting and cuts it into arguments,
 * then the field codes are expanded inside each argument. That order keeps spaces or quotes in a
 * target from being read as syntax.
 */
#include "platform/linux/DesktopEntry.h"

#include "core/files/SmallFile.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QUrl>

#include <cerrno>
#include <cstring>

namespace pelvane {

namespace {

const QString groupName = QStringLiteral("Desktop Entry");

// The escapes of a string value: \s, \n, \t, \r and \\. Any other backslash stays as it is, for
// the quoting rules of Exec to see.
QString unescapeString(const QString& value)
{
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash at the very end has nothing to escape and is kept.
        if (c != u'\\' || i + 1 == value.size()) {
            result += c;
            continue;
        }
        const QChar next = value.at(i + 1);
        switch (next.unicode()) {
        case 's':
            result += u' ';
            break;
        case 'n':
            result += u'\n';
            break;
        case 't':
            result += u'\t';
            break;
        case 'r':
            result += u'\r';
            break;
        case '\\':
            result += u'\\';
            break;
        // Both characters are kept, so an escaped quote reaches splitExec() with its backslash.
        default:
            result += c;
            result += next;
            break;
        }
        // Steps over the character just used. Without this, two backslashes followed by "n" would
        // become a backslash and a line break instead of a backslash and "n".
        ++i;
    }
    return result;
}

// The locale suffixes to try, most specific first: lang_COUNTRY@MODIFIER, lang_COUNTRY,
// lang@MODIFIER, lang. The encoding part (".UTF-8") never takes part in matching.
QStringList localeCandidates(const QString& locale)
{
    QString rest = locale;
    QString modifier;
    // The modifier comes after the encoding, so it is cut off first; cutting at the dot first
    // would lose it. "sr_RS.UTF-8@latin" leaves "sr_RS" and "latin", and gives sr_RS@latin, sr_RS,
    // sr@latin, sr.
    if (const auto at = rest.indexOf(u'@'); at >= 0) {
        modifier = rest.mid(at + 1);
        rest.truncate(at);
    }
    if (const auto dot = rest.indexOf(u'.'); dot >= 0)
        rest.truncate(dot);
    QString lang = rest;
    QString country;
    if (const auto underscore = rest.indexOf(u'_'); underscore >= 0) {
        lang = rest.left(underscore);
        country = rest.mid(underscore + 1);
    }
    QStringList result;
    // No candidates means that the caller uses the untranslated key.
    if (lang.isEmpty())
        return result;
    if (!country.isEmpty() && !modifier.isEmpty())
        result << lang + u'_' + country + u'@' + modifier;
    if (!country.isEmpty())
        result << lang + u'_' + country;
    if (!modifier.isEmpty())
        result << lang + u'@' + modifier;
    result << lang;
    return result;
}

bool isSpace(QChar c)
{
    // Escapes are already undone in the Exec value, so it can hold real tabs and line breaks; they
    // separate arguments as a space does.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// What a target is as a local path (for %f, %F); empty for a URL that names no local file.
QString localPath(const QString& target)
{
    // Tested before any URL parsing, because a "#" or "?" in a plain path would be taken for the
    // start of a fragment or query.
    if (target.startsWith(u'/'))
        return target;
    const QUrl url(target);
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// What a target is as a URL (for %u, %U); a path becomes a file URL.
QString urlText(const QString& target)
{
    if (target.startsWith(u'/'))
        return QString::fromUtf8(QUrl::fromLocalFile(target).toEncoded());
    return target;
}

} // namespace

std::expected<DesktopEntry, Error> DesktopEntry::parse(
    const QByteArray& text, const QString& path, const QString& locale)
{
    QHash<QString, QString> keys; // the first assignment of a key wins
    bool inGroup = false;
    bool sawGroup = false;
    for (const QByteArray& rawLine : text.split('\n')) {
        QString line = QString::fromUtf8(rawLine);
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        if (trimmed.startsWith(u'[')) {
            // Stopping at the next header keeps the keys of later groups, such as an action's own
            // Name and Exec, out of this entry.
            if (inGroup)
                break; // the group ended
            inGroup = trimmed == u'[' + groupName + u']';
            sawGroup = sawGroup || inGroup;
            continue;
        }
        if (!inGroup)
            continue;
        // Only the first "=" separates, so "Exec=env A=b" keeps "env A=b" as its value. Lines
        // without one, or with nothing before it, are skipped.
        const auto equals = line.indexOf(u'=');
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        QString value = line.mid(equals + 1);
        // Only blanks typed before the value are dropped. A leading \s survives, since escapes are
        // undone later, and trailing blanks stay.
        qsizetype start = 0;
        while (start < value.size() && (value.at(start) == u' ' || value.at(start) == u'\t'))
            ++start;
        value = value.mid(start);
        if (!key.isEmpty() && !keys.contains(key))
            keys.insert(key, value);
    }
    if (!sawGroup)
        return std::unexpected(Error {QStringLiteral("%1 is not a desktop entry").arg(path)});

    // A missing key reads as an empty string, so absent keys cause no error.
    auto string = [&](const QString& key) { return unescapeString(keys.value(key)); };
    // For "de_CH" this tries Name[de_CH], then Name[de], then plain Name. A translation that is
    // present but empty still wins.
    auto localized = [&](const QString& key) {
        for (const QString& suffix : localeCandidates(locale)) {
            const QString localizedKey = key + u'[' + suffix + u']';
            if (keys.contains(localizedKey))
                return unescapeString(keys.value(localizedKey));
        }
        return string(key);
    };
    // Only the exact word "true" counts; "True", "1" and a missing key are all false.
    auto boolean = [&](const QString& key) { return keys.value(key).trimmed() == u"true"; };

    DesktopEntry entry;
    entry.path = path;
    entry.type = string(QStringLiteral("Type"));
    entry.name = localized(QStringLiteral("Name"));
    entry.exec = string(QStringLiteral("Exec"));
    entry.tryExec = string(QStringLiteral("TryExec"));
    entry.workingDirectory = string(QStringLiteral("Path"));
    entry.icon = localized(QStringLiteral("Icon"));
    entry.startupWMClass = string(QStringLiteral("StartupWMClass"));
    entry.untranslatedName = string(QStringLiteral("Name"));
    entry.genericName = string(QStringLiteral("GenericName"));
    // Lists usually end with a semicolon; skipping empty parts keeps "A;B;" at two items.
    entry.categories = string(QStringLiteral("Categories")).split(u';', Qt::SkipEmptyParts);
    entry.mimeTypes = string(QStringLiteral("MimeType")).split(u';', Qt::SkipEmptyParts);
    entry.terminal = boolean(QStringLiteral("Terminal"));
    entry.noDisplay = boolean(QStringLiteral("NoDisplay"));
    entry.hidden = boolean(QStringLiteral("Hidden"));
    return entry;
}

std::expected<DesktopEntry, Error> DesktopEntry::load(const QString& path, const QString& locale)
{
    // Desktop entries are small; a huge file is not one and is not read.
    constexpr qint64 limit = 1 << 20;
    const auto file = SmallFile::load(path, limit);
    if (!file)
        return std::unexpected(file.error());
    // The load worked but holds no file; this is reported with the system's text for a missing
    // file.
    if (!*file)
        return std::unexpected(
            Error {QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(ENOENT)))});
    return parse((*file)->bytes, path, locale);
}

std::expected<QStringList, Error> DesktopEntry::splitExec(const QString& exec)
{
    QStringList arguments;
    QString current;
    bool inArgument = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (isSpace(c)) {
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
            continue;
        }
        // Kept apart from the text collected so far, so that an empty pair of quotes still counts
        // as an argument here. Quotes do not end an argument either: a"b c"d becomes the single
        // argument "ab cd".
        inArgument = true;
        if (c == u'"') {
            // Inside double quotes a backslash escapes ", `, $ and itself; any other stays literal.
            for (++i;; ++i) {
                if (i >= exec.size())
                    return std::unexpected(Error {QStringLiteral("unterminated quote in \"%1\"").arg(exec)});
                const QChar q = exec.at(i);
                // Leaves the index on the closing quote; the outer loop then steps past it.
                if (q == u'"')
                    break;
                if (q == u'\\' && i + 1 < exec.size()) {
                    const QChar next = exec.at(i + 1);
                    if (next == u'"' || next == u'`' || next == u'$' || next == u'\\') {
                        current += next;
                        // Skips the escaped character, so an escaped quote does not close the
                        // string.
                        ++i;
                        continue;
                    }
                }
                current += q;
            }
        } else if (c == u'\'') {
            // Single quotes are not in the rules, but many entries use them the way a shell does:
            // everything up to the closing quote, literally.
            const auto close = exec.indexOf(u'\'', i + 1);
            if (close < 0)
                return std::unexpected(Error {QStringLiteral("unterminated quote in \"%1\"").arg(exec)});
            current += exec.mid(i + 1, close - i - 1);
            i = close;
        } else if (c == u'\\' && i + 1 < exec.size()) {
            current += exec.at(++i);
        } else {
            current += c;
        }
    }
    // The last argument usually has no space after it to add it to the list.
    if (inArgument)
        arguments << current;
    if (arguments.isEmpty())
        return std::unexpected(Error {QStringLiteral("empty command")});
    return arguments;
}

std::expected<ExecCommand, Error> DesktopEntry::command(const QStringList& targets) const
{
    // Splitting comes before any target is put in, and expanded text is not scanned again, so a
    // "%" in a file name is not taken for a code.
    auto split = splitExec(exec);
    if (!split)
        return std::unexpected(Error {QStringLiteral("%1: %2").arg(path, split.error().description)});

    // Targets that name no local file are left out, so this list can be shorter than the one of
    // URLs; a web address reaches the program through %u or %U but not through %f or %F.
    QStringList paths;
    for (const QString& target : targets) {
        if (const QString local = localPath(target); !local.isEmpty())
            paths << local;
    }
    QStringList urls;
    for (const QString& target : targets)
        urls << urlText(target);

    QStringList result;
    for (const QString& token : *split) {
        // Codes that stand for a list of arguments only count as a whole argument.
        if (token == u"%F") {
            // With an empty list the code adds no argument at all.
            result << paths;
            continue;
        }
        if (token == u"%U") {
            result << urls;
            continue;
        }
        if (token == u"%i") {
            if (!icon.isEmpty())
                result << QStringLiteral("--icon") << icon;
            continue;
        }
        QString expanded;
        bool onlyCodes = true; // a lone code that expands to nothing leaves no argument behind
        for (qsizetype i = 0; i < token.size(); ++i) {
            const QChar c = token.at(i);
            // A "%" at the end of an argument starts no code and is kept as text.
            if (c != u'%' || i + 1 == token.size()) {
                expanded += c;
                onlyCodes = false;
                continue;
            }
            const QChar code = token.at(++i);
            switch (code.unicode()) {
            case '%':
                expanded += u'%';
                onlyCodes = false;
                break;
            case 'f':
                // Without a target the code expands to nothing: "--file=%f" becomes "--file=",
                // while "%f" on its own is dropped below.
                if (!paths.isEmpty())
                    expanded += paths.constFirst();
                break;
            case 'u':
                if (!urls.isEmpty())
                    expanded += urls.constFirst();
                break;
            case 'c':
                expanded += name;
                break;
            case 'k':
                expanded += path;
                break;
            default:
                // %F, %U and %i inside a longer argument, the deprecated %d %D %n %N %v %m and
                // codes nobody defined are all dropped.
                break;
            }
        }
        if (expanded.isEmpty() && onlyCodes)
            continue;
        result << expanded;
    }
    // An Exec of nothing but field codes, such as a lone %f without targets, splits well but
    // leaves no program to start.
    if (result.isEmpty() || result.constFirst().isEmpty())
        return std::unexpected(Error {QStringLiteral("%1 has no command").arg(path)});
    ExecCommand command;
    // Taking the program out first leaves just the arguments in the list.
    command.program = result.takeFirst();
    command.arguments = result;
    return command;
}

bool DesktopEntry::isLaunchable() const
{
    // NoDisplay, Terminal and TryExec play no part here: an entry kept out of menus can still be
    // launched, and whether the program is installed is not checked.
    return type == u"Application" && !hidden && !exec.trimmed().isEmpty();
}

} // namespace pelvane
