#pragma once

#include "platform/NetworkInterfaceInfo.h"
#include "platform/NextTurn.h"
#include "widgets/host/PopoutView.h"
#include "widgets/system/SamplingGuard.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace pelvane {

class ElidedLabel;
class NetworkChart;
class PopoutSection;
class PopoutValueRow;
class SystemStatsService;

// The network's details: the download and upload rates, a chart of the last two minutes (of the
// last thirty once there are more than twelve long samples) with its peak, the primary connection,
// and a button that opens the system monitor. The connection is looked up once each time the
// popout is shown, on the turn after; while in sight it keeps the sampler running.
class NetworkPopout final : public PopoutView {
    Q_OBJECT
public:
    static constexpr qsizetype longHistoryThreshold = 13;

    // The application's sampler and the system's interfaces.
    explicit NetworkPopout(WidgetContext context, QWidget* parent = nullptr);
    NetworkPopout(WidgetContext context, SystemStatsService* service, NetworkInterfaceInfo& interfaces,
        QWidget* parent = nullptr);
    ~NetworkPopout() override;

    // "↓ 1.5 KB/s   ↑ 20 B/s": the largest value of each history, 0 for an empty one.
    static QString peakText(const QList<double>& received, const QList<double>& sent);

    QString historyTitle() const;
    NetworkChart* chart() const { return m_chart; }
    PopoutValueRow* peakRow() const { return m_peak; }
    QString downloadText() const;
    QString uploadText() const;
    // None while the connection is not shown.
    PopoutSection* connectionSection() const { return m_connection; }
    const std::optional<NetworkInterfaceInfo::Primary>& interface() const { return m_interface; }
    bool isSampling() const { return m_guard.isHeld(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    NetworkPopout(WidgetContext context, SystemStatsService* service,
        std::unique_ptr<NetworkInterfaceInfo> owned, NetworkInterfaceInfo* interfaces, QWidget* parent);
    void refresh();
    void lookUpInterface();

    QPointer<SystemStatsService> m_service;
    std::unique_ptr<NetworkInterfaceInfo> m_ownedInterfaces;
    NetworkInterfaceInfo& m_interfaces;
    std::optional<NetworkInterfaceInfo::Primary> m_interface;
    ElidedLabel* m_download;
    ElidedLabel* m_upload;
    PopoutSection* m_history;
    NetworkChart* m_chart;
    PopoutValueRow* m_peak;
    PopoutSection* m_connection = nullptr;
    QVBoxLayout* m_content;
    NextTurn m_lookUp;
    SamplingGuard m_guard;
};

} // namespace pelvane
