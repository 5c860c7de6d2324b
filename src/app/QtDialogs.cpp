#include "app/QtDialogs.h"

#include "core/Texts.h"
#include "dock/icons/WorkspaceIcons.h"
#include "platform/linux/DesktopEntry.h"

#include <QCollator>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHash>
#include <QIcon>
#include <QImageReader>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace pelvane {

namespace {

// Modal panels sit above the Dock and every normal window, like a modal panel on the desktop.
constexpr auto panelFlags = Qt::WindowFlags(Qt::Dialog) | Qt::WindowStaysOnTopHint;

QString nameFilter(FileType type)
{
    switch (type) {
    case FileType::json:
        return Text::localized("JSON") + QStringLiteral(" (*.json)");
    case FileType::appleIcon:
        return Text::localized("Apple Icon") + QStringLiteral(" (*.icns)");
    case FileType::image: {
        QStringList patterns;
        for (const QByteArray& format : QImageReader::supportedImageFormats())
            patterns << QStringLiteral("*.") + QString::fromLatin1(format);
        return Text::localized("Images") + QStringLiteral(" (") + patterns.join(QLatin1Char(' '))
            + QLatin1Char(')');
    }
    }
    return {};
}

QString allFilesFilter()
{
    return Text::localized("All Files") + QStringLiteral(" (*)");
}

// One filter that accepts every allowed type, as a panel with several allowed types does; every
// file when no type is named.
QStringList nameFilters(const QList<FileType>& types)
{
    if (types.isEmpty())
        return {allFilesFilter()};
    QStringList patterns;
    for (FileType type : types) {
        const QString filter = nameFilter(type);
        const qsizetype open = filter.indexOf(QLatin1Char('('));
        patterns << filter.mid(open + 1, filter.size() - open - 2);
    }
    if (types.size() == 1)
        return {nameFilter(types.first())};
    return {Text::localized("Supported Files") + QStringLiteral(" (") + patterns.join(QLatin1Char(' '))
        + QLatin1Char(')')};
}

void bringForward(QWidget& dialog)
{
    dialog.setWindowFlags(dialog.windowFlags() | panelFlags);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

// The files of a panel, desktop entries shown by the names and icons of their applications
// ("Files", not "org.gnome.Nautilus.desktop"); by name, folders first. Within the folders that hold
// applications, only the entries of applications shown in menus are listed (and the folders): an
// applications folder also holds entries of helpers kept out of menus, and files that are no entries
// (a cache, an index). Each entry is read once.
class ApplicationNames final : public QSortFilterProxyModel {
public:
    ApplicationNames(QStringList applicationFolders, QObject* parent)
        : QSortFilterProxyModel(parent)
        , m_applicationFolders(std::move(applicationFolders))
    { }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.column() == 0 && (role == Qt::DisplayRole || role == Qt::DecorationRole)) {
            if (const Application* application = applicationAt(mapToSource(index)))
                return role == Qt::DisplayRole ? QVariant(application->name) : QVariant(application->icon);
        }
        return QSortFilterProxyModel::data(index, role);
    }

    void sort(int column, Qt::SortOrder order) override
    {
        if (column == 0) {
            QSortFilterProxyModel::sort(column, order);
            return;
        }
        // Sizes, kinds and dates as the file system model orders them.
        QSortFilterProxyModel::sort(-1, order);
        sourceModel()->sort(column, order);
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files || m_applicationFolders.isEmpty())
            return true;
        const QModelIndex source = files->index(sourceRow, 0, sourceParent);
        if (files->isDir(source))
            return true;
        const QString folder = files->filePath(sourceParent);
        const bool inApplications = std::any_of(
            m_applicationFolders.cbegin(), m_applicationFolders.cend(), [&](const QString& applications) {
                return folder == applications || folder.startsWith(applications + u'/');
            });
        if (!inApplications)
            return true;
        const Application* application = applicationAt(source);
        return application && application->shown;
    }

    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files && files->isDir(left) != files->isDir(right))
            return files->isDir(left);
        return m_collator.compare(shownName(left), shownName(right)) < 0;
    }

