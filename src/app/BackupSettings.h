#pragma once

#include "app/SettingsServices.h"

#include <QWidget>

class QPushButton;

namespace pelvane {

class DockModel;
class SettingsPage;

// The Backup tab: exports the whole setup to a file, imports one in its place, and rebuilds the
// active Dock from the system Dock after a confirmation. The work is the model's.
class BackupSettings final : public QWidget {
    Q_OBJECT
public:
    BackupSettings(DockModel& model, SettingsServices services, QWidget* parent = nullptr);

    QPushButton* exportButton() const { return m_export; }
    QPushButton* importButton() const { return m_import; }
    QPushButton* replaceButton() const { return m_replace; }

    QSize sizeHint() const override;

private:
    // Asks first; only "Replace" rebuilds the Dock.
    void confirmReplace();

    DockModel& m_model;
    SettingsServices m_services;
    SettingsPage* m_page;
    QPushButton* m_export;
    QPushButton* m_import;
    QPushButton* m_replace;
};

} // namespace pelvane
