/*
 * Tags drag data with a private format and recognises it by that format's presence, not its value;
 * null data is not own.
 */
#include "widgets/kit/DockDrag.h"

#include <QMimeData>

namespace pelvane {

void DockDrag::mark(QMimeData& data)
{
    data.setData(QString::fromLatin1(mimeType), QByteArray("1"));
}

bool DockDrag::isOwn(const QMimeData* data)
{
    return data && data->hasFormat(QString::fromLatin1(mimeType));
}

} // namespace pelvane
