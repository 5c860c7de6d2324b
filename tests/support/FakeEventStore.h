#pragma once

#include "platform/EventStore.h"

#include <QHash>

#include <utility>

namespace pelvane {

// An event store whose answers a test gives. Connecting and fetching wait for the test to answer
// (answerConnect(), answerEvents(n), answerReminders(n)) unless `answersAtOnce` is set, when they
// answer before returning with what the fields hold. Saves are recorded and answered at once with
// `saveError`, or kept for answerSave() when `holdsSaves` is set.
class FakeEventStore final : public EventStore {
public:
    struct Save {
        QString id;
        bool completed = false;
        // For an added reminder.
        QString title;
        std::optional<QString> listID;
    };

    // Scripted state.
    QList<EventStoreCalendar> eventCalendars;
    QList<EventStoreCalendar> reminderLists;
    QList<Occurrence> occurrences;
    QList<ReminderItem> openReminders;
    std::optional<Error> saveError;
    bool answersAtOnce = true;
    bool connects = true;
    bool holdsSaves = false;
    QHash<EntityType, QString> applications;

    // What was asked, in order.
    int connectRequests = 0;
    QList<std::pair<QDateTime, QDateTime>> eventFetches;
    int reminderFetches = 0;
    QList<Save> saves;

    State state() const override { return m_state; }
    void setState(State state)
    {
        m_state = state;
        emit stateChanged();
    }

    void connect(std::function<void(bool)> done) override
    {
        ++connectRequests;
        m_pendingConnects.append(std::move(done));
        if (answersAtOnce)
            answerConnect(connects);
    }
    void answerConnect(bool connected)
    {
        m_state = connected ? State::connected : State::failed;
        for (auto& done : std::exchange(m_pendingConnects, {}))
            done(connected);
    }

    QList<EventStoreCalendar> calendars(EntityType type) const override
    {
        if (m_state != State::connected)
            return {};
        return type == EntityType::event ? eventCalendars : reminderLists;
    }

    void fetchEvents(
        const QDateTime& start, const QDateTime& end, std::function<void(QList<Occurrence>)> done) override
    {
        eventFetches.append({start, end});
        m_eventAnswers.append(std::move(done));
        if (answersAtOnce)
            answerEvents(m_eventAnswers.size() - 1, occurrences);
    }
    // Answers fetch number `number` (0 for the first) with `answer`.
    void answerEvents(qsizetype number, QList<Occurrence> answer)
    {
        if (auto done = std::exchange(m_eventAnswers[number], {}))
            done(std::move(answer));
    }

    void fetchReminders(std::function<void(QList<ReminderItem>)> done) override
    {
        ++reminderFetches;
        m_reminderAnswers.append(std::move(done));
        if (answersAtOnce)
            answerReminders(m_reminderAnswers.size() - 1, openReminders);
    }
    void answerReminders(qsizetype number, QList<ReminderItem> answer)
    {
        if (auto done = std::exchange(m_reminderAnswers[number], {}))
            done(std::move(answer));
    }

    void setCompleted(const QString& id, bool completed, Completion done) override
    {
        saves.append({id, completed, {}, {}});
        save(std::move(done));
    }
    void addReminder(const QString& title, const std::optional<QString>& listID, Completion done) override
    {
        saves.append({{}, false, title, listID});
        save(std::move(done));
    }
    // Answers the oldest save kept back.
    void answerSave(std::optional<Error> error = std::nullopt)
    {
        if (!m_pendingSaves.isEmpty())
            m_pendingSaves.takeFirst()(std::move(error));
    }
    qsizetype pendingSaves() const { return m_pendingSaves.size(); }

    std::optional<QString> applicationURL(EntityType type) const override
    {
        const auto found = applications.constFind(type);
        return found == applications.cend() ? std::nullopt : std::optional<QString>(*found);
    }

    // Tells the service the store changed.
    void announceChange() { emit changed(); }

private:
    void save(Completion done)
    {
        if (holdsSaves)
            m_pendingSaves.append(std::move(done));
        else
            done(saveError);
    }

    State m_state = State::notConnected;
    QList<std::function<void(bool)>> m_pendingConnects;
    QList<std::function<void(QList<Occurrence>)>> m_eventAnswers;
    QList<std::function<void(QList<ReminderItem>)>> m_reminderAnswers;
    QList<Completion> m_pendingSaves;
};

} // namespace pelvane