private:
    struct Application {
        QString name;
        QIcon icon;
        bool shown = false; // an application the desktop's menus show
    };

    const Application* applicationAt(const QModelIndex& source) const
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files || !source.isValid() || files->isDir(source))
            return nullptr;
        const QString path = files->filePath(source);
        if (!path.endsWith(QLatin1String(".desktop")))
            return nullptr;
        auto found = m_applications.find(path);
        if (found == m_applications.end()) {
            std::optional<Application> application;
            if (const auto entry = DesktopEntry::load(path); entry && !entry->name.trimmed().isEmpty())
                application = Application {entry->name.trimmed(), WorkspaceIcons::iconForFile(path),
                    entry->isLaunchable() && !entry->noDisplay};
            found = m_applications.insert(path, application);
        }
        return found->has_value() ? &**found : nullptr;
    }

    QString shownName(const QModelIndex& source) const
    {
        if (const Application* application = applicationAt(source))
            return application->name;
        return sourceModel()->data(source.siblingAtColumn(0), Qt::DisplayRole).toString();
    }

    QStringList m_applicationFolders;
    mutable QHash<QString, std::optional<Application>> m_applications;
    QCollator m_collator = [] {
        QCollator collator;
        collator.setNumericMode(true);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        return collator;
    }();
};

// A place of the side bar: its folder, and the name it is shown by (empty: the folder's own).
struct PanelPlace {
    QString path;
    QString name;
    bool holdsApplications = false; // one of the data folders' applications folders
};

// The places of a panel named: the data folders' applications folders, all named "applications" on
// disk, are the user's own "My Applications" and the system's "Applications" (a further one named with
// its data folder); any other place keeps its folder's name.
QList<PanelPlace> namedPlaces(const QStringList& places)
{
    const QString own
        = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation));
    QStringList system;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        if (QDir::cleanPath(folder) != own)
            system << QDir::cleanPath(folder);
    }
    QList<PanelPlace> result;
    bool named = false;
    for (const QString& place : places) {
        const QString path = QDir::cleanPath(place);
        if (path == own)
            result << PanelPlace {path, Text::localized("My Applications"), true};
        else if (system.contains(path) && !std::exchange(named, true))
            result << PanelPlace {path, Text::localized("Applications"), true};
        else if (system.contains(path))
            result << PanelPlace {
                path, Text::localized("Applications in %1").arg(QFileInfo(path).absolutePath()), true};
        else
            result << PanelPlace {path, {}, false};
    }
    return result;
}

// Qt's side bar names a place by its folder's name, and names it so again whenever the folder's row
// changes: the places' own names are put back each time, and the side bar is made wide enough for
// them.
void nameSidebarPlaces(QFileDialog& dialog, const QList<PanelPlace>& places)
{
    auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    if (!sidebar || !sidebar->model())
        return;
    QAbstractItemModel* model = sidebar->model();
    const auto name = [&dialog, model, places] {
        const QList<QUrl> urls = dialog.sidebarUrls();
        for (int row = 0; row < model->rowCount() && row < urls.size(); ++row) {
            for (const PanelPlace& place : places) {
                const QModelIndex index = model->index(row, 0);
                if (!place.name.isEmpty() && urls.at(row) == QUrl::fromLocalFile(place.path)
                    && index.data(Qt::DisplayRole).toString() != place.name)
                    model->setData(index, place.name, Qt::DisplayRole);
            }
        }
    };
    name();
    QObject::connect(model, &QAbstractItemModel::dataChanged, &dialog, name);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &dialog, name);

    int widest = 0;
    for (int row = 0; row < model->rowCount(); ++row)
        widest = std::max(
            widest, sidebar->fontMetrics().horizontalAdvance(model->index(row, 0).data().toString()));
    const QStyle* style = sidebar->style();
    const int icon = sidebar->iconSize().isValid()
        ? sidebar->iconSize().width()
        : style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, sidebar);
    // The icon, its gap and the item's margins, the frame on both sides, and a scroll bar should the
    // places outgrow the side bar's height.
    const int margins = 4 * style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, sidebar)
        + 2 * sidebar->frameWidth() + style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sidebar);
    constexpr int gap = 8;
    sidebar->setMinimumWidth(std::max(sidebar->minimumWidth(), widest + icon + gap + margins));
}

