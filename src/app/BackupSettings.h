#pragma once

#include "app/SettingsServices.h"
#include "model/DockActions.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace pelvane {

class DockModel;
class SettingsPage;

// The Backup tab: exports the whole setup to a file, imports one in its place, and rebuilds the
// active Dock from a macOS Dock's preferences file after a confirmation, offered only while such a
// file is there (looked for each time the tab shows). The work is the model's.
class BackupSettings final : public QWidget {
    Q_OBJECT
public:
    BackupSettings(DockModel& model, SettingsServices services, QWidget* parent = nullptr);

    QPushButton* exportButton() const { return m_export; }
    QPushButton* importButton() const { return m_import; }
    QPushButton* replaceButton() const { return m_replace; }
    // Says what the button does, or what was found in place of a file to take the Dock from.
    QLabel* systemDockNote() const { return m_systemDockNote; }
    // The note's text for what the system Dock's preferences hold, with why they cannot be read when
    // they cannot.
    static QString systemDockNote(NativeDockState state, const QString& problem = {});

    QSize sizeHint() const override;

signals:
    // The note (and the button) now tell what the system Dock's preferences, read anew, hold.
    void systemDockShown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshSystemDock();
    // Asks first; only "Replace" rebuilds the Dock.
    void confirmReplace();

    DockModel& m_model;
    SettingsServices m_services;
    SettingsPage* m_page;
    QPushButton* m_export;
    QPushButton* m_import;
    QPushButton* m_replace;
    QWidget* m_replaceRow = nullptr;
    QLabel* m_systemDockNote = nullptr;
    // Counts the readings of the system Dock's preferences asked for; a late one is not shown.
    quint64 m_systemDockGeneration = 0;
    // Why they could not be read, as last logged: the same reason is logged once.
    QString m_loggedProblem;
};

} // namespace pelvane
