#pragma once

#include <QUuid>

#include <optional>

class QMimeData;

namespace pelvane {

// The data a pinned item carries while it is dragged: its UUID text (upper case) as plain text,
// for whoever reads text, and the same under the program's own type, by which the bar tells its
// own item drags from text dragged in from elsewhere.
struct ItemDrag {
    static constexpr char mimeType[] = "application/x-pelvane-dock-item";

    // New data for a drag of the item; the caller owns it (a QDrag takes it over).
    static QMimeData* mimeData(const QUuid& itemID);
    // The item the program's own data names; none for any other data.
    static std::optional<QUuid> itemID(const QMimeData& data);
};

} // namespace pelvane
