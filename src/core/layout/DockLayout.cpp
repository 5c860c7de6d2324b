/*
 * Holds the profiles as an ordered list and the active one by id, not by position. Each access to
 * the active profile looks that id up again, so profiles can be inserted, removed or moved without
 * correcting a stored index. Operations that take an id go through indexOf() and use its -1 to do
 * nothing, while the ones that add a profile meet in insertAfterActive(). Reading JSON takes the
 * settings first, then the profiles, and turns to the older item list only when it found no
 * profiles; the constructors then settle which profile is active.
 */
#include "core/layout/DockLayout.h"

#include "core/json/JsonFields.h"
#include "core/text/StrictInteger.h"

#include <QCollator>
#include <QJsonArray>
#include <QLocale>

#include <algorithm>

namespace pelvane {

namespace {

const QString activeProfileIDKey = QStringLiteral("activeProfileID");
// Names both the older form's top-level list and the list inside each stored profile, which
// storedItemCount() reads directly. It must therefore match the key DockProfile writes.
const QString itemsKey = QStringLiteral("items");
const QString profilesKey = QStringLiteral("profiles");
const QString settingsKey = QStringLiteral("settings");
const QString versionKey = QStringLiteral("version");

constexpr qint64 currentVersion = 2;

// The id is random, and comparing layouts compares ids, so two layouts built separately with
// default arguments are not equal.
DockProfile firstProfile(QList<DockItem> items)
{
    return DockProfile {QUuid::createUuid(), QStringLiteral("Default"), std::move(items), std::nullopt};
}

// Puts the place of a failure before its description and passes a success through unchanged. A
// second profile that is a number, say, fails with "In profile 2: Expected an object for a
// profile."
template <typename T> std::expected<T, Error> prefixed(std::expected<T, Error> result, const QString& context)
{
    if (!result)
        return std::unexpected(Error {context + result.error().description});
    return result;
}

} // namespace

DockLayout::DockLayout()
    : DockLayout(DockSettings {}, QList<DockItem> {})
{ }

// The active id is taken from m_profiles, which works because the class declares m_profiles before
// m_activeProfileID: members are initialised in the order of declaration, not in the order written
// here.
DockLayout::DockLayout(DockSettings settings, QList<DockItem> items)
    : settings(std::move(settings))
    , m_profiles {firstProfile(std::move(items))}
    , m_activeProfileID(m_profiles.first().id)
{ }

DockLayout::DockLayout(
    DockSettings settings, QList<DockProfile> profiles, std::optional<QUuid> activeProfileID)
    : settings(std::move(settings))
    , m_profiles(std::move(profiles))
{
    // This must come before the active id is chosen, because first() may not be called on an empty
    // list.
    if (m_profiles.isEmpty())
        m_profiles.append(firstProfile({}));
    m_activeProfileID
        = activeProfileID && indexOf(*activeProfileID) >= 0 ? *activeProfileID : m_profiles.first().id;
}

// The position of the first profile with the id, or -1. Callers test for a negative result before
// they index with it.
qsizetype DockLayout::indexOf(const QUuid& profileID) const
{
    const auto found = std::find_if(m_profiles.cbegin(), m_profiles.cend(),
        [&](const DockProfile& profile) { return profile.id == profileID; });
    return found == m_profiles.cend() ? -1 : found - m_profiles.cbegin();
}

qsizetype DockLayout::activeIndex() const
{
    // Turns the -1 of an id not found into 0. The result is a valid index only while the list has
    // at least one profile.
    return std::max<qsizetype>(indexOf(m_activeProfileID), 0);
}

const DockProfile& DockLayout::activeProfile() const
{
    return m_profiles.at(activeIndex());
}

const QList<DockItem>& DockLayout::items() const
{
    return activeProfile().items;
}

QList<DockItem>& DockLayout::items()
{
    // The reference points into the list, so it must not be kept across a call that adds, removes
    // or moves profiles.
    return m_profiles[activeIndex()].items;
}

void DockLayout::setItems(QList<DockItem> items)
{
    this->items() = std::move(items);
}

std::optional<DockProfile> DockLayout::profile(const QString& text) const
{
    // The range is checked before 1 is subtracted. With three profiles "2" gives index 1, while
    // "0" and "7" fall through to the comparison of names.
    if (const auto number = strictInteger(text); number && *number >= 1 && *number <= m_profiles.size())
        return m_profiles.at(*number - 1);

    // Built on each call, so it follows the default locale of that moment.
    QCollator collator {QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (const DockProfile& candidate : m_profiles) {
        if (collator.compare(candidate.name, text) == 0)
            return candidate;
    }
    return std::nullopt;
}

// The result is a copy: changing it leaves the layout as it is. Use updateItem() to change the
// stored item.
std::optional<DockItem> DockLayout::findItem(const QUuid& itemID) const
{
    for (const DockProfile& profile : m_profiles) {
        for (const DockItem& item : profile.items) {
            if (item.id == itemID)
                return item;
        }
    }
    return std::nullopt;
}

void DockLayout::updateItem(const QUuid& itemID, const std::function<void(DockItem&)>& edit)
{
    // There is no early return after a match, so `edit` may run several times for one id. It must
    // not add or remove items or profiles, since these loops are still walking the lists.
    for (DockProfile& profile : m_profiles) {
        for (DockItem& item : profile.items) {
            if (item.id == itemID)
                edit(item);
        }
    }
}

void DockLayout::activate(const QUuid& profileID)
{
    if (indexOf(profileID) >= 0)
        m_activeProfileID = profileID;
}

void DockLayout::activate(qint64 offset)
{
    // In C++ a remainder takes the sign of the dividend, so the count is added before the last one
    // to bring a negative result back into range. With three profiles and index 0, offset -1 gives
    // -1, then 2, the last profile; from index 2, offset 7 counts as 1 and leads to 0.
    const qint64 count = m_profiles.size();
    if (count == 0)
        return;
    // Reduced first, so that no offset can overflow the sum.
    const qint64 index = ((activeIndex() + offset % count) % count + count) % count;
    m_activeProfileID = m_profiles.at(index).id;
}

// Expects a profile with an id not yet in the list; otherwise the lookup of the active profile
// could find the older one with the same id.
QUuid DockLayout::insertAfterActive(DockProfile profile)
{
    // Read before the profile is moved into the list. With index 1 active out of three, the new
    // profile lands at 2 and the former third moves to 3.
    const QUuid id = profile.id;
    m_profiles.insert(activeIndex() + 1, std::move(profile));
    m_activeProfileID = id;
    return id;
}

QUuid DockLayout::duplicateActive(const QString& name)
{
    return insertAfterActive(DockProfile {QUuid::createUuid(), name, activeProfile().items, std::nullopt});
}

QUuid DockLayout::addEmpty(const QString& name)
{
    return insertAfterActive(DockProfile {QUuid::createUuid(), name, {}, std::nullopt});
}

void DockLayout::setColor(std::optional<ProfileColor> color, const QUuid& profileID)
{
    if (const qsizetype index = indexOf(profileID); index >= 0)
        m_profiles[index].color = color;
}

void DockLayout::rename(const QUuid& profileID, const QString& name)
{
    if (const qsizetype index = indexOf(profileID); index >= 0)
        m_profiles[index].name = name;
}

void DockLayout::deleteProfile(const QUuid& profileID)
{
    // Keeps the list from becoming empty, which activeProfile() and items() rely on.
    if (m_profiles.size() < 2)
        return;
    const qsizetype index = indexOf(profileID);
    if (index < 0)
        return;
    // Noted before the removal, since afterwards `index` refers to the following profile or to the
    // end of the list.
    const bool wasActive = m_profiles.at(index).id == m_activeProfileID;
    m_profiles.removeAt(index);
    // Deleting index 2 of four activates index 1. Deleting index 0 activates the profile that has
    // just moved up into 0.
    if (wasActive)
        m_activeProfileID = m_profiles.at(index == 0 ? 0 : index - 1).id;
}

void DockLayout::moveProfile(qsizetype from, qsizetype to)
{
    if (from < 0 || from >= m_profiles.size())
        return;
    // Taken out first, so the size used as the upper bound below is that of the shortened list.
    // Moving A in A B C D from 0 to 2 gives B C A D, and a target of 9 is capped at 3, the end.
    DockProfile moved = m_profiles.takeAt(from);
    m_profiles.insert(std::clamp<qsizetype>(to, 0, m_profiles.size()), std::move(moved));
}

std::expected<DockLayout, Error> DockLayout::fromJson(const QJsonObject& object)
{
    DockSettings settings;
    // A missing key reads as undefined, so absent and null both keep the defaults; any other value
    // that is no object is an error.
    if (const QJsonValue stored = object.value(settingsKey); !stored.isUndefined() && !stored.isNull()) {
        if (!stored.isObject())
            return std::unexpected(typeMismatch(settingsKey, QStringLiteral("an object"), stored));
        auto read = prefixed(DockSettings::fromJson(stored.toObject()), QStringLiteral("In the settings: "));
        if (!read)
            return std::unexpected(read.error());
        settings = std::move(*read);
    }

    QList<DockProfile> profiles;
    if (const QJsonValue stored = object.value(profilesKey); !stored.isUndefined() && !stored.isNull()) {
        if (!stored.isArray())
            return std::unexpected(typeMismatch(profilesKey, QStringLiteral("an array"), stored));
        const QJsonArray array = stored.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            // One unreadable profile fails the whole layout, unlike an unreadable item inside a
            // profile. Positions in messages count from 1.
            auto profile
                = prefixed(DockProfile::fromJson(array.at(i)), QStringLiteral("In profile %1: ").arg(i + 1));
            if (!profile)
                return std::unexpected(profile.error());
            profiles.append(std::move(*profile));
        }
    }

    // An empty "profiles" array counts as none and leads to the older form, where
    // "activeProfileID" is not looked at. Here an id that is no UUID is an error, but a valid one
    // that names no profile is left to the constructor, which picks the first.
    if (!profiles.isEmpty()) {
        std::optional<QUuid> activeID;
        const QJsonValue stored = object.value(activeProfileIDKey);
        if (!stored.isUndefined() && !stored.isNull()) {
            if (!stored.isString())
                return std::unexpected(typeMismatch(activeProfileIDKey, QStringLiteral("a string"), stored));
            activeID = uuidFromText(stored.toString());
            if (!activeID) {
                return std::unexpected(Error {QStringLiteral("\"%1\" for key \"%2\" is not a valid UUID.")
                                                  .arg(stored.toString(), activeProfileIDKey)});
            }
        }
        return DockLayout(std::move(settings), std::move(profiles), activeID);
    }

    // The older single-Dock form. Its items are read strictly: nothing else would be left of the Dock.
    QList<DockItem> items;
    // Without this key too, the result is one empty profile, so an empty JSON object reads as a
    // default layout.
    if (const QJsonValue stored = object.value(itemsKey); !stored.isUndefined() && !stored.isNull()) {
        if (!stored.isArray())
            return std::unexpected(typeMismatch(itemsKey, QStringLiteral("an array"), stored));
        const QJsonArray array = stored.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            auto item = prefixed(DockItem::fromJson(array.at(i)), QStringLiteral("In item %1: ").arg(i + 1));
            if (!item)
                return std::unexpected(item.error());
            items.append(std::move(*item));
        }
    }
    return DockLayout(std::move(settings), std::move(items));
}

// An item shared by several profiles counts once for each of them, as in storedItemCount(), so the
// two numbers can be compared.
qsizetype DockLayout::itemCount() const
{
    qsizetype count = 0;
    for (const DockProfile& profile : m_profiles)
        count += profile.items.size();
    return count;
}

std::optional<qsizetype> DockLayout::storedItemCount(const QJsonObject& object)
{
    // The Qt conversions give an empty array or object for a value of another type, so a malformed
    // part adds 0 and nothing here can fail.
    const QJsonArray profiles = object.value(profilesKey).toArray();
    if (profiles.isEmpty())
        return std::nullopt;
    qsizetype count = 0;
    for (const QJsonValue& profile : profiles)
        count += profile.toObject().value(itemsKey).toArray().size();
    return count;
}

QJsonObject DockLayout::toJson() const
{
    QJsonArray storedProfiles;
    for (const DockProfile& profile : m_profiles)
        storedProfiles.append(profile.toJson());
    return QJsonObject {
        {activeProfileIDKey, uuidText(m_activeProfileID)},
        {profilesKey, storedProfiles},
        {settingsKey, settings.toJson()},
        {versionKey, version},
    };
}

} // namespace pelvane
