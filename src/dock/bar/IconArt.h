#pragma once

#include "core/items/FolderColor.h"

#include <QIcon>
#include <QString>

namespace pelvane {

// What a Dock icon shows. Only the fields of the icon's own case are meaningful: `icon` for image
// and favicon, `symbol` for link, `folderColor` and `letter` for folder.
struct IconArt {
    enum class Case {
        image, // the image itself, stretched to the square
        link, // a system symbol, white on a blue tile
        favicon, // a web site's icon on a white tile
        folder, // the drawn folder in a tint, with a letter
        calendar, // the live date icon
    };

    Case tag = Case::image;
    QIcon icon;
    QString symbol;
    FolderColor folderColor = FolderColor::blue;
    QString letter;

    static IconArt image(QIcon icon) { return {Case::image, std::move(icon), {}, FolderColor::blue, {}}; }
    static IconArt link(QString symbol) { return {Case::link, {}, std::move(symbol), FolderColor::blue, {}}; }
    static IconArt favicon(QIcon icon) { return {Case::favicon, std::move(icon), {}, FolderColor::blue, {}}; }
    static IconArt folder(FolderColor color, QString letter)
    {
        return {Case::folder, {}, {}, color, std::move(letter)};
    }
    static IconArt calendar() { return {Case::calendar, {}, {}, FolderColor::blue, {}}; }

    // Same case and same payload of that case; icons are the same when they share their pixels.
    friend bool operator==(const IconArt& a, const IconArt& b)
    {
        if (a.tag != b.tag)
            return false;
        switch (a.tag) {
        case Case::image:
        case Case::favicon:
            return a.icon.cacheKey() == b.icon.cacheKey();
        case Case::link:
            return a.symbol == b.symbol;
        case Case::folder:
            return a.folderColor == b.folderColor && a.letter == b.letter;
        case Case::calendar:
            return true;
        }
        return false;
    }
};

} // namespace pelvane
