/*
 * Builds the focus timer's panel and keeps it in step with the item's timer. contextChanged()
 * finds the timer and connects it, both directly and through the timeline, to refresh(), which
 * sets the changing texts, the bar and the selected length from the timer's state. The buttons
 * only act on the timer and leave the redraw to its signals. Without a model there is neither
 * timer nor timeline, and the panel is drawn from the item's settings.
 */
#include "widgets/time/FocusTimerPopout.h"

#include "core/Texts.h"
#include "core/time/MinutesSeconds.h"
#include "model/DockModel.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/MeterBar.h"
#include "widgets/kit/PopoutPushButton.h"
#include "widgets/kit/PopoutSegments.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/popout/PopoutContainer.h"
#include "widgets/popout/PopoutSection.h"
#include "widgets/time/CountdownTimeline.h"
#include "widgets/time/FocusTimer.h"
#include "widgets/time/FocusTimerWidget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelvane {

QList<std::pair<qint64, QString>> FocusTimerPopout::minuteOptions(std::span<const qint64> choices)
{
    QList<std::pair<qint64, QString>> options;
    // The value stays a plain number of minutes and only the text is localized: 25 becomes 25 with
    // "25 min".
    for (const qint64 minutes : choices)
        options.append({minutes, Text::localized("%lld min", {QString::number(minutes)})});
    return options;
}

FocusTimerPopout::FocusTimerPopout(WidgetContext context, QWidget* parent)
    : PopoutView(std::move(context), parent)
    , m_readout(new ElidedLabel)
    , m_status(new ElidedLabel)
    , m_bar(new MeterBar(0, SystemColors::brand(), barThickness))
    , m_start(new PopoutPushButton(Text::localized("Start"), true))
    , m_reset(new PopoutPushButton(Text::localized("Reset"), false))
{
    if (DockModel* model = this->context().model)
        m_timeline = new CountdownTimeline(*this, model->clock(), model->scheduler(), [this] { refresh(); });
    // Digits of equal width keep the centred time from shifting sideways as it counts down.
    m_readout->setFont(SystemFont::monospacedDigits(SystemFont::ofSize(readoutSize, QFont::DemiBold)));
    m_readout->setAlignment(Qt::AlignCenter);
    m_status->setFont(PopoutStyle::caption());
    m_status->setColor(&SystemColors::secondaryLabel);
    m_status->setAlignment(Qt::AlignCenter);

    auto* face = new QWidget;
    auto* faceRows = new QVBoxLayout(face);
    faceRows->setContentsMargins(0, 0, 0, 0);
    faceRows->setSpacing(stackSpacing);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(readoutSpacing);
    texts->addWidget(m_readout);
    texts->addWidget(m_status);
    faceRows->addLayout(texts);
    faceRows->addWidget(m_bar);

    auto* buttons = new QWidget;
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(buttonSpacing);
    // Equal stretch shares the row between the two buttons, so changing "Start" to "Pause" does
    // not push "Reset" along.
    for (PopoutPushButton* button : {m_start, m_reset}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttonRow->addWidget(button, 1);
    }
    // One button does both jobs; refresh() sets its text from the same isRunning() that decides
    // here.
    connect(m_start, &QAbstractButton::clicked, this, [this] {
        if (!m_timer)
            return;
        if (m_timer->isRunning())
            m_timer->pause();
        else
            m_timer->start();
    });
    connect(m_reset, &QAbstractButton::clicked, this, [this] {
        if (m_timer)
            m_timer->reset();
    });

    // The selection follows the timer's configuration; a length outside the list selects nothing.
    m_lengths = new PopoutSegments<qint64>(minuteOptions(PomodoroConfig::focusChoices),
        Binding<qint64> {
            [this] {
                return m_timer ? m_timer->config().focus
                               : PomodoroConfig(this->context().item.settings).focus;
            },
            [this](qint64 minutes) {
                // No refresh is needed here: when the timer takes the new configuration it emits
                // configChanged(), which runs refresh() and with it the selection's.
                if (this->context().model)
                    this->context().updateFocusConfig([minutes](PomodoroConfig& c) { c.focus = minutes; });
            },
        },
        SystemColors::brand());

    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(PopoutContainer::spacing);
    rows->addWidget(face);
    rows->addWidget(buttons);
    rows->addWidget(new PopoutSection(Text::localized("Focus Length"), m_lengths));
    m_container = new PopoutContainer(PopoutContainer::standardWidth, content, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_container);
    // Comes last because it ends in refresh(), which writes to widgets made throughout this
    // constructor, m_lengths among them.
    contextChanged();
}

QString FocusTimerPopout::status(const FocusTimer& timer)
{
    return status(timer.cycle(), timer.config());
}

// In the second of four sessions this gives the phase's title followed by "Session 2 of 4".
QString FocusTimerPopout::status(const PomodoroCycle& cycle, const PomodoroConfig& config)
{
    return Text::localized("%@ · Session %lld of %lld",
        {title(cycle.phase), QString::number(cycle.session), QString::number(config.sessions)});
}

bool FocusTimerPopout::isTicking() const
{
    return m_timeline && m_timeline->isTicking();
}

void FocusTimerPopout::contextChanged()
{
    if (!context().model) {
        refresh();
        return;
    }
    // The popout does not own the timer: the model keeps it under the item's id, so the pointer
    // stays good after this temporary shared pointer is gone.
    FocusTimer* timer = context().focusTimer().get();
    // A new context often brings the same timer; connecting again would make refresh() run twice
    // for each signal.
    if (timer != m_timer) {
        // Removes all connections from the former timer to this popout, so that its changes no
        // longer redraw it.
        if (m_timer)
            disconnect(m_timer, nullptr, this, nullptr);
        m_timer = timer;
        connect(timer, &FocusTimer::cycleChanged, this, &FocusTimerPopout::refresh);
        connect(timer, &FocusTimer::configChanged, this, &FocusTimerPopout::refresh);
        m_timeline->setState(timer);
    }
    // Needed even after setState(), which does not call back, and for a context that changed
    // without bringing another timer.
    refresh();
}

void FocusTimerPopout::refresh()
{
    // Without a model (a picture) the popout shows the item's first focus phase, stopped.
    const PomodoroConfig config = m_timer ? m_timer->config() : PomodoroConfig(context().item.settings);
    const PomodoroCycle cycle = m_timer ? m_timer->cycle() : PomodoroCycle::start();
    const double full = config.duration(cycle.phase);
    // Taken at the timeline's date, so the time shown agrees with the tick that caused the redraw;
    // a stopped phase without a timer counts as full.
    const double left = m_timer ? m_timer->remaining(m_timeline->date()) : full;
    m_readout->setText(minutesSeconds(left));
    m_status->setText(status(cycle, config));
    // The bar fills as time passes: with 600 of 1500 seconds left it stands at 1 - 0.4 = 0.6. A
    // length under one second shows an empty bar, which also keeps a length of zero out of the
    // division.
    m_bar->setFraction(full < 1 ? 0 : 1 - left / full);
    m_bar->setTint(FocusTimerWidget::tint(cycle.phase));
    m_start->setText(m_timer && m_timer->isRunning() ? Text::localized("Pause") : Text::localized("Start"));
    // The segments read their binding only when asked, so a length changed elsewhere, as from the
    // menu, is picked up here.
    m_lengths->refresh();
}

} // namespace pelvane
