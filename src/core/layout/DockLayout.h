#pragma once

#include "core/Error.h"
#include "core/items/DockItem.h"
#include "core/layout/DockProfile.h"
#include "core/layout/ProfileColor.h"
#include "core/settings/DockSettings.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>
#include <QtGlobal>

#include <expected>
#include <functional>
#include <optional>

namespace pelvane {

// The whole state the user sets up: the global settings and the named Docks (profiles), one of
// which is active and fills the bar.
//
// Two promises hold for every layout, however it was made or read: there is at least one profile,
// and activeProfileID names one of them. The profile list and the active id are therefore changed
// only through the operations below. An id that names no profile makes an operation do nothing.
//
// Item ids may repeat across profiles: duplicating a profile copies its items with their ids, and
// updateItem() edits every copy, so a widget's options stay in step between the profiles that
// share it. Profile ids are unique among those the program makes; with two equal ids read from a
// file, operations act on the first.
class DockLayout {
public:
    // Always 2 in a layout this program makes or reads; written to the file, never read from it.
    qint64 version = 2;
    DockSettings settings;

    // Default settings and a single empty profile "Default".
    DockLayout();
    // A new user's first layout: a single profile "Default" (a fixed name, not translated) with a
    // new id, the given items and no colour.
    DockLayout(DockSettings settings, QList<DockItem> items);
    // The given profiles with the one whose id is activeProfileID active, or the first when none
    // is (or no id is given). Without profiles this is the first layout with no items.
    DockLayout(DockSettings settings, QList<DockProfile> profiles, std::optional<QUuid> activeProfileID);

    const QList<DockProfile>& profiles() const { return m_profiles; }
    const QUuid& activeProfileID() const { return m_activeProfileID; }

    // The profile whose id is activeProfileID (the first profile should none be).
    const DockProfile& activeProfile() const;

    // The active profile's items; setting them leaves every other profile as it is.
    const QList<DockItem>& items() const;
    QList<DockItem>& items();
    void setItems(QList<DockItem> items);

    // A profile by its number or its name. Text that is a whole decimal number from 1 to the number
    // of profiles (an optional sign, ASCII digits, nothing else) picks that position, counted from
    // 1, even when another profile bears that number as its name. Any other text, other numbers
    // included, picks the first profile whose name equals it in the user's locale with letter case
    // ignored; accents and spaces count. None when nothing matches.
    std::optional<DockProfile> profile(const QString& text) const;

    // The first item with the id, searching the profiles in their order; none when no profile holds
    // it. Copies in other profiles carry the same settings (see updateItem()).
    std::optional<DockItem> findItem(const QUuid& itemID) const;
    // Applies `edit` to every item with the id, in every profile.
    void updateItem(const QUuid& itemID, const std::function<void(DockItem&)>& edit);

    void activate(const QUuid& profileID);
    // Steps the active profile through the list, wrapping around at either end.
    void activate(qint64 offset);

    // A new profile right after the active one, which becomes active: a copy of the active
    // profile's items (same ids) without its colour. Returns the new profile's id.
    QUuid duplicateActive(const QString& name);
    // A new empty profile right after the active one, which becomes active. Returns its id.
    QUuid addEmpty(const QString& name);

    // None removes the colour.
    void setColor(std::optional<ProfileColor> color, const QUuid& profileID);
    // Stores the name exactly as given; callers trim and check it.
    void rename(const QUuid& profileID, const QString& name);
    // Does nothing to the last profile. Deleting the active profile activates the one before it, or
    // the new first profile when it was the first.
    void deleteProfile(const QUuid& profileID);
    // Moves the profile at `from` to the position `to` of the list without it (capped at its
    // ends). The active profile stays the same profile.
    void moveProfile(qsizetype from, qsizetype to);

    // The stored form: {"activeProfileID", "profiles", "settings", "version"}. Reading takes missing
    // or null settings as the defaults and ignores "version"; without profiles it reads the older
    // single-Dock form, a strict "items" list that becomes the profile "Default".
    static std::expected<DockLayout, Error> fromJson(const QJsonObject& object);
    QJsonObject toJson() const;

    // The number of items in all profiles.
    qsizetype itemCount() const;
    // The number of items the profiles of a stored layout hold as written, readable or not; none when
    // it has no profiles to count.
    static std::optional<qsizetype> storedItemCount(const QJsonObject& object);

    friend bool operator==(const DockLayout&, const DockLayout&) = default;

private:
    qsizetype activeIndex() const;
    qsizetype indexOf(const QUuid& profileID) const;
    QUuid insertAfterActive(DockProfile profile);

    QList<DockProfile> m_profiles;
    QUuid m_activeProfileID;
};

} // namespace pelvane