QMessageBox::Icon icon(AlertStyle style)
{
    switch (style) {
    case AlertStyle::informational:
        return QMessageBox::Information;
    case AlertStyle::warning:
        return QMessageBox::Warning;
    case AlertStyle::critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

} // namespace

std::optional<QUrl> QtDialogs::runSavePanel(const SavePanel& panel)
{
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(nameFilters(panel.allowedTypes));
    if (panel.allowedTypes.contains(FileType::json))
        dialog.setDefaultSuffix(QStringLiteral("json"));
    dialog.selectFile(panel.fileName);
    bringForward(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedUrls().isEmpty())
        return std::nullopt;
    return dialog.selectedUrls().first();
}

QList<QUrl> QtDialogs::runOpenPanel(const OpenPanel& panel)
{
    QFileDialog dialog;
    // The desktop's own panel (GTK's, KDE's) takes no places of ours: Qt's own shows them.
    if (!panel.places.isEmpty())
        dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (panel.choosesDirectories && !panel.choosesFiles) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        // The native folder chooser takes one folder only.
        if (panel.allowsMultipleSelection)
            dialog.setOption(QFileDialog::DontUseNativeDialog);
    } else {
        dialog.setFileMode(
            panel.allowsMultipleSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        QStringList filters = nameFilters(panel.allowedTypes);
        // An application is a desktop entry: a panel open to any file offers them as a type of
        // their own, so they are easy to pick out.
        if (panel.allowedTypes.isEmpty()) {
            filters << Text::localized("Applications") + QStringLiteral(" (*.desktop)");
            // Qt's own panel shows them by their names and icons; a desktop's panel by file names.
            if (dialog.testOption(QFileDialog::DontUseNativeDialog)) {
                QStringList applicationFolders;
                for (const PanelPlace& place : namedPlaces(panel.places)) {
                    if (place.holdsApplications)
                        applicationFolders << QDir::cleanPath(place.path);
                }
                auto* names = new ApplicationNames(applicationFolders, &dialog);
                dialog.setProxyModel(names);
                names->sort(0, Qt::AscendingOrder);
            }
        }
        dialog.setNameFilters(filters);
    }
    if (!panel.places.isEmpty()) {
        QList<QUrl> places = dialog.sidebarUrls();
        for (const QString& place : panel.places) {
            const QUrl url = QUrl::fromLocalFile(place);
            if (!places.contains(url))
                places << url;
        }
        dialog.setSidebarUrls(places);
        nameSidebarPlaces(dialog, namedPlaces(panel.places));
    }
    if (!panel.prompt.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, panel.prompt);
    if (!panel.directory.isEmpty())
        dialog.setDirectory(panel.directory);
    bringForward(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    QList<QUrl> urls = dialog.selectedUrls();
    if (!panel.allowsMultipleSelection && urls.size() > 1)
        urls.resize(1);
    return urls;
}

AlertAnswer QtDialogs::runAlert(const Alert& alert)
{
    QMessageBox box;
    box.setIcon(icon(alert.style));
    box.setTextFormat(Qt::PlainText);
    box.setText(alert.message);
    box.setInformativeText(alert.informativeText);

    const QStringList titles = alert.buttons.isEmpty() ? QStringList {Text::localized("OK")} : alert.buttons;
    QList<QAbstractButton*> buttons;
    for (qsizetype i = 0; i < titles.size(); ++i) {
        // The first button confirms; the second, if any, is the one Escape presses.
        const auto role
            = i == 0 ? QMessageBox::AcceptRole : (i == 1 ? QMessageBox::RejectRole : QMessageBox::ActionRole);
        buttons << box.addButton(titles[i], role);
    }
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons.first()));
    box.setEscapeButton(buttons.size() > 1 ? buttons[1] : buttons.first());

    QLineEdit* field = nullptr;
    if (alert.textField) {
        field = new QLineEdit(alert.textField->text);
        field->setPlaceholderText(alert.textField->placeholder);
        field->setMinimumWidth(260);
        // QMessageBox has no accessory view: the field takes the buttons' row of its grid and the
        // buttons move one row down.
        auto* grid = qobject_cast<QGridLayout*>(box.layout());
        auto* buttonBox = box.findChild<QDialogButtonBox*>();
        const int index = grid && buttonBox ? grid->indexOf(buttonBox) : -1;
        if (index >= 0) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            grid->removeWidget(buttonBox);
            grid->addWidget(field, row, grid->columnCount() - 1);
            grid->addWidget(buttonBox, row + 1, column, rowSpan, columnSpan);
        } else {
            box.layout()->addWidget(field);
        }
    }

    bringForward(box);
    if (field)
        field->setFocus();
    box.exec();

    AlertAnswer answer;
    const qsizetype index = buttons.indexOf(box.clickedButton());
    if (index >= 0)
        answer.button = static_cast<int>(index);
    if (field)
        answer.text = field->text();
    return answer;
}

} // namespace pelvane
