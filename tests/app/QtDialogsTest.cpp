#include "app/QtDialogs.h"
#include "support/Patience.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace pelvane {
namespace {

// Runs `answer` on the modal dialog as soon as it is open; the dialog's own event loop drives it.
template <typename Dialog> void whenOpen(std::function<void(Dialog&)> answer)
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(*dialog);
        }
    });
    timer->start(5);
}

// Types `names` into the file name field and accepts. `QFileDialog::selectFile` leaves the field as it is
// once it holds the keyboard, and an empty field makes `accept` keep the dialog open; a dialog still
// open is rejected, so that the test fails rather than waits.
void choose(QFileDialog& dialog, const QString& names)
{
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    EXPECT_NE(field, nullptr);
    if (field)
        field->setText(names);
    static_cast<QDialog&>(dialog).accept();
    if (dialog.isVisible()) {
        ADD_FAILURE() << "the dialog stayed open with " << names.toStdString();
        dialog.reject();
    }
}

QAbstractButton* button(QMessageBox& box, const QString& title)
{
    for (QAbstractButton* candidate : box.buttons()) {
        if (candidate->text() == title)
            return candidate;
    }
    return nullptr;
}

TEST(QtDialogs, AlertWithTextFieldReportsTheButtonAndTheText)
{
    Alert alert;
    alert.message = QStringLiteral("Rename Folder in Dock");
    alert.informativeText = QStringLiteral("The folder keeps its name in the file manager.");
    alert.buttons = {QStringLiteral("Rename"), QStringLiteral("Cancel")};
    alert.textField = AlertTextField {QStringLiteral("Old"), QStringLiteral("Projects")};

    QString shown, placeholder;
    bool focused = false;
    whenOpen<QMessageBox>([&](QMessageBox& box) {
        auto* field = box.findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        shown = field->text();
        placeholder = field->placeholderText();
        focused = box.focusWidget() == field;
        field->setText(QStringLiteral("New"));
        button(box, QStringLiteral("Rename"))->click();
    });
    const AlertAnswer answer = QtDialogs().runAlert(alert);
    EXPECT_EQ(answer.button, 0);
    EXPECT_TRUE(answer.confirmed());
    EXPECT_EQ(answer.text, QStringLiteral("New"));
    EXPECT_EQ(shown, QStringLiteral("Old"));
    EXPECT_EQ(placeholder, QStringLiteral("Projects"));
    EXPECT_TRUE(focused);
}

TEST(QtDialogs, EscapeOrClosingPressesTheSecondButton)
{
    Alert alert;
    alert.message = QStringLiteral("Empty the Trash?");
    alert.buttons = {QStringLiteral("Empty Trash"), QStringLiteral("Cancel")};
    QString text;
    whenOpen<QMessageBox>([&](QMessageBox& box) {
        text = box.text();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&box, &escape);
    });
    AlertAnswer answer = QtDialogs().runAlert(alert);
    EXPECT_EQ(answer.button, 1);
    EXPECT_FALSE(answer.confirmed());
    EXPECT_EQ(text, QStringLiteral("Empty the Trash?"));

    whenOpen<QMessageBox>([](QMessageBox& box) { box.close(); });
    answer = QtDialogs().runAlert(alert);
    EXPECT_EQ(answer.button, 1);
}

TEST(QtDialogs, OpenPanelTakesSeveralFoldersAndShowsThePrompt)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("one"));
    QDir(dir.path()).mkpath(QStringLiteral("two"));
    OpenPanel panel;
    panel.choosesFiles = false;
    panel.choosesDirectories = true;
    panel.allowsMultipleSelection = true;
    panel.prompt = QStringLiteral("Add to Dock");
    panel.directory = dir.path();

    QString prompt;
    whenOpen<QFileDialog>([&](QFileDialog& dialog) {
        prompt = dialog.labelText(QFileDialog::Accept);
        EXPECT_EQ(dialog.directory().canonicalPath(), QDir(dir.path()).canonicalPath());
        choose(dialog, QStringLiteral("\"one\" \"two\""));
    });
    const QList<QUrl> urls = QtDialogs().runOpenPanel(panel);
    EXPECT_EQ(prompt, QStringLiteral("Add to Dock"));
    ASSERT_EQ(urls.size(), 2);
    EXPECT_TRUE(urls[0].toLocalFile().endsWith(QStringLiteral("/one")));
    EXPECT_TRUE(urls[1].toLocalFile().endsWith(QStringLiteral("/two")));
}

