// The system Dock's property list (binary or XML) and what is taken from it: its tiles, its display
// settings and a first layout. A file nested too deep or holding too many values is refused before
// the library parses it. An XML file keeps every value a write of another key leaves alone
// and holds the change; an unreadable file is never written over.
#include "FuzzSupport.h"
#include "core/dockprefs/NativeDockImporter.h"
#include "core/plist/PlistBounds.h"
#include "platform/NativeDockReading.h"
#include "platform/linux/PlistPreferencesDomain.h"

#include <QFile>
#include <cmath>

using namespace pelvane;

namespace {

// Equal values, a NaN equal to a NaN.
bool same(const std::optional<PlistValue>& a, const std::optional<PlistValue>& b)
{
    if (!a || !b)
        return !a && !b;
    if (a->type() != b->type())
        return false;
    switch (a->type()) {
    case PlistValue::Type::real:
        return *a->toReal() == *b->toReal() || (std::isnan(*a->toReal()) && std::isnan(*b->toReal()));
    case PlistValue::Type::array: {
        const auto x = *a->toArray();
        const auto y = *b->toArray();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i)
            if (!same(x[i], y[i]))
                return false;
        return true;
    }
    case PlistValue::Type::dictionary: {
        const auto x = *a->toDictionary();
        const auto y = *b->toDictionary();
        if (x.keys() != y.keys())
            return false;
        for (auto it = x.cbegin(), other = y.cbegin(); it != x.cend(); ++it, ++other)
            if (!same(it.value(), other.value()))
                return false;
        return true;
    }
    default:
        return *a == *b;
    }
}

const QString keys[] = {QStringLiteral("persistent-apps"), QStringLiteral("persistent-others"),
    QStringLiteral("tilesize"), QStringLiteral("largesize"), QStringLiteral("orientation"),
    QStringLiteral("magnification"), QStringLiteral("autohide")};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureApplication();
    const QString folder = fuzz::freshFolder();
    const QByteArray input = fuzz::bytes(data, size);
    fuzz::writeFile(folder, QStringLiteral("com.apple.dock.plist"), input);
    const QString finder = QStringLiteral("file:///usr/share/applications/org.gnome.Nautilus.desktop");

    PlistPreferencesDomain dock(NativeDockImporter::domain, folder);
    const auto store = dock.store();
    fuzz::check(!PlistBounds::exceeded(input) || store == PreferencesDomain::Store::unreadable,
        "a file nested too deep or holding too many values is not parsed");
    const auto snapshot = NativeDockImporter::readSnapshot(*dock.copyForReading(), finder);
    fuzz::check(snapshot.store == store, "a copy read elsewhere finds the same file");
    NativeDockImporter::readCurrent(dock, finder);
    const auto settings = NativeDockImporter::readSettings(dock);
    fuzz::check(!settings.iconSize || std::isfinite(*settings.iconSize), "the icon size is finite");
    fuzz::check(
        !settings.magnifiedSize || std::isfinite(*settings.magnifiedSize), "the magnified size is finite");
    const DockLayout first = NativeDockImporter::readFirstLayout(dock, finder);
    const auto reread = DockLayout::fromJson(first.toJson());
    fuzz::check(reread && *reread == first, "a first layout from the system Dock reads back equal");

    QList<std::optional<PlistValue>> before;
    for (const QString& key : keys)
        before << dock.value(key);
    dock.setValue(QStringLiteral("pelvane-fuzz"), PlistValue::boolean(true));
    const bool written = dock.synchronize().has_value();
    QFile file(folder + QStringLiteral("/com.apple.dock.plist"));
    file.open(QIODevice::ReadOnly);
    if (!written) {
        fuzz::check(file.readAll() == input, "a file that could not be written is left as it was");
        return 0;
    }
    PlistPreferencesDomain after(NativeDockImporter::domain, folder);
    // A damaged binary file that libplist still reads may come back encoded anew and read otherwise;
    // an XML file keeps every value as it was and holds the change.
    if (!input.startsWith("<?xml") && !input.startsWith("<plist"))
        return 0;
    for (qsizetype i = 0; i < qsizetype(std::size(keys)); ++i)
        fuzz::check(
            same(after.value(keys[i]), before[i]), "a write keeps the values nobody changed", keys[i]);
    fuzz::check(
        after.value(QStringLiteral("pelvane-fuzz")) == PlistValue::boolean(true), "a write holds the change");
    return 0;
}
