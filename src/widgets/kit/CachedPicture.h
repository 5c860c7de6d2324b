#pragma once

#include <QSize>

#include <array>
#include <functional>
#include <string_view>

class QPainter;

namespace pelvane {

// A drawing that stays the same while its size and looks do (a card's or the bar's background),
// drawn once into a picture kept under a key and copied from there. Smooth shapes over many rows
// are costly to fill; a picture placed on whole pixels is a plain copy.
class CachedPicture {
public:
    // Everything a drawing depends on besides its size: a name of static storage (a literal) and
    // numbers (a colour's value, a radius in 64ths of a pixel). Looking it up makes no text, so a
    // picture can be looked up at every frame of a motion.
    struct Key {
        std::string_view name;
        std::array<qint64, 3> values {};
    };

    // Draws what `paint` draws into (0, 0, size), at the painter's origin. Under a transform that is
    // more than a translation by whole pixels, `paint` draws directly.
    static void draw(
        QPainter& painter, const Key& key, QSize size, const std::function<void(QPainter&)>& paint);
};

} // namespace pelvane
