/*
 * Writes an item's UUID into drag data and reads it back from the program's own format alone, so
 * plain text that looks like a UUID names no item.
 */
#include "dock/drops/ItemDrag.h"

#include "widgets/kit/DockDrag.h"

#include <QMimeData>

namespace pelvane {

QMimeData* ItemDrag::mimeData(const QUuid& itemID)
{
    const QString text = itemID.toString(QUuid::WithoutBraces).toUpper();
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(QString::fromLatin1(mimeType), text.toLatin1());
    DockDrag::mark(*data);
    return data;
}

std::optional<QUuid> ItemDrag::itemID(const QMimeData& data)
{
    const QString type = QString::fromLatin1(mimeType);
    if (!data.hasFormat(type))
        return std::nullopt;
    // Text that does not parse gives a null id.
    const QUuid id = QUuid::fromString(QString::fromLatin1(data.data(type)));
    if (id.isNull())
        return std::nullopt;
    return id;
}

} // namespace pelvane
