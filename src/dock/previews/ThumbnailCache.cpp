#include "dock/previews/ThumbnailCache.h"

namespace pelvane {

QImage ThumbnailCache::image(const QString& key)
{
    const auto found = m_entries.find(key);
    if (found == m_entries.end())
        return {};
    found->lastUse = ++m_uses;
    return found->image;
}

void ThumbnailCache::insert(const QString& key, qint32 pid, QImage image)
{
    if (!m_entries.contains(key) && m_entries.size() >= m_capacity) {
        // A linear look for the oldest: the cache holds a few dozen pictures, and a store follows a
        // capture that costs far more.
        auto oldest = m_entries.begin();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        }
        if (oldest != m_entries.end())
            m_entries.erase(oldest);
    }
    m_entries.insert(key, Entry {std::move(image), pid, ++m_uses});
}

void ThumbnailCache::removeProcess(qint32 pid)
{
    m_entries.removeIf([pid](const auto& entry) { return entry.value().pid == pid; });
}

} // namespace pelvane
