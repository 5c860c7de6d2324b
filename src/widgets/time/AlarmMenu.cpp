#include "widgets/time/AlarmMenu.h"

#include "core/Texts.h"
#include "model/DockModel.h"
#include "widgets/time/AlarmClock.h"
#include "widgets/time/AlarmEditorWindow.h"
#include "widgets/time/AlarmSettings.h"

#include <QMenu>
#include <QPointer>

namespace pelvane {

namespace {

// Keeps the entries of an open menu in step with the alarm: "Stop" and the snooze appear the moment
// it begins ringing and go the moment it stops, and the switch's entry follows the settings. It
// follows the model's alarm clock, also one attached while the menu is open.
class AlarmMenuEntries final : public QObject {
public:
    struct Entries {
        QAction* stop;
        QAction* snooze;
        QAction* cancelSnooze;
        QAction* toggle;
    };

    AlarmMenuEntries(WidgetContext context, Entries entries, QMenu& menu)
        : QObject(&menu)
        , m_context(std::move(context))
        , m_entries(entries)
    {
        if (DockModel* model = m_context.model) {
            connect(model, &DockModel::layoutChanged, this, &AlarmMenuEntries::show);
            connect(model, &DockModel::alarmClockChanged, this, [this] {
                watchClock();
                show();
            });
        }
        watchClock();
        show();
    }

private:
    void watchClock()
    {
        AlarmClock* alarms = AlarmSettings::clock(m_context);
        if (alarms == m_clock)
            return;
        if (m_clock)
            disconnect(m_clock, nullptr, this, nullptr);
        m_clock = alarms;
        if (alarms) {
            connect(alarms, &AlarmClock::ringingChanged, this, &AlarmMenuEntries::show);
            connect(alarms, &AlarmClock::snoozedChanged, this, &AlarmMenuEntries::show);
        }
    }

    void show()
    {
        const QUuid& id = m_context.item.id;
        const bool ringing = m_clock && m_clock->isRinging(id);
        m_entries.stop->setVisible(ringing);
        m_entries.snooze->setVisible(ringing);
        m_entries.cancelSnooze->setVisible(!ringing && m_clock && m_clock->snoozed().contains(id));
        const bool enabled = AlarmSchedule(AlarmSettings::item(m_context).settings).isEnabled;
        m_entries.toggle->setText(enabled ? Text::localized("Disable") : Text::localized("Enable"));
    }

    WidgetContext m_context;
    Entries m_entries;
    QPointer<AlarmClock> m_clock;
};

} // namespace

void AlarmMenu::addTo(QMenu& menu) const
{
    // Every entry acts on the alarm clock the model has when it is chosen.
    const WidgetContext c = context;
    const auto act = [c](void (AlarmClock::*action)(const QUuid&)) {
        return [c, action] {
            if (AlarmClock* alarms = AlarmSettings::clock(c))
                (alarms->*action)(c.item.id);
        };
    };
    const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(AlarmClock::snoozeLength).count();
    QAction* stop = menu.addAction(Text::localized("Stop"), act(&AlarmClock::stop));
    QAction* snooze = menu.addAction(
        Text::localized("Snooze %lld min", {QString::number(minutes)}), act(&AlarmClock::snooze));
    QAction* cancelSnooze = menu.addAction(Text::localized("Cancel Snooze"), act(&AlarmClock::cancelSnooze));
    menu.addAction(Text::localized("Edit…"), [c] { AlarmEditorWindow::show(c); });
    QAction* toggle = menu.addAction(QString(), [c] { AlarmSettings::toggle(c); });
    menu.addSeparator();
    new AlarmMenuEntries(c, {stop, snooze, cancelSnooze, toggle}, menu);
}

} // namespace pelvane
