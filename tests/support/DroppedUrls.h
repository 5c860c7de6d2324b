#pragma once

#include <QList>
#include <QMimeData>
#include <QUrl>

#include <memory>

namespace pelvane {

// The data of a drag that carries these URLs.
inline std::unique_ptr<QMimeData> urls(const QList<QUrl>& list)
{
    auto data = std::make_unique<QMimeData>();
    data->setUrls(list);
    return data;
}

} // namespace pelvane
