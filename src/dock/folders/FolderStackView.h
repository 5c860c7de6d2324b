#pragma once

#include "core/items/FolderSort.h"

#include <QFutureWatcher>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;

namespace pelvane {

class EscapeKeyMonitor;
class EscapeMonitor;
class FolderStackGrid;
class PopoutButton;
class Workspace;

// The content of a folder's stack: a small browser of one folder at a time, starting at the stack's
// folder, that steps into subfolders and back, hands files to the desktop to open, lets entries be
// dragged out, and closes the stack with Escape. Each folder is listed once, when its page comes,
// off the main thread; a listing of a page already left is dropped.
class FolderStackView final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        // Opens what is clicked; may be null (nothing opens).
        Workspace* workspace = nullptr;
        // Escape pressed in other applications; may be null.
        EscapeKeyMonitor* escapeKeys = nullptr;
    };

    static constexpr int headerSpacing = 8;
    static constexpr int headerHorizontalPadding = 14;
    static constexpr int headerVerticalPadding = 10;
    static constexpr QSize emptySize {360, 120};
    static constexpr qreal titleFontSize = 13;
    static constexpr qreal emptyFontSize = 13;

    FolderStackView(QString root, FolderSort sort, Services services, std::function<void()> dismiss,
        QWidget* parent = nullptr);
    ~FolderStackView() override;

    // The local folder a stored folder URL names ("file:///home/me/My%20Files/" gives
    // "/home/me/My Files/").
    static QString folderPath(const QString& fileURL);
    // The name a folder goes by in the header: its own name, "/" for the root of the file system.
    static QString displayName(const QString& folder);

    const QString& root() const { return m_root; }
    FolderSort sort() const { return m_sort; }
    // The subfolders stepped into, innermost last; the folder shown now.
    const QStringList& path() const { return m_path; }
    QString current() const;

    // A folder steps in; anything else is handed to the workspace and the stack closes.
    void open(const QString& entry);
    // Steps out of the current subfolder; nothing at the root.
    void back();
    // Opens the folder shown in the file manager and closes the stack.
    void openCurrent();

    // True from a page's coming until its listing is in.
    bool isLoading() const { return m_loading; }
    QStringList entries() const;
    FolderStackGrid* grid() const { return m_grid; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* emptyLabel() const { return m_empty; }
    PopoutButton* backButton() const { return m_back; }
    EscapeMonitor* escape() const { return m_escape; }

signals:
    // The page changed size (a listing came in, a step in or out).
    void sizeChanged();
    // A listing came in and is shown.
    void loaded();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showPage();
    void listingArrived(quint64 generation, const QStringList& entries);
    void fadeIn();

    QString m_root;
    FolderSort m_sort;
    Services m_services;
    std::function<void()> m_dismiss;
    QStringList m_path;
    EscapeMonitor* m_escape;
    QLabel* m_title;
    PopoutButton* m_back;
    PopoutButton* m_openCurrent;
    QWidget* m_divider;
    QWidget* m_loadingBody;
    QLabel* m_empty;
    FolderStackGrid* m_grid;
    quint64 m_generation = 0;
    bool m_loading = false;
};

} // namespace pelvane
