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
class PopoutContainer;
class PopoutHeader;

// The AI usage popout: the plan limits Claude Code reported (or the estimate from its transcripts,
// with a way to get the exact limits), today's figures, the last seven days as a chart and the
// models used most in them, and buttons to open Claude Code's folder and to rescan. While it is
// shown it counts as a viewer of the usage service; it redraws every 30 s and when the figures or
// the item's settings change.
class AIUsagePopout final : public PopoutView {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds period {30};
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
    // What is built below the header and above the footer; replaced on every redraw.
    QWidget* body() const { return m_body; }

protected:
    void contextChanged() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    QWidget* allowance(const Usage& usage);
    QWidget* details(const ClaudeUsageSummary& summary);
    QWidget* limitRow(const QString& title, const ClaudeLimits::Window& window, const QString& reset);

    QPointer<ClaudeUsageService> m_service;
    bool m_viewing = false;
    WidgetTimeline m_timeline;
    PopoutHeader* m_header;
    QVBoxLayout* m_rows;
    QWidget* m_body = nullptr;
    PopoutContainer* m_container;
};

} // namespace pelvane
