#include "core/items/FolderSettings.h"

#include <QTextBoundaryFinder>

namespace pelvane {

namespace {

const QString nameKey = QStringLiteral("name");
const QString colorKey = QStringLiteral("color");
const QString letterKey = QStringLiteral("letter");
const QString showsNameKey = QStringLiteral("showsName");
const QString displayKey = QStringLiteral("display");
const QString sortKey = QStringLiteral("sort");

// The first user-perceived character, so a letter with combining marks stays whole.
QString firstGrapheme(const QString& text)
{
    if (text.isEmpty())
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    return text.left(end > 0 ? end : text.size());
}

} // namespace

std::optional<QString> folderName(const DockItem& item)
{
    const auto found = item.settings.constFind(nameKey);
    if (found == item.settings.cend() || found->isEmpty())
        return std::nullopt;
    return *found;
}

std::optional<FolderColor> folderColor(const DockItem& item)
{
    const auto found = item.settings.constFind(colorKey);
    if (found == item.settings.cend())
        return std::nullopt;
    return fromRawName<FolderColor>(*found);
}

QString folderLetter(const DockItem& item)
{
    const auto found = item.settings.constFind(letterKey);
    if (found != item.settings.cend())
        return *found;
    // Full case mapping: a German sharp s becomes "SS".
    return firstGrapheme(item.title()).toUpper();
}

bool showsFolderName(const DockItem& item)
{
    return item.settings.value(showsNameKey) == QLatin1String("1");
}

bool opensAsStack(const DockItem& item)
{
    const auto found = item.settings.constFind(displayKey);
    return found == item.settings.cend() || *found != QLatin1String("finder");
}

FolderSort folderSort(const DockItem& item)
{
    const auto found = item.settings.constFind(sortKey);
    if (found == item.settings.cend())
        return FolderSort::dateAdded;
    return fromRawName<FolderSort>(*found).value_or(FolderSort::dateAdded);
}

} // namespace pelvane
