/*
 * Derives a folder's look and behaviour from the texts in its item's settings map. Each reader
 * looks up one key, keeps no state and writes nothing back, so the calls need no order.
 */
#include "core/items/FolderSettings.h"

#include <QTextBoundaryFinder>

namespace pelvane {

namespace {

// The first user-perceived character, so a letter with combining marks stays whole.
QString firstGrapheme(const QString& text)
{
    if (text.isEmpty())
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // toNextBoundary gives -1 when it finds no boundary, and the whole text is then kept. For "e"
    // plus a combining accent, end is 2, so both stay.
    const qsizetype end = finder.toNextBoundary();
    return text.left(end > 0 ? end : text.size());
}

} // namespace

std::optional<QString> folderName(const DockItem& item)
{
    const auto found = item.settings.constFind(folderSettingKeys::name);
    if (found == item.settings.cend() || found->isEmpty())
        return std::nullopt;
    return *found;
}

std::optional<FolderColor> folderColor(const DockItem& item)
{
    const auto found = item.settings.constFind(folderSettingKeys::color);
    if (found == item.settings.cend())
        return std::nullopt;
    return fromRawName<FolderColor>(*found);
}

QString folderLetter(const DockItem& item)
{
    // Presence decides here, not content: unlike in folderName, a stored empty text counts and
    // does not fall back to the title.
    const auto found = item.settings.constFind(folderSettingKeys::letter);
    if (found != item.settings.cend())
        return *found;
    // Full case mapping: a German sharp s becomes "SS".
    return firstGrapheme(item.title()).toUpper();
}

bool showsFolderName(const DockItem& item)
{
    // A missing key yields a null string, which differs from "1".
    return item.settings.value(folderSettingKeys::showsName) == QLatin1String("1");
}

bool opensAsStack(const DockItem& item)
{
    const auto found = item.settings.constFind(folderSettingKeys::display);
    // The match is exact, so "Finder" still opens a stack.
    return found == item.settings.cend() || *found != QLatin1String("finder");
}

FolderSort folderSort(const DockItem& item)
{
    const auto found = item.settings.constFind(folderSettingKeys::sort);
    if (found == item.settings.cend())
        return FolderSort::dateAdded;
    return fromRawName<FolderSort>(*found).value_or(FolderSort::dateAdded);
}

} // namespace pelvane
