#pragma once

#include "core/Error.h"

#include <QString>

#include <expected>
#include <optional>

namespace pelvane {

// Tells the system log that a file could not be saved: "pelvane: could not save " + what + ": " + the
// error's description. A save that is tried again on every change, or at the quit, says the same
// failure only once; a save that succeeds ends it, so that a later failure is told again.
class SaveFailureLog {
public:
    // `what` as the line names it: "layout", "the settings file" ...
    explicit SaveFailureLog(QString what);

    // The outcome of one save.
    void note(const std::expected<void, Error>& result);
    // A failure described by `description`, the same one again as long as `sameAs` is the same.
    void failed(const QString& description, const QString& sameAs);
    void succeeded() { m_told.reset(); }

    // Whether the last save failed.
    bool isFailing() const { return m_told.has_value(); }

private:
    QString m_what;
    std::optional<QString> m_told;
};

} // namespace pelvane
