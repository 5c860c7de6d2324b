/*
 * Builds small config and data folders on disk and checks which application
 * DefaultFileManager::url picks for opening folders. `Session` holds the temporary folders, writes
 * lists and desktop entries into them, and asks for the answer anew after each change.
 */
#include "app/DefaultFileManager.h"

#include "platform/linux/DesktopEntryIndex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace pelvane;

namespace {

// A session with a user's and a system's config and data folder, in a temporary folder.
class Session {
public:
    // Declared before `folders`, whose initialisers call path() and so need this folder to exist
    // already.
    QTemporaryDir dir;
    DefaultFileManager::Folders folders {
        {path("home/config"), path("etc/xdg")},
        {path("home/data"), path("usr/share")},
        {QStringLiteral("xfce")},
    };

    QString path(const char* relative) const { return dir.filePath(QString::fromUtf8(relative)); }

    void write(const QString& file, const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }

    // Installs an application under the system's data folder.
    QString install(const QString& id, bool hidden = false)
    {
        // The command is the id up to its first dot, so "org.gnome.Nautilus.desktop" gets
        // "Exec=org". The file's URL is returned because that is the form url() answers in.
        const QString file = path("usr/share/applications/") + id;
        write(file,
            "[Desktop Entry]\nType=Application\nName=" + id.toUtf8()
                + "\nExec=" + id.section(u'.', 0, 0).toUtf8() + (hidden ? "\nHidden=true\n" : "\n"));
        return QUrl::fromLocalFile(file).toString();
    }

    std::optional<QString> url()
    {
        // A new index for each call, so that entries installed since the last one are seen.
        DesktopEntryIndex index({folders.data});
        return DefaultFileManager::url(folders, index);
    }
};

} // namespace

TEST(DefaultFileManager, UserChoiceBeforeSystemDefaultsBeforeTheCache)
{
    // Each step adds a list that outranks those before it and removes none, so every new answer
    // shows one list winning over the others.
    Session session;
    const QString thunar = session.install(QStringLiteral("thunar.desktop"));
    const QString nautilus = session.install(QStringLiteral("org.gnome.Nautilus.desktop"));
    const QString code = session.install(QStringLiteral("code.desktop"));

    session.write(session.path("usr/share/applications/mimeinfo.cache"),
        "[MIME Cache]\ninode/directory=code.desktop;org.gnome.Nautilus.desktop;\n");
    EXPECT_EQ(session.url(), code) << "the cache, with no list naming one";

    session.write(session.path("usr/share/applications/mimeapps.list"),
        "[Default Applications]\ninode/directory=org.gnome.Nautilus.desktop\n");
    EXPECT_EQ(session.url(), nautilus);

    // Three things are tried at once: code.desktop stands under another section and another type
    // and must not be taken, and the spaces around the equals sign must not hide the right line.
    session.write(session.path("home/config/mimeapps.list"),
        "# mine\n[Added Associations]\ninode/directory=code.desktop;\n"
        "[Default Applications]\ntext/plain=code.desktop\ninode/directory = "
        "missing.desktop;thunar.desktop;\n");
    EXPECT_EQ(session.url(), thunar) << "an application that is not installed is passed over";

    session.write(session.path("home/config/xfce-mimeapps.list"),
        "[Default Applications]\ninode/directory=org.gnome.Nautilus.desktop;\n");
    EXPECT_EQ(session.url(), nautilus) << "the desktop's own list first";
}

TEST(DefaultFileManager, NoneWithoutAnInstalledFolderApplication)
{
    Session session;
    EXPECT_EQ(session.url(), std::nullopt);

    // This entry exists but is marked hidden, while absent.desktop has no file at all; both must
    // be passed over, leaving no answer.
    session.install(QStringLiteral("gone.desktop"), true);
    session.write(session.path("home/config/mimeapps.list"),
        "[Default Applications]\ninode/directory=gone.desktop;absent.desktop\n");
    EXPECT_EQ(session.url(), std::nullopt);
}
