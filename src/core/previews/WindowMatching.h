#pragma once

#include <QRectF>
#include <QString>
#include <optional>

namespace pelvane {

// How a listed window finds its picture among the captured ones, and the key under which its last
// picture is kept. Frames are in the window list's coordinates (origin at the top left).
struct WindowMatching {
    // Frames that differ by less than this in each of x, y, width and height are the same window.
    static constexpr qreal frameTolerance = 3;

    // "pid:title:x:y", the coordinates truncated toward zero; a window without a frame uses 0, 0.
    static QString thumbnailKey(qint32 pid, const QString& title, const std::optional<QRectF>& frame);

    static bool sameFrame(const QRectF& a, const QRectF& b);

    // The index of the first shot whose frame matches `frame`; without one, the first whose title is
    // exactly `title` when that is not empty (two untitled windows are never the same); else none.
    // `Shots` is any list of values with `title` and `frame`.
    template <typename Shots>
    static std::optional<qsizetype> matchingShot(
        const std::optional<QRectF>& frame, const QString& title, const Shots& shots)
    {
        if (frame) {
            for (qsizetype i = 0; i < qsizetype(shots.size()); ++i) {
                if (sameFrame(*frame, shots[i].frame))
                    return i;
            }
        }
        if (!title.isEmpty()) {
            for (qsizetype i = 0; i < qsizetype(shots.size()); ++i) {
                if (shots[i].title == title)
                    return i;
            }
        }
        return std::nullopt;
    }
};

} // namespace pelvane
