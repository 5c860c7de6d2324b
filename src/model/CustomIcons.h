#pragma once

#include <QString>
#include <QUuid>

namespace pelvane {

class DockModel;
class ForegroundDialogs;

// The images users choose as items' icons: a chosen image is copied into the "icons" folder beside
// the layout file and named in the item's "icon" setting; going back to the item's own icon deletes
// the copy, but only a copy this program made that no other item still shows. Main thread only.
class CustomIcons {
public:
    // The model owns this and outlives it; the dialogs must outlive it.
    CustomIcons(DockModel& model, ForegroundDialogs& dialogs);

    // The folder of custom icons, beside the layout file; empty when the layout has no file.
    QString folder() const;

    // Lets the user pick an image as the item's icon; it is copied into the icons folder.
    void choose(const QUuid& itemID);
    // Goes back to the item's own icon.
    void reset(const QUuid& itemID);

    // Whether the image at `path`, the icon of the item `itemID`, may be deleted: a plain file right
    // inside the icons folder that no other item of any profile shows. An imported or hand-edited
    // layout may name any file.
    bool mayDelete(const QString& path, const QUuid& itemID) const;

private:
    DockModel& m_model;
    ForegroundDialogs& m_dialogs;
};

} // namespace pelvane
