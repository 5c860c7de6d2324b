#include "app/QtDialogs.h"
#include "support/Patience.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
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

// A panel with places of its own is Qt's, which shows them in its side bar, and shows the desktop
// entries by the names of their applications, sorted by them, folders first; any other file, and an
// entry without a name, by its file name. What is picked is still the entry's file.
TEST(QtDialogs, OpenPanelOffersPlacesAndNamesApplications)
{
    QTemporaryDir dir;
    const QString applications = dir.filePath(QStringLiteral("applications"));
    QDir(dir.path()).mkpath(QStringLiteral("applications/Games"));
    const auto write = [&](const char* name, const QByteArray& text) {
        QFile file(applications + u'/' + QString::fromUtf8(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write("org.example.Zed.desktop", "[Desktop Entry]\nType=Application\nName=Archive Tool\nExec=zed\n");
    write("beta.desktop", "[Desktop Entry]\nType=Application\nName=Text Editor\nExec=beta\n");
    write("broken.desktop", "no group here\n");
    write("notes.txt", "x");
    OpenPanel panel;
    panel.allowsMultipleSelection = true;
    panel.directory = applications;
    panel.places = {applications};

    QList<QUrl> sidebar;
    QStringList shown;
    bool listed = false;
    whenOpen<QFileDialog>([&](QFileDialog& dialog) {
        sidebar = dialog.sidebarUrls();
        auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_NE(list, nullptr);
        const auto read = [&] {
            shown.clear();
            const QModelIndex root = list->rootIndex();
            for (int row = 0; row < list->model()->rowCount(root); ++row)
                shown << list->model()->index(row, 0, root).data().toString();
            return shown.size() == 5;
        };
        listed = QTest::qWaitFor(read, patienceMs);
        choose(dialog, QStringLiteral("\"beta.desktop\""));
    });
    const QList<QUrl> urls = QtDialogs().runOpenPanel(panel);
    EXPECT_TRUE(sidebar.contains(QUrl::fromLocalFile(applications)));
    EXPECT_TRUE(listed);
    EXPECT_EQ(shown, (QStringList {"Games", "Archive Tool", "broken.desktop", "notes.txt", "Text Editor"}));
    ASSERT_EQ(urls.size(), 1);
    EXPECT_EQ(urls.first(), QUrl::fromLocalFile(applications + QStringLiteral("/beta.desktop")));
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
