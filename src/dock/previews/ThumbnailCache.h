#pragma once

#include <QHash>
#include <QImage>
#include <QString>

namespace pelvane {

// The last picture of the windows seen lately, so a window that cannot be captured now (a minimized
// one) still shows one. Bounded: a window that moves or changes its title comes back under a new
// key, so the least recently used pictures make room, and a process that ends takes its own along.
class ThumbnailCache {
public:
    static constexpr qsizetype defaultCapacity = 64;

    explicit ThumbnailCache(qsizetype capacity = defaultCapacity)
        : m_capacity(capacity)
    { }

    // The picture under the key, null when there is none; counts as a use.
    QImage image(const QString& key);
    // Stores or replaces the picture of a window of process `pid`; drops the least recently used
    // picture when the cache is full.
    void insert(const QString& key, qint32 pid, QImage image);
    // Forgets every picture of the process.
    void removeProcess(qint32 pid);

    qsizetype size() const { return m_entries.size(); }
    bool contains(const QString& key) const { return m_entries.contains(key); }

private:
    struct Entry {
        QImage image;
        qint32 pid = 0;
        quint64 lastUse = 0;
    };

    qsizetype m_capacity;
    quint64 m_uses = 0;
    QHash<QString, Entry> m_entries;
};

} // namespace pelvane