TEST(QtDialogs, OpenPanelForAnyFileListsAllFilesAndApplications)
{
    QTemporaryDir dir;
    for (const char* name : {"notes.txt", "editor.desktop"}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    OpenPanel panel;
    panel.allowsMultipleSelection = true;
    panel.directory = dir.path();

    QStringList filters;
    QString selected;
    whenOpen<QFileDialog>([&](QFileDialog& dialog) {
        filters = dialog.nameFilters();
        selected = dialog.selectedNameFilter();
        choose(dialog, QStringLiteral("\"notes.txt\" \"editor.desktop\""));
    });
    const QList<QUrl> urls = QtDialogs().runOpenPanel(panel);
    EXPECT_EQ(filters, (QStringList {"All Files (*)", "Applications (*.desktop)"}));
    EXPECT_EQ(selected, QStringLiteral("All Files (*)"));
    EXPECT_EQ(urls.size(), 2);
}

// Sets XDG_DATA_DIRS, whose "applications" folders are the system's, while it lives.
class DataFolders {
public:
    explicit DataFolders(const QStringList& folders)
        : m_former(qgetenv("XDG_DATA_DIRS"))
    {
        qputenv("XDG_DATA_DIRS", folders.join(u':').toLocal8Bit());
    }
    ~DataFolders() { qputenv("XDG_DATA_DIRS", m_former); }

private:
    QByteArray m_former;
};

// The names a list view of the dialog shows in the folder it shows, once it shows `count` of them.
QStringList shownNames(QFileDialog& dialog, int count)
{
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    EXPECT_NE(list, nullptr);
    QStringList shown;
    if (!list)
        return shown;
    const auto read = [&] {
        shown.clear();
        const QModelIndex root = list->rootIndex();
        for (int row = 0; row < list->model()->rowCount(root); ++row)
            shown << list->model()->index(row, 0, root).data().toString();
        return shown.size() == count;
    };
    EXPECT_TRUE(QTest::qWaitFor(read, patienceMs)) << shown.join(u',').toStdString();
    return shown;
}

// A panel with places of its own is Qt's, which shows them in its side bar, and shows the desktop
// entries by the names of their applications, sorted by them, folders first. In a place that holds
// applications only the entries of applications shown in menus are listed; elsewhere any other
// file, and an entry without a name, by its file name. What is picked is still the entry's file.
TEST(QtDialogs, OpenPanelOffersPlacesAndNamesApplications)
{
    QTemporaryDir dir;
    const QString applications = dir.filePath(QStringLiteral("applications"));
    const QString other = dir.filePath(QStringLiteral("other"));
    QDir(dir.path()).mkpath(QStringLiteral("applications/Games"));
    QDir(dir.path()).mkpath(QStringLiteral("other"));
    const auto write = [&](const QString& folder, const char* name, const QByteArray& text) {
        QFile file(folder + u'/' + QString::fromUtf8(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    for (const QString& folder : {applications, other}) {
        write(folder, "org.example.Zed.desktop",
            "[Desktop Entry]\nType=Application\nName=Archive Tool\nExec=zed\n");
        write(folder, "beta.desktop", "[Desktop Entry]\nType=Application\nName=Text Editor\nExec=beta\n");
        write(folder, "broken.desktop", "no group here\n");
        write(folder, "helper.desktop",
            "[Desktop Entry]\nType=Application\nName=Helper\nExec=helper\nNoDisplay=true\n");
        write(
            folder, "gone.desktop", "[Desktop Entry]\nType=Application\nName=Gone\nExec=gone\nHidden=true\n");
        write(folder, "bamf-2.index", "x");
    }
    OpenPanel panel;
    panel.allowsMultipleSelection = true;
    panel.directory = applications;
    panel.places = {applications, other};
    const DataFolders folders({dir.path()});

    QList<QUrl> sidebar;
    QStringList inApplications, elsewhere;
    whenOpen<QFileDialog>([&](QFileDialog& dialog) {
        sidebar = dialog.sidebarUrls();
        inApplications = shownNames(dialog, 3);
        choose(dialog, QStringLiteral("\"beta.desktop\""));
    });
    const QList<QUrl> urls = QtDialogs().runOpenPanel(panel);
    // The same panel opened on the other place.
    OpenPanel elsewherePanel = panel;
    elsewherePanel.directory = other;
    whenOpen<QFileDialog>([&](QFileDialog& dialog) {
        elsewhere = shownNames(dialog, 6);
        dialog.reject();
    });
    EXPECT_TRUE(QtDialogs().runOpenPanel(elsewherePanel).isEmpty());
    EXPECT_TRUE(sidebar.contains(QUrl::fromLocalFile(applications)));
    EXPECT_TRUE(sidebar.contains(QUrl::fromLocalFile(other)));
    EXPECT_EQ(inApplications, (QStringList {"Games", "Archive Tool", "Text Editor"}));
    EXPECT_EQ(elsewhere,
        (QStringList {"Archive Tool", "bamf-2.index", "broken.desktop", "Gone", "Helper", "Text Editor"}));
    ASSERT_EQ(urls.size(), 1);
    EXPECT_EQ(urls.first(), QUrl::fromLocalFile(applications + QStringLiteral("/beta.desktop")));
}

// The applications folders of the data folders are all "applications" on disk: the side bar names
// the user's and the system's apart, keeps those names, and is wide enough to show them whole.
TEST(QtDialogs, OpenPanelNamesTheApplicationsFoldersAndGivesThemRoom)
{
    QTemporaryDir dir;
    const QString own = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    const bool ownMade = !QFileInfo::exists(own);
    const QString system = dir.filePath(QStringLiteral("system/applications"));
    const QString local = dir.filePath(QStringLiteral("local/applications"));
    for (const QString& folder : {own, system, local})
        QDir().mkpath(folder);
    const DataFolders folders(
        {dir.filePath(QStringLiteral("system")), dir.filePath(QStringLiteral("local"))});
    OpenPanel panel;
    panel.directory = dir.path();
    panel.places = {own, system, local};

    const QStringList expected {QStringLiteral("My Applications"), QStringLiteral("Applications"),
        QStringLiteral("Applications in ") + dir.filePath(QStringLiteral("local"))};
    QStringList names;
    bool roomy = false;
    whenOpen<QFileDialog>([&](QFileDialog& dialog) {
        auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
        ASSERT_NE(places, nullptr);
        const QList<QUrl> urls = dialog.sidebarUrls();
        const auto rowOf = [&](const QString& path) { return int(urls.indexOf(QUrl::fromLocalFile(path))); };
        const auto read = [&] {
            names.clear();
            for (const QString& path : {own, system, local})
                names << places->model()->index(rowOf(path), 0).data().toString();
            return names == expected;
        };
        EXPECT_TRUE(read()) << names.join(u',').toStdString();
        // Qt names a place by its folder again whenever the folder's row changes: the name comes back.
        places->model()->setData(places->model()->index(rowOf(own), 0), QStringLiteral("applications"));
        EXPECT_TRUE(read()) << names.join(u',').toStdString();
        int widest = 0;
        for (const QString& name : expected)
            widest = std::max(widest, places->fontMetrics().horizontalAdvance(name));
        roomy = places->viewport()->width() >= widest + places->iconSize().width();
        dialog.reject();
    });
    QtDialogs().runOpenPanel(panel);
    if (ownMade)
        QDir(own).removeRecursively();
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(roomy);
}

TEST(QtDialogs, CancelledSavePanelGivesNothing)
{
    SavePanel panel;
    panel.fileName = QStringLiteral("pelvane Setup.json");
    panel.allowedTypes = {FileType::json};
    QStringList filters;
    whenOpen<QFileDialog>([&](QFileDialog& dialog) {
        filters = dialog.nameFilters();
        dialog.reject();
    });
    EXPECT_EQ(QtDialogs().runSavePanel(panel), std::nullopt);
    ASSERT_EQ(filters.size(), 1);
    EXPECT_TRUE(filters.first().contains(QStringLiteral("*.json")));
}

} // namespace
} // namespace pelvane
