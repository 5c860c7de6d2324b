#pragma once

#include "widgets/host/PopoutView.h"
#include "widgets/kit/VisibilityWatch.h"
#include "widgets/storage/StorageGuard.h"

#include <QList>
#include <QPointer>

namespace pelvane {

class ElidedLabel;
class MeterBar;
class PopoutMeterRow;
class PopoutSection;
class SpringCrossFade;
class StorageService;

// The storage widget's details: a meter for every mounted volume, the home-folder scan by its state
// (a button to start it, its progress, or the four largest folders) and a button for the storage
// settings. Holds one client of the service while in sight. While in sight, changes glide: the meters
// move, the progress grows, and a new state of the scan fades in over the old one.
class StoragePopout final : public PopoutView {
    Q_OBJECT
public:
    static constexpr int volumeSpacing = 10;
    static constexpr int shownFolders = 4;
    static constexpr qreal progressThickness = 6;

    explicit StoragePopout(WidgetContext context, QWidget* parent = nullptr);
    StoragePopout(WidgetContext context, StorageService* service, QWidget* parent = nullptr);

    const QList<PopoutMeterRow*>& volumeRows() const { return m_volumeRows; }
    PopoutSection* scanSection() const { return m_section; }
    // The scan's progress and the entry it is on while scanning, else none.
    MeterBar* progress() const { return m_progress; }
    ElidedLabel* progressLabel() const { return m_progressLabel; }
    // Holds the scan section; fades one state of the scan into the next.
    SpringCrossFade* scanHolder() const { return m_scanHolder; }
    bool holdsService() const { return m_guard.isHeld(); }

private:
    void showVolumes();
    void showScan();
    // Ends every motion at its target.
    void settle();

    QPointer<StorageService> m_service;
    QWidget* m_volumes;
    SpringCrossFade* m_scanHolder;
    QList<PopoutMeterRow*> m_volumeRows;
    // The identities of the volumes listed, in order.
    QStringList m_shownURLs;
    PopoutSection* m_section = nullptr;
    MeterBar* m_progress = nullptr;
    ElidedLabel* m_progressLabel = nullptr;
    StorageGuard m_guard;
    VisibilityWatch m_sight;
};

} // namespace pelvane
