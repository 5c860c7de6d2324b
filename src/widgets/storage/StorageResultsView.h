#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QStackedLayout;

namespace pelvane {

class ElidedLabel;
struct ScanResult;
class StorageService;

// The content of the "Home Folder" window: a prompt before any scan, the progress while one runs,
// and the largest entries once it finished, each row a button that shows the entry in the file
// manager. Follows the service's scan state; names are shown as plain text.
class StorageResultsView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = 380;
    static constexpr int padding = 20;
    static constexpr int barHeight = 5;

    struct Actions {
        // Asks whether to scan (the view's "Scan Home Folder…" and "Scan Again…").
        std::function<void()> confirmScan;
        // Shows the file or folder at this file URL in the file manager.
        std::function<void(const QString& url)> reveal;
    };

    StorageResultsView(StorageService& service, Actions actions, QWidget* parent = nullptr);

private:
    void follow();
    void showResult(const ScanResult& result);

    StorageService& m_service;
    Actions m_actions;
    QStackedLayout* m_pages = nullptr;
    QWidget* m_idle = nullptr;
    QWidget* m_scanning = nullptr;
    QWidget* m_finished = nullptr;
    QProgressBar* m_progress = nullptr;
    ElidedLabel* m_current = nullptr;
    QLabel* m_count = nullptr;
    QWidget* m_result = nullptr; // what the finished page shows, made anew for each result
};

} // namespace pelvane
