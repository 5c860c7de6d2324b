#pragma once

#include "core/ai/Usage.h"
#include "widgets/host/PopoutView.h"
#include "widgets/kit/WidgetTimeline.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <chrono>
#include <utility>

class QVBoxLayout;

namespace pelvane {

class ClaudeUsageService;
class ElidedLabel;
class PopoutBarChart;
class PopoutButton;
class PopoutContainer;
class PopoutHeader;
class PopoutMeterRow;
class PopoutSection;
class PopoutValueRow;

// The AI usage popout: the plan limits Claude Code reported (or the estimate from its transcripts,
// with a way to get the exact limits), today's figures, the last seven days as a chart and the
// models used most in them, and buttons to open Claude Code's folder and to rescan. While it is
// shown it counts as a viewer of the usage service; it redraws every 30 s and when the figures or
// the item's settings change.
class AIUsagePopout final : public PopoutView {
    Q_OBJECT
public:
    static constexpr int shownModels = 5;
    static constexpr qreal chartHeight = 70;
    static constexpr qreal noteSize = 11;
    static constexpr int limitRowSpacing = 3;
    static constexpr int rowSpacing = 6;

    explicit AIUsagePopout(WidgetContext context, QWidget* parent = nullptr);
    ~AIUsagePopout() override;

    // "claude-sonnet-4-5-20250929" → "Sonnet 4.5".
    static QString modelName(const QString& id);
    // The models with tokens, most first, at most five; the total counts them all (at least 1).
    struct ModelShare {
        QList<std::pair<QString, qint64>> shown;
        qint64 total = 1;
    };
    static ModelShare modelShare(const QMap<QString, qint64>& tokensByModel);

    // The figures as of the timeline's date.
    Usage usage() const;
    PopoutContainer* container() const { return m_container; }
    PopoutHeader* header() const { return m_header; }
    // Everything below the header and above the footer. Its parts stay from one redraw to the next,
    // shown or hidden as the figures say, so their meters and chart move to new values.
    QWidget* body() const { return m_body; }

protected:
    void contextChanged() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // A window's meter with the line that says when it resets.
    struct LimitRow {
        QWidget* root = nullptr;
        PopoutMeterRow* meter = nullptr;
        ElidedLabel* reset = nullptr;
    };
    // A model's row, kept for its id.
    struct ModelRow {
        QString id;
        PopoutMeterRow* row = nullptr;
    };

    void refresh();
    QWidget* buildAllowance();
    QWidget* buildDetails();
    LimitRow limitRow(const QString& title);
    void showAllowance(const Usage& usage);
    void showDetails(const ClaudeUsageSummary& summary);
    void showModels(const ModelShare& share);

    QPointer<ClaudeUsageService> m_service;
    bool m_viewing = false;
    WidgetTimeline m_timeline;
    PopoutHeader* m_header = nullptr;
    QWidget* m_body = nullptr;

    PopoutSection* m_official = nullptr;
    LimitRow m_session {};
    LimitRow m_week {};
    ElidedLabel* m_asOf = nullptr;

    QWidget* m_estimated = nullptr;
    PopoutMeterRow* m_left = nullptr;
    PopoutButton* m_exactLimits = nullptr;

    QWidget* m_details = nullptr;
    PopoutValueRow* m_todayTokens = nullptr;
    PopoutValueRow* m_todayCacheReads = nullptr;
    PopoutValueRow* m_todayMessages = nullptr;
    PopoutValueRow* m_todaySessions = nullptr;
    PopoutSection* m_days = nullptr;
    PopoutBarChart* m_chart = nullptr;
    PopoutSection* m_models = nullptr;
    QVBoxLayout* m_modelRows = nullptr;
    // The rows of the models listed, in their order.
    QList<ModelRow> m_modelRowList;

    PopoutContainer* m_container;
};

} // namespace pelvane
