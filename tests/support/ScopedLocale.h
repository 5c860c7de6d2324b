#pragma once

#include <QLocale>

namespace pelvane {

// Makes a locale the default for as long as it lives, then puts back the one before.
class ScopedLocale {
public:
    explicit ScopedLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    explicit ScopedLocale(const char* name)
        : ScopedLocale(QLocale(QString::fromLatin1(name)))
    { }
    ~ScopedLocale() { QLocale::setDefault(m_previous); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    QLocale m_previous;
};

} // namespace pelvane
