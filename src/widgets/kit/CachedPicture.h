#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QPainter;

namespace pelvane {

// A drawing that stays the same while its size and looks do (a card's or the bar's background),
// drawn once into a pixmap kept under a key and copied from there. Smooth shapes over many rows
// are costly to fill; a pixmap placed on whole pixels is a plain copy.
class CachedPicture {
public:
    // Draws what `paint` draws into (0, 0, size), at the painter's origin. `key` names everything
    // the drawing depends on besides the size. Under a transform that is more than a translation
    // by whole pixels, `paint` draws directly.
    static void draw(
        QPainter& painter, const QString& key, QSize size, const std::function<void(QPainter&)>& paint);
};

} // namespace pelvane
