/*
 * Shows Claude Code usage in a popout: the allowance on top, then today's figures, a bar chart by
 * day and the busiest models. The widgets are built once; refresh() then takes one Usage snapshot
 * and fills them, on a new context, a tick of the timeline or a change reported by the service.
 * Allowance has two faces, official limits or an estimate, and shows one at a time. The service is
 * started while the popout is in view and stopped when it is hidden or destroyed.
 */
#include "widgets/ai/AIUsagePopout.h"

#include "core/Texts.h"
#include "core/ai/AbbreviatedCount.h"
#include "core/system/SystemMath.h"
#include "core/text/StrictInteger.h"
#include "model/DockModel.h"
#include "widgets/ai/AIUsageMenu.h"
#include "widgets/ai/AIUsageWidget.h"
#include "widgets/ai/ClaudeUsageService.h"
#include "widgets/ai/StatusLineConnection.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/MatchByID.h"
#include "widgets/kit/MeterBar.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/StackedRows.h"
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

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace pelvane {

namespace {

// The tool's name, the same in every language.
const QString toolName = QStringLiteral("Claude Code");

ElidedLabel* note(const QString& text)
{
    auto* label = new ElidedLabel(text);
    label->setFont(SystemFont::ofSize(AIUsagePopout::noteSize, QFont::Normal));
    label->setColor(&SystemColors::secondaryLabel);
    return label;
}

QString count(qint64 value)
{
    return abbreviatedCount(value);
}

} // namespace

AIUsagePopout::AIUsagePopout(WidgetContext context, QWidget* parent)
    : PopoutView(std::move(context), parent)
    , m_service(ClaudeUsageService::shared())
    , m_timeline(*this, this->context().model, AIUsageWidget::period, [this] { refresh(); })
    , m_header(new PopoutHeader(QStringLiteral("sparkle"), SystemColors::meterBlue(), toolName))
{
    // These two calls create the widgets that refresh() fills, so they must come before the first
    // refresh.
    m_body = stackedRows({buildAllowance(), buildDetails()}, PopoutContainer::spacing);
    if (m_service) {
        connect(m_service, &ClaudeUsageService::summaryChanged, this, &AIUsagePopout::refresh);
        connect(m_service, &ClaudeUsageService::limitsChanged, this, &AIUsagePopout::refresh);
    }

    // The button's action may outlive the model, so it holds a weak pointer.
    const QPointer<DockModel> model = this->context().model;
    QWidget* open = nullptr;
    // Decided once, when the popout is made; a later refresh does not swap the text for the
    // button.
    if (AIUsageMenu::hasClaudeFolder()) {
        open = new PopoutButton(Text::localized("Open ~/.claude"), std::nullopt, true, [model] {
            if (model)
                AIUsageMenu::openClaudeFolder(*model);
        });
    } else {
        // Where the button would be, why there is none.
        auto* none = new QLabel(AIUsageMenu::noClaudeFolderText());
        none->setTextFormat(Qt::PlainText);
        none->setFont(PopoutStyle::body());
        followAppearance(none, QPalette::WindowText, &SystemColors::secondaryLabel);
        open = none;
    }
    auto* rescan = new PopoutButton(Text::localized("Refresh"), std::nullopt, false, [this] {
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
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(PopoutContainer::spacing);
    rows->addWidget(m_header);
    rows->addWidget(m_body);
    rows->addWidget(footer);
    m_container = new PopoutContainer(PopoutContainer::standardWidth, content, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_container);
    // Last, because it writes to the header, the allowance and the details, which all have to
    // exist.
    refresh();
}

AIUsagePopout::~AIUsagePopout()
{
    // Balances the start when the popout is destroyed while in view. It cannot be left to
    // hideEvent: once this destructor has finished, a hide from the base class no longer reaches
    // the override here.
    if (m_viewing && m_service)
        m_service->stop();
}

// Turns a model id into a readable name. "claude-sonnet-4-5-20250929" splits into five pieces,
// loses "claude" and the date stamp, and becomes "Sonnet 4.5": the first piece capitalised, the
// rest joined by dots.
QString AIUsagePopout::modelName(const QString& id)
{
    QStringList pieces = id.split(u'-', Qt::SkipEmptyParts);
    if (!pieces.isEmpty() && pieces.first() == u"claude")
        pieces.removeFirst();
    // Date stamps ("20250929") go; a seven-digit piece or one with a letter stays.
    pieces.removeIf([](const QString& piece) { return piece.size() > 7 && strictInteger(piece); });
    // An id such as "claude" has no pieces left and is shown as it came.
    if (pieces.isEmpty())
        return id;
    const QString first = pieces.takeFirst();
    // A first character outside the basic plane takes two UTF-16 units; cutting between them would
    // break it.
    const qsizetype head = first.front().isHighSurrogate() && first.size() > 1 ? 2 : 1;
    QString name = first.left(head).toUpper() + first.mid(head);
    if (!pieces.isEmpty())
        name += u' ' + pieces.join(u'.');
    return name;
}

// Picks the models to list and the total their meters are measured against. Counts of 600, 300 and
// 100 give a total of 1000, so the first meter stands at 0.6.
AIUsagePopout::ModelShare AIUsagePopout::modelShare(const QMap<QString, qint64>& tokensByModel)
{
    ModelShare share;
    qint64 total = 0;
    for (auto it = tokensByModel.cbegin(); it != tokensByModel.cend(); ++it) {
        // Models without tokens get no row. As only positive counts are added, the sum can
        // overflow only upwards, and the largest number is the right place to stop.
        if (it.value() > 0) {
            share.shown.append({it.key(), it.value()});
            // Corrupt transcripts can claim counts near the largest number: the sum stops there, as
            // the summary's sums do, and the shares stay within 0 and 1.
            if (__builtin_add_overflow(total, it.value(), &total))
                total = std::numeric_limits<qint64>::max();
        }
    }
    // The map runs in order of id and the sort is stable, so models with equal counts keep that
    // order and do not swap places between refreshes.
    std::stable_sort(share.shown.begin(), share.shown.end(),
        [](const auto& a, const auto& b) { return a.second > b.second; });
    // Cut after the total is summed: models left out still count in it, so the shares shown may
    // add up to less than 1.
    if (share.shown.size() > shownModels)
        share.shown.resize(shownModels);
    // Never 0, because showModels divides by it.
    share.total = std::max<qint64>(total, 1);
    return share;
}

// Gathers everything the views need at one moment. Without a service both summary and limits are
// empty, and the date and budget still hold.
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
    // The flag pairs each start with one stop: a second show event without a hide between them
    // does not start the service again.
    if (!m_viewing && m_service) {
        m_viewing = true;
        m_service->start();
    }
}

void AIUsagePopout::hideEvent(QHideEvent* event)
{
    PopoutView::hideEvent(event);
    // Only stops what showEvent started, and clears the flag so the destructor does not stop it a
    // second time.
    if (m_viewing && m_service) {
        m_viewing = false;
        m_service->stop();
    }
}

void AIUsagePopout::refresh()
{
    const Usage shown = usage();
    m_header->setSubtitle(shown.resetText());
    // Parts take their figures before they are shown, so a part coming into view does not move in
    // from what it showed last.
    showAllowance(shown);
    // Without a summary the details are hidden as a whole, so their old figures need no clearing.
    if (shown.summary)
        showDetails(*shown.summary);
    m_details->setVisible(shown.summary.has_value());
}

// Builds both faces of the allowance at once; showAllowance fills the one that applies and hides
// the other.
QWidget* AIUsagePopout::buildAllowance()
{
    m_session = limitRow(Text::localized("Current session"));
    m_week = limitRow(Text::localized("This week"));
    m_asOf = note(QString());
    m_official = new PopoutSection(Text::localized("Plan Limits"),
        stackedRows({m_session.root, m_week.root, m_asOf}, PopoutContainer::spacing));

    m_left
        = new PopoutMeterRow(Text::localized("Left in this block"), QString(), 1, SystemColors::meterBlue());
    m_exactLimits
        = new PopoutButton(Text::localized("Show Exact Limits…"), QStringLiteral("link"), false, [this] {
              if (StatusLineConnection* live = StatusLineConnection::shared())
                  live->confirmAndConnect();
              if (m_service)
                  m_service->readLimits();
          });
    m_estimated = stackedRows(
        {m_left, note(Text::localized("Estimated from Claude Code’s logs.")), m_exactLimits}, rowSpacing);
    // No spacing, since just one of the two is visible at a time.
    return stackedRows({m_official, m_estimated}, 0);
}

// Returns the row together with its parts: showAllowance writes to the meter and the reset text,
// and hides root to hide both.
AIUsagePopout::LimitRow AIUsagePopout::limitRow(const QString& title)
{
    auto* meter = new PopoutMeterRow(title, QString(), 0, SystemColors::meterBlue());
    ElidedLabel* reset = note(QString());
    return LimitRow {stackedRows({meter, reset}, limitRowSpacing), meter, reset};
}

void AIUsagePopout::showAllowance(const Usage& usage)
{
    const bool official = usage.isOfficial();
    const QLocale locale;
    if (official) {
        // Shared by both rows, which differ only in how they word the reset time. A window that is
        // missing hides its row, so a session limit can stand without a weekly one.
        const auto show = [](const LimitRow& row, const std::optional<ClaudeLimits::Window>& window,
                              const auto& resetText) {
            if (window) {
                // "used" is a fraction, the same number that fills the meter in the next line.
                // Here the bar grows with use, while the estimate's bar shrinks with what is left.
                row.meter->valueRow()->setValue(SystemMath::percent(window->used) + Text::localized(" used"));
                row.meter->meter()->setFraction(window->used);
                row.reset->setText(Text::localized("Resets %@", {resetText(window->resetsAt.toLocalTime())}));
            }
            row.root->setVisible(window.has_value());
        };
        show(m_session, usage.session(),
            [&](const QDateTime& at) { return locale.toString(at.time(), QLocale::ShortFormat); });
        // The weekly reset may be days away, so the time alone would not say which day; the
        // weekday goes before it.
        show(m_week, usage.week(), [&](const QDateTime& at) {
            return locale.toString(at, QStringLiteral("dddd")) + u' '
                + locale.toString(at.time(), QLocale::ShortFormat);
        });
        const auto limits = m_service ? m_service->limits() : std::nullopt;
        if (limits)
            m_asOf->setText(Text::localized("From Claude Code, as of %@",
                {locale.toString(limits->updatedAt.toLocalTime().time(), QLocale::ShortFormat)}));
        m_asOf->setVisible(limits.has_value());
    } else {
        // One number sets both the length and the colour of the bar, so the two cannot disagree.
        const double left = usage.left();
        m_left->valueRow()->setValue(usage.leftText());
        m_left->meter()->setFraction(left);
        m_left->meter()->setTint(AIUsageWidget::tintColor(Usage::tint(left)));
        const StatusLineConnection* connection = StatusLineConnection::shared();
        // Offered only where there is something to connect. Once connected, the estimate can still
        // show while no official limits have come in, but without this button.
        m_exactLimits->setVisible(connection && !connection->isConnected());
    }
    // Switched after the figures are set, and from the same flag, so exactly one face is on.
    m_official->setVisible(official);
    m_estimated->setVisible(!official);
}

// Creates the rows empty and keeps pointers to them for showDetails. The model list starts as a
// bare layout, since its rows depend on the summary.
QWidget* AIUsagePopout::buildDetails()
{
    m_todayTokens = new PopoutValueRow(Text::localized("Tokens"), QString());
    m_todayCacheReads = new PopoutValueRow(Text::localized("Cache Reads"), QString());
    m_todayMessages = new PopoutValueRow(Text::localized("Messages"), QString());
    m_todaySessions = new PopoutValueRow(Text::localized("Sessions"), QString());
    auto* today = new PopoutSection(Text::localized("Today"),
        stackedRows({m_todayTokens, m_todayCacheReads, m_todayMessages, m_todaySessions}, rowSpacing));

    m_chart = new PopoutBarChart({}, SystemColors::meterBlue(), std::nullopt, chartHeight);
    m_days = new PopoutSection(Text::localized("Last 7 Days"), m_chart);

    auto* list = new QWidget;
    m_modelRows = new QVBoxLayout(list);
    m_modelRows->setContentsMargins(0, 0, 0, 0);
    m_modelRows->setSpacing(rowSpacing);
    m_models = new PopoutSection(Text::localized("By Model, Last 7 Days"), list);

    m_details = stackedRows({today, m_days, m_models}, PopoutContainer::spacing);
    return m_details;
}

void AIUsagePopout::showDetails(const ClaudeUsageSummary& summary)
{
    m_todayTokens->setValue(count(summary.todayTokens));
    m_todayCacheReads->setValue(count(summary.todayCacheReadTokens));
    m_todayMessages->setValue(QString::number(summary.todayMessages));
    m_todaySessions->setValue(QString::number(summary.todaySessions));

    const QLocale locale;
    QList<PopoutBarChart::Bar> bars;
    for (const ClaudeUsageDay& day : summary.days) {
        // The first field identifies the day by its time in seconds, in fixed notation: 86400000
        // ms becomes "86400.000000". A weekday name would not do as an identity, because it
        // changes with the language.
        bars.append(PopoutBarChart::Bar {
            QString::number(double(day.date.toMSecsSinceEpoch()) / 1000.0, 'f'),
            locale.toString(day.date, QStringLiteral("ddd")),
            double(day.tokens),
            day.tokens >= 1 ? std::optional(count(day.tokens)) : std::nullopt,
        });
    }
    m_chart->setBars(bars);
    // Hides the heading along with the chart when there are no days to draw.
    m_days->setVisible(!summary.days.isEmpty());

    showModels(modelShare(summary.weekTokensByModel()));
}

// Brings the model rows in line with the new shares: it reuses the rows of models still listed,
// makes rows for new ones, deletes the others and then puts them in order.
void AIUsagePopout::showModels(const ModelShare& share)
{
    QList<ModelRow> listed;
    // Only the id matters for the match; the row pointer is filled in from the old list or by the
    // function below.
    for (const auto& [model, tokens] : share.shown)
        listed.append({model, nullptr});
    // A model keeps its row, so its meter moves from the share it had to the new one.
    QList<ModelRow> rows = matchByID(m_modelRowList, listed, [](const ModelRow& entry) {
        return ModelRow {
            entry.id, new PopoutMeterRow(modelName(entry.id), QString(), 0, SystemColors::meterBlue())};
    });
    // Whatever is still in the old list is deleted, so this relies on matchByID taking the reused
    // rows out of it. Deleting a widget also removes it from its layout, which keeps the positions
    // below correct.
    for (const ModelRow& gone : std::as_const(m_modelRowList))
        delete gone.row;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Rows come in the order of "listed", which was made from share.shown, so one index serves
        // both.
        const qint64 tokens = share.shown[i].second;
        PopoutMeterRow* row = rows[i].row;
        row->valueRow()->setValue(count(tokens));
        // A new row is not yet in view, so its meter starts at its share.
        row->meter()->setFraction(double(tokens) / double(share.total));
        // A new row has index -1 and is inserted here too. Going from the front, the places before
        // i are already final: when A, B becomes B, A, moving B to 0 leaves A at 1, where it
        // belongs, and A is not touched.
        if (m_modelRows->indexOf(row) != i) {
            m_modelRows->removeWidget(row);
            m_modelRows->insertWidget(int(i), row);
        }
    }
    // Remembers the rows for the next match; the old list holds deleted pointers by now.
    m_modelRowList = std::move(rows);
    m_models->setVisible(!share.shown.isEmpty());
}

} // namespace pelvane
