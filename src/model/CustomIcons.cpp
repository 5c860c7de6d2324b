/*
 * Gives a dock item an icon of the user's choosing and cleans up the copies this leaves behind.
 * Choosing runs an open panel, copies the picked file under a new name, drops the item's previous
 * icon and then stores the copy's path in the item's settings through the model. Dropping an icon
 * asks mayDelete before touching the disk, because the stored path alone does not prove that the
 * file belongs to this folder or to this item only.
 */
#include "model/CustomIcons.h"

#include "core/Texts.h"
#include "core/files/AtomicFile.h"
#include "core/items/ItemSettingKeys.h"
#include "model/DockModel.h"
#include "platform/ForegroundDialogs.h"
#include "platform/SystemLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pelvane {

namespace {

QString uuidText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

// The extension of a chosen file as the system names it: the text after the last dot of the file
// name, nothing for a name without one (or one whose only dot starts it).
QString pathExtension(const QString& path)
{
    // "photo.tar.png" gives "png"; in ".png" the last dot is at index 0, so the result is empty.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot <= 0 ? QString() : name.mid(dot + 1);
}

// A chosen file larger than this is no icon; the Dock would not draw it either.
constexpr qint64 maximumIconBytes = 32 * 1024 * 1024;

} // namespace

CustomIcons::CustomIcons(DockModel& model, ForegroundDialogs& dialogs)
    : m_model(model)
    , m_dialogs(dialogs)
{ }

QString CustomIcons::folder() const
{
    const QString layoutPath = m_model.store().url().toLocalFile();
    if (layoutPath.isEmpty())
        return {};
    return QFileInfo(layoutPath).absolutePath() + QStringLiteral("/icons");
}

void CustomIcons::choose(const QUuid& itemID)
{
    OpenPanel panel;
    panel.allowedTypes = {FileType::image, FileType::appleIcon};
    panel.prompt = Text::localized("Use as Icon");
    const QList<QUrl> urls = m_dialogs.runOpenPanel(panel);
    if (urls.isEmpty())
        return;

    const QString source = urls.first().toLocalFile();
    const QString folder = this->folder();
    // The random part gives each choice a file name of its own, so the new copy can lie beside the
    // item's previous one until reset() has dealt with that.
    const QString name
        = uuidText(itemID) + u'-' + uuidText(QUuid::createUuid()).left(8) + u'.' + pathExtension(source);
    const QString copy = folder + u'/' + name;

    const auto fail = [&](const QString& description) {
        SystemLog::shared().write(QStringLiteral("pelvane: could not use icon: ") + description);
        m_dialogs.showFailure(Text::localized("The icon could not be used."), description);
    };
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        fail(QStringLiteral("The folder \"%1\" could not be created.").arg(folder));
        return;
    }
    if (const auto copied = AtomicFile::copy(source, copy, maximumIconBytes,
            {.mode = std::nullopt, .followsLink = true, .keepsExisting = true});
        !copied) {
        fail(copied.error().description);
        return;
    }
    // Runs only after the copy has succeeded, so a failure keeps the old icon. It must come before
    // setSetting: reset() deletes the file the setting names, which would otherwise be the new
    // copy.
    reset(itemID);
    m_model.setSetting(copy, itemSettingKeys::icon, itemID);
}

bool CustomIcons::mayDelete(const QString& path, const QUuid& itemID) const
{
    const QFileInfo info(path);
    // isFile() follows links, so a link to a plain file has to be refused separately.
    if (path.isEmpty() || info.isSymLink() || !info.isFile())
        return false;
    // Canonical paths are compared, so links and ".." in the stored path cannot disguise where the
    // file lies. With the folder /d/icons, /d/icons/a.png passes, while /d/icons/sub/a.png has the
    // parent /d/icons/sub and is refused.
    const QString icons = QDir(folder()).canonicalPath();
    const QString file = info.canonicalFilePath();
    if (icons.isEmpty() || QFileInfo(file).absolutePath() != icons)
        return false;
    for (const DockProfile& profile : m_model.layout().profiles()) {
        for (const DockItem& item : profile.items) {
            if (item.id == itemID)
                continue;
            const auto other = item.settings.constFind(itemSettingKeys::icon);
            if (other != item.settings.cend() && QFileInfo(*other).canonicalFilePath() == file)
                return false;
        }
    }
    return true;
}

void CustomIcons::reset(const QUuid& itemID)
{
    const QList<DockItem>& items = m_model.layout().items();
    const auto item = std::find_if(
        items.cbegin(), items.cend(), [&](const DockItem& candidate) { return candidate.id == itemID; });
    if (item == items.cend())
        return;
    const auto icon = item->settings.constFind(itemSettingKeys::icon);
    if (icon == item->settings.cend())
        return;
    const QString path = *icon;
    // A file that is already gone, or may not be deleted, only loses its setting.
    if (mayDelete(path, itemID))
        QFile::remove(path);
    m_model.setSetting(std::nullopt, itemSettingKeys::icon, itemID);
}

} // namespace pelvane
