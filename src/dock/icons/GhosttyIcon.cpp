#include "dock/icons/GhosttyIcon.h"

#include "core/AppPaths.h"

#include <QDir>

namespace pelvane {

namespace {

// Blanks are space separators and tabs; line breaks never reach here.
bool isBlank(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QStringView trimmed(QStringView text, bool (*drop)(QChar))
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && drop(text[begin]))
        ++begin;
    while (end > begin && drop(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QStringView trimmedBlanks(QStringView text)
{
    return trimmed(text, isBlank);
}

bool isQuote(QChar c)
{
    return c == u'"';
}

constexpr QStringView settingKey = u"macos-icon";

} // namespace

QList<QUrl> GhosttyIcon::configURLs()
{
    const QDir home(QDir::homePath());
    const QDir support(applicationSupportDirectory());
    return {
        QUrl::fromLocalFile(home.filePath(QStringLiteral(".config/ghostty/config"))),
        QUrl::fromLocalFile(
            support.filePath(QString::fromLatin1(bundleIdentifier) + QStringLiteral("/config"))),
    };
}

std::optional<QString> GhosttyIcon::imageName(QStringView config)
{
    QList<QStringView> lines;
    for (QStringView line : config.tokenize(u'\n', Qt::SkipEmptyParts)) {
        // A file saved with CR LF line ends is read line by line like any other.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.isEmpty())
            lines << line;
    }
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QStringView line = *it;
        if (trimmedBlanks(line).startsWith(u'#'))
            continue;
        // Leading "=" are skipped; the line is cut at the first "=" after them. The parts are
        // taken before trimming, so "macos-icon=" is no assignment while "macos-icon= " is one
        // with an empty value.
        qsizetype start = 0;
        while (start < line.size() && line[start] == u'=')
            ++start;
        const qsizetype cut = line.indexOf(u'=', start);
        if (cut < 0)
            continue;
        const QStringView keyPart = line.sliced(start, cut - start);
        const QStringView valuePart = line.sliced(cut + 1);
        if (keyPart.isEmpty() || valuePart.isEmpty())
            continue;
        if (trimmedBlanks(keyPart) != settingKey)
            continue;
        const QStringView value = trimmed(trimmedBlanks(valuePart), isQuote);
        for (const char* known : iconValues) {
            if (value == QLatin1String(known)) {
                QString name = value.toString();
                name[0] = name[0].toUpper();
                return name + QStringLiteral("Image");
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace pelvane
