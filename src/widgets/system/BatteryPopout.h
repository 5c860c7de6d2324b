#pragma once

#include "core/system/BatteryDevice.h"
#include "core/system/InternalBatteryDetails.h"
#include "platform/ScheduledTask.h"
#include "widgets/host/PopoutView.h"
#include "widgets/kit/ListMotion.h"
#include "widgets/system/SamplingGuard.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class QVBoxLayout;

namespace pelvane {

class BatteryRing;
class ElidedLabel;
class PopoutButton;
class PopoutContainer;
class PopoutFooter;
class PopoutSection;
class PopoutValueRow;
class Scheduler;
class SystemStatsService;

// Every battery-powered device the sampler knows, with its ring, state and percentage; under
// "This Mac" the computer's battery condition, capacity, cycles and time left, read at once when
// the popout shows and every 30 s while it does; and a footer with "Battery Settings" and
// "Refresh". A device keeps its row, known by its id, while it is listed: a new charge rewrites
// only that row, and rows that come, go or move glide and fade along the list's spring.
class BatteryPopout final : public PopoutView {
    Q_OBJECT
public:
    static constexpr auto detailsPeriod = std::chrono::seconds(30);
    static constexpr qreal ringSize = 38;
    static constexpr int rowSpacing = 10;
    static constexpr int percentSize = 20;
    static constexpr char settingsURL[] = "x-apple.systempreferences:com.apple.Battery-Settings.extension";

    struct Row {
        QString label;
        QString value;
        friend bool operator==(const Row&, const Row&) = default;
    };

    // Reads the application's sampler and the model's scheduler, or the ones given.
    explicit BatteryPopout(WidgetContext context, QWidget* parent = nullptr);
    BatteryPopout(
        WidgetContext context, SystemStatsService* service, Scheduler* scheduler, QWidget* parent = nullptr);

    // Minutes as hours and minutes ("2 hr, 5 min").
    static QString duration(qint64 minutes);
    // "Charging", "Power Adapter" (the computer on its adapter, not charging) or "On Battery".
    static QString state(const BatteryDevice& device, const std::optional<InternalBatteryDetails>& details);
    static Row timeRow(const InternalBatteryDetails& details);
    // The rows under "This Mac".
    static QList<Row> macRows(const InternalBatteryDetails& details);

    const std::optional<InternalBatteryDetails>& details() const { return m_details; }
    bool isSampling() const { return m_guard.isHeld(); }
    PopoutContainer* container() const { return m_container; }
    // The section "This Mac"; null while there are no details.
    PopoutSection* macSection() const { return m_macSection; }
    // Re-reads the batteries into the sampler and the details, leaving the 30 s loop as it is.
    void refreshNow();
    // What the devices' rows show, one text per line: name, state, percentage.
    QList<QStringList> deviceTexts() const;
    // The devices' rows in list order.
    QList<QWidget*> deviceRows() const;
    const ListMotion& motion() const { return m_motion; }
    ListMotion& motion() { return m_motion; }
    PopoutFooter* footer() const { return m_footer; }
    PopoutButton* refreshButton() const { return m_refresh; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One device's row.
    struct DeviceRow {
        QString id;
        QWidget* view = nullptr;
        BatteryRing* ring = nullptr;
        ElidedLabel* name = nullptr;
        ElidedLabel* state = nullptr;
        ElidedLabel* percent = nullptr;
    };

    void readDetails();
    DeviceRow makeRow(const BatteryDevice& device);
    void fill(const DeviceRow& row, const BatteryDevice& device);
    void showDevices();
    void showDetails();
    void placeRows(bool animated);
    void followMotion();

    QPointer<SystemStatsService> m_service;
    Scheduler* m_scheduler;
    std::optional<InternalBatteryDetails> m_details;
    ScheduledTask m_loop;
    QWidget* m_devices;
    ElidedLabel* m_empty;
    QList<DeviceRow> m_rows;
    QList<BatteryDevice> m_shown;
    // The height of the devices' list where the motion set out from and where it ends.
    int m_fromHeight = 0;
    int m_toHeight = 0;
    QWidget* m_mac;
    QVBoxLayout* m_macRows;
    PopoutSection* m_macSection = nullptr;
    QList<PopoutValueRow*> m_macValues;
    QList<Row> m_macShown;
    PopoutButton* m_refresh;
    PopoutFooter* m_footer;
    PopoutContainer* m_container;
    SamplingGuard m_guard;
    ListMotion m_motion;
};

} // namespace pelvane
