#include "widgets/ai/AIUsagePopout.h"

#include "core/Texts.h"
#include "core/ai/AbbreviatedCount.h"
#include "core/system/SystemMath.h"
#include "core/text/StrictInteger.h"
#include "dock/model/DockModel.h"
#include "widgets/ai/AIUsageMenu.h"
#include "widgets/ai/AIUsageWidget.h"
#include "widgets/ai/ClaudeUsageService.h"
#include "widgets/ai/StatusLineConnection.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/popout/PopoutBarChart.h"
#include "widgets/popout/PopoutButton.h"
#include "widgets/popout/PopoutContainer.h"
#include "widgets/popout/PopoutFooter.h"
#include "widgets/popout/PopoutHeader.h"
#include "widgets/popout/PopoutMeterRow.h"
#include "widgets/popout/PopoutSection.h"
#include "widgets/popout/PopoutValueRow.h"

#include <QLocale>
#include <QVBoxLayout>

#include <algorithm>

namespace pelvane {

namespace {

// The tool's name, the same in every language.
const QString toolName = QStringLiteral("Claude Code");

ElidedLabel* note(const QString& text)
{
    auto* label = new ElidedLabel(text);
    label->setFont(SystemFont::ofSize(AIUsagePopout::noteSize, QFont::Normal));
    label->setColor(SystemColors::secondaryLabel());
    return label;
}

QWidget* column(const QList<QWidget*>& parts, int spacing)
{
    auto* widget = new QWidget;
    auto* rows = new QVBoxLayout(widget);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(spacing);
    for (QWidget* part : parts)
        rows->addWidget(part);
    return widget;
}

QString count(qint64 value)
{
    return abbreviatedCount(value);
}

} // namespace

AIUsagePopout::AIUsagePopout(WidgetContext context, QWidget* parent)
    : PopoutView(std::move(context), parent)
    , m_service(ClaudeUsageService::shared())
    , m_timeline(*this, this->context().model, period, [this] { refresh(); })
    , m_header(new PopoutHeader(QStringLiteral("sparkle"), SystemColors::meterBlue(), toolName))
{
    if (m_service) {
        connect(m_service, &ClaudeUsageService::summaryChanged, this, &AIUsagePopout::refresh);
        connect(m_service, &ClaudeUsageService::limitsChanged, this, &AIUsagePopout::refresh);
    }

    const QPointer<DockModel> model = this->context().model;
    auto* open = new PopoutButton(localized("Open ~/.claude"), std::nullopt, true, [model] {
        if (model)
            AIUsageMenu::openClaudeFolder(*model);
    });
    auto* rescan = new PopoutButton(localized("Refresh"), std::nullopt, false, [this] {
        if (m_service)
            m_service->refresh();
    });
    auto* footer = new PopoutFooter({open});
    auto* gap = new QWidget;
    // Takes all the room the footer's own trailing stretch would share, so "Refresh" ends the row.
    QSizePolicy gapPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    gapPolicy.setHorizontalStretch(1);
    gap->setSizePolicy(gapPolicy);
    footer->addButton(gap);
    footer->addButton(rescan);

    auto* content = new QWidget;
    m_rows = new QVBoxLayout(content);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(PopoutContainer::spacing);
    m_rows->addWidget(m_header);
    m_rows->addWidget(footer);
    m_container = new PopoutContainer(PopoutContainer::standardWidth, content, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_container);
    refresh();
}

AIUsagePopout::~AIUsagePopout()
{
    if (m_viewing && m_service)
        m_service->stop();
}

QString AIUsagePopout::modelName(const QString& id)
{
    QStringList pieces = id.split(u'-', Qt::SkipEmptyParts);
    if (!pieces.isEmpty() && pieces.first() == u"claude")
        pieces.removeFirst();
    // Date stamps ("20250929") go; a seven-digit piece or one with a letter stays.
    pieces.removeIf([](const QString& piece) { return piece.size() > 7 && strictInteger(piece); });
    if (pieces.isEmpty())
        return id;
    const QString first = pieces.takeFirst();
    const qsizetype head = first.front().isHighSurrogate() && first.size() > 1 ? 2 : 1;
    QString name = first.left(head).toUpper() + first.mid(head);
    if (!pieces.isEmpty())
        name += u' ' + pieces.join(u'.');
    return name;
}

AIUsagePopout::ModelShare AIUsagePopout::modelShare(const QMap<QString, qint64>& tokensByModel)
{
    ModelShare share;
    qint64 total = 0;
    for (auto it = tokensByModel.cbegin(); it != tokensByModel.cend(); ++it) {
        if (it.value() > 0) {
            share.shown.append({it.key(), it.value()});
            total += it.value();
        }
    }
    std::stable_sort(share.shown.begin(), share.shown.end(),
        [](const auto& a, const auto& b) { return a.second > b.second; });
    if (share.shown.size() > shownModels)
        share.shown.resize(shownModels);
    share.total = std::max<qint64>(total, 1);
    return share;
}

Usage AIUsagePopout::usage() const
{
    return Usage {
        m_service ? m_service->summary() : std::nullopt,
        m_service ? m_service->limits() : std::nullopt,
        m_timeline.date(),
        Usage::budgetFrom(context().setting(Usage::budgetKey)),
    };
}

void AIUsagePopout::contextChanged()
{
    refresh();
}

void AIUsagePopout::showEvent(QShowEvent* event)
{
    PopoutView::showEvent(event);
    if (!m_viewing && m_service) {
        m_viewing = true;
        m_service->start();
    }
}

void AIUsagePopout::hideEvent(QHideEvent* event)
{
    PopoutView::hideEvent(event);
    if (m_viewing && m_service) {
        m_viewing = false;
        m_service->stop();
    }
}

void AIUsagePopout::refresh()
{
    const Usage shown = usage();
    m_header->setSubtitle(shown.resetText());

    QList<QWidget*> parts {allowance(shown)};
    if (shown.summary)
        parts.append(details(*shown.summary));
    // The old body may be running the click that led here (a connect re-reads the limits), so it
    // goes only once control is back in the event loop.
    if (m_body) {
        m_body->hide();
        m_rows->removeWidget(m_body);
        m_body->deleteLater();
    }
    m_body = column(parts, PopoutContainer::spacing);
    m_rows->insertWidget(1, m_body);
}

QWidget* AIUsagePopout::allowance(const Usage& usage)
{
    if (usage.isOfficial()) {
        const QLocale locale;
        QList<QWidget*> rows;
        if (const auto session = usage.session())
            rows << limitRow(localized("Current session"), *session,
                locale.toString(session->resetsAt.toLocalTime().time(), QLocale::ShortFormat));
        if (const auto week = usage.week()) {
            const QDateTime at = week->resetsAt.toLocalTime();
            rows << limitRow(localized("This week"), *week,
                locale.toString(at, QStringLiteral("dddd")) + u' '
                    + locale.toString(at.time(), QLocale::ShortFormat));
        }
        if (m_service && m_service->limits())
            rows << note(localized("From Claude Code, as of %@",
                {locale.toString(
                    m_service->limits()->updatedAt.toLocalTime().time(), QLocale::ShortFormat)}));
        return new PopoutSection(localized("Plan Limits"), column(rows, PopoutContainer::spacing));
    }

    const double left = usage.left();
    QList<QWidget*> rows {
        new PopoutMeterRow(localized("Left in this block"), usage.leftText(), left,
            AIUsageWidget::tintColor(Usage::tint(left))),
        note(localized("Estimated from Claude Code’s logs.")),
    };
    StatusLineConnection* connection = StatusLineConnection::shared();
    if (connection && !connection->isConnected()) {
        rows << new PopoutButton(localized("Show Exact Limits…"), QStringLiteral("link"), false, [this] {
            if (StatusLineConnection* live = StatusLineConnection::shared())
                live->confirmAndConnect();
            if (m_service)
                m_service->readLimits();
        });
    }
    return column(rows, rowSpacing);
}

QWidget* AIUsagePopout::limitRow(
    const QString& title, const ClaudeLimits::Window& window, const QString& reset)
{
    return column({new PopoutMeterRow(title, SystemMath::percent(window.used) + localized(" used"),
                       window.used, SystemColors::meterBlue()),
                      note(localized("Resets %@", {reset}))},
        limitRowSpacing);
}

QWidget* AIUsagePopout::details(const ClaudeUsageSummary& summary)
{
    QList<QWidget*> parts {new PopoutSection(localized("Today"),
        column({new PopoutValueRow(localized("Tokens"), count(summary.todayTokens)),
                   new PopoutValueRow(localized("Cache Reads"), count(summary.todayCacheReadTokens)),
                   new PopoutValueRow(localized("Messages"), QString::number(summary.todayMessages)),
                   new PopoutValueRow(localized("Sessions"), QString::number(summary.todaySessions))},
            rowSpacing))};

    if (!summary.days.isEmpty()) {
        const QLocale locale;
        QList<PopoutBarChart::Bar> bars;
        for (const ClaudeUsageDay& day : summary.days) {
            bars.append(PopoutBarChart::Bar {
                QString::number(double(day.date.toMSecsSinceEpoch()) / 1000.0, 'f'),
                locale.toString(day.date, QStringLiteral("ddd")),
                double(day.tokens),
                day.tokens >= 1 ? std::optional(count(day.tokens)) : std::nullopt,
            });
        }
        parts << new PopoutSection(localized("Last 7 Days"),
            new PopoutBarChart(bars, SystemColors::meterBlue(), std::nullopt, chartHeight));
    }

    const ModelShare share = modelShare(summary.weekTokensByModel());
    if (!share.shown.isEmpty()) {
        QList<QWidget*> rows;
        for (const auto& [model, tokens] : share.shown)
            rows << new PopoutMeterRow(modelName(model), count(tokens), double(tokens) / double(share.total),
                SystemColors::meterBlue());
        parts << new PopoutSection(localized("By Model, Last 7 Days"), column(rows, rowSpacing));
    }
    return column(parts, PopoutContainer::spacing);
}

} // namespace pelvane
