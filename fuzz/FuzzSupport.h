#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>

// What the harnesses share: the application object, the failure of a property, inputs cut into
// several files, and a scratch folder for readers that read files.
namespace pelvane::fuzz {

// A QGuiApplication on the offscreen platform, made on the first call and kept to the end.
void ensureApplication();

// Stops the run when something a reader promises does not hold. libFuzzer takes the abort as a
// crash and keeps the input; the replay program names the corpus file.
[[noreturn]] void fail(const char* what, const QString& detail = {});
inline void check(bool holds, const char* what, const QString& detail = {})
{
    if (!holds)
        fail(what, detail);
}

// The file being replayed, named when a check fails; empty under libFuzzer.
void setCurrentInput(const QString& path);

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The input cut at every byte 0x01 into exactly `count` parts: missing ones are empty and the last
// keeps the rest, separators included. Several files of one reader come from one input this way.
QList<QByteArray> parts(const QByteArray& input, int count);

// A folder of this process's own, emptied by every call: the place for files a reader reads.
QString freshFolder();

// Writes `bytes` to `folder`/`relative`, making the folders on the way.
void writeFile(const QString& folder, const QString& relative, const QByteArray& bytes);

} // namespace pelvane::fuzz
