#pragma once

#include "platform/PreferencesDomain.h"

#include <QMap>
#include <QString>

#include <memory>

namespace pelvane {

// A preferences domain kept the way the system keeps it: one property-list file "<domain>.plist"
// in the user's "Library/Preferences" folder, binary or XML. An absent file is an empty domain; a
// file that cannot be read reads as empty too, and is never overwritten.
class PlistPreferencesDomain final : public PreferencesDomain {
public:
    // The domain's file in `folder`; by default $HOME/Library/Preferences.
    explicit PlistPreferencesDomain(const QString& domain, const QString& folder = defaultFolder());
    ~PlistPreferencesDomain() override;

    static QString defaultFolder();

    // A larger file is not read. A Dock's preferences take some ten kilobytes in the binary form and a
    // few times that as XML; even a Dock of hundreds of items, each with the bookmark data the system
    // keeps, stays well under a megabyte. The bound keeps the time and memory a hostile file costs
    // the reader (tens of times its size while parsed) small.
    static constexpr qint64 maximumFileSize = 4 * 1024 * 1024;

    // The domain's file; empty when the domain's name cannot be a file name.
    QString filePath() const { return m_path; }

    // Whether synchronize() may make the file when there is none (it may by default). When it may
    // not, synchronizing without a file fails and drops the pending changes: a program that is not
    // there has no preferences to write.
    void setCreatesFile(bool creates) { m_createsFile = creates; }

    Store store() override;
    QString storeProblem() const override { return m_storeProblem; }
    // The copy reads the file once, when it is first asked, and answers from that reading for as long
    // as it lives: a snapshot of the file, taken off this one's thread.
    std::unique_ptr<PreferencesDomain> copyForReading() const override;
    std::optional<PlistValue> value(const QString& key) override;
    void setValue(const QString& key, std::optional<PlistValue> value) override;
    // Reads the file afresh, applies the pending changes to it and replaces it atomically, in the
    // form (binary or XML) it had; a new file is binary. Entries nobody changed are kept as they
    // were, also those of types `PlistValue` does not hold.
    std::expected<void, Error> synchronize() override;

private:
    struct Parsed;

    QString m_path;
    QMap<QString, std::optional<PlistValue>> m_pending;
    bool m_createsFile = true;
    QString m_storeProblem;
    bool m_readsOnce = false;
    // The file as last read, kept while the file stays as it was: reading several keys in a row
    // parses it once.
    std::unique_ptr<Parsed> m_parsed;
};

} // namespace pelvane
