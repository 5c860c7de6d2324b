#pragma once

#include "widgets/host/PopoutView.h"
#include "widgets/storage/StorageGuard.h"

#include <QList>
#include <QPointer>

namespace pelvane {

class MeterBar;
class PopoutMeterRow;
class PopoutSection;
class StorageService;

// The storage widget's details: a meter for every mounted volume, the home-folder scan by its state
// (a button to start it, its progress, or the four largest folders) and a button for the storage
// settings. Holds one client of the service while in sight; rebuilt when the volumes or the scan change.
class StoragePopout final : public PopoutView {
    Q_OBJECT
public:
    static constexpr int volumeSpacing = 10;
    static constexpr int shownFolders = 4;
    // How far the section's buttons reach out past its edges.
    static constexpr int buttonOutset = 8;
    static constexpr qreal progressThickness = 6;

    explicit StoragePopout(WidgetContext context, QWidget* parent = nullptr);
    StoragePopout(WidgetContext context, StorageService* service, QWidget* parent = nullptr);

    const QList<PopoutMeterRow*>& volumeRows() const { return m_volumeRows; }
    PopoutSection* scanSection() const { return m_section; }
    // The scan's progress while scanning, else none.
    MeterBar* progress() const { return m_progress; }
    bool holdsService() const { return m_guard.isHeld(); }

private:
    void showVolumes();
    void showScan();

    QPointer<StorageService> m_service;
    QWidget* m_volumes;
    QWidget* m_scanHolder;
    QList<PopoutMeterRow*> m_volumeRows;
    PopoutSection* m_section = nullptr;
    MeterBar* m_progress = nullptr;
    StorageGuard m_guard;
};

} // namespace pelvane
