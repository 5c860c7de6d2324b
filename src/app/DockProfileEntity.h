#pragma once

#include <QString>
#include <QUuid>

namespace pelvane {

// A Dock as a Focus filter offers it for choosing: its id, and its name as the title.
struct DockProfileEntity {
    QUuid id;
    QString name;

    friend bool operator==(const DockProfileEntity&, const DockProfileEntity&) = default;
};

} // namespace pelvane
