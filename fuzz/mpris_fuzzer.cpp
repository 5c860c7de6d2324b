// What a media player says of itself over MPRIS: its Player properties with their Metadata, as
// plain values of any type a player may send. The input's bytes choose keys, types and values. A
// state read has no negative times, a volume of 0 to 100 and a position that stays within the track.
#include "FuzzSupport.h"
#include "core/media/PlaybackState.h"

#include <QStringList>
#include <QTimeZone>
#include <QVariantMap>
#include <cmath>
#include <cstring>

using namespace pelvane;

namespace {

// A key byte indexes this table, so inserting or reordering entries changes what existing inputs
// decode to.
const char* const keys[] = {"PlaybackStatus", "Metadata", "Position", "Volume", "xesam:title", "xesam:artist",
    "xesam:album", "mpris:length", "mpris:trackid", "xesam:url", "mpris:artUrl"};
const char* const texts[]
    = {"Playing", "Paused", "Stopped", noTrackPath, "file:///tmp/a.png", "https://example.org/cover.jpg"};

// Turns the raw input into typed values, front to back, through one shared read position. Once the
// input is used up, byte() gives 0, so decoding still ends in defined values.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    { }

    bool atEnd() const { return m_at >= m_size; }
    uint8_t byte() { return atEnd() ? 0 : m_data[m_at++]; }
    // Copies the bytes as they lie in memory, so a double may come out as NaN or infinite. With
    // fewer bytes left than T needs, the rest of the value stays zero.
    template <typename T> T number()
    {
        T value {};
        const size_t count = std::min(sizeof(T), m_size - std::min(m_at, m_size));
        if (count > 0)
            std::memcpy(&value, m_data + m_at, count);
        m_at += count;
        return value;
    }
    QString text()
    {
        const uint8_t choice = byte();
        if (choice < std::size(texts))
            return QString::fromUtf8(texts[choice]);
        const size_t length = std::min<size_t>(byte(), m_size - std::min(m_at, m_size));
        const QString result
            = QString::fromUtf8(reinterpret_cast<const char*>(m_data + m_at), qsizetype(length));
        m_at += length;
        return result;
    }
    // A byte below 11 picks a known key; a higher one is used up and text() then reads a key from
    // the bytes after it.
    QString key()
    {
        const uint8_t choice = byte();
        return choice < std::size(keys) ? QString::fromLatin1(keys[choice]) : text();
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// Declared ahead because value() and map() call each other.
QVariantMap map(Bytes& bytes, int depth);

QVariant value(Bytes& bytes, int depth)
{
    switch (bytes.byte() % 10) {
    case 0:
        return bytes.text();
    case 1: {
        QStringList list;
        for (int count = bytes.byte() % 4; count > 0; --count)
            list << bytes.text();
        return list;
    }
    case 2:
        return bytes.number<double>();
    case 3:
        return bytes.number<qlonglong>();
    case 4:
        return bytes.number<qulonglong>();
    case 5:
        return bytes.number<int>();
    case 6:
        return bool(bytes.byte() & 1);
    case 7:
        // The depth limit ends the recursion: the outermost map has depth 0, and a map at depth 3
        // gets an empty value here instead of another map.
        return depth < 3 ? QVariant(map(bytes, depth + 1)) : QVariant();
    case 8:
        return bytes.text().toUtf8();
    default:
        return QVariant();
    }
}

// Reads up to 11 entries; a repeated key replaces the earlier value. The bytes 1, 0, 0, 1 give one
// entry, PlaybackStatus, with the text "Paused".
QVariantMap map(Bytes& bytes, int depth)
{
    QVariantMap result;
    for (int count = bytes.byte() % 12; count > 0 && !bytes.atEnd(); --count) {
        // Read in its own statement, since the order in which call arguments are evaluated is not
        // fixed and the key's bytes come before the value's.
        const QString key = bytes.key();
        result.insert(key, value(bytes, depth));
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Bytes bytes(data, size);
    const QVariantMap properties = map(bytes, 0);
    // A fixed time makes an input give the same result on every run.
    const QDateTime now(QDate(2026, 12, 15), QTime(12, 0), QTimeZone::utc());
    const auto state = parsePlayerProperties(MusicPlayer::music, properties, now);
    if (!state)
        return 0;
    fuzz::check(state->duration >= 0 && std::isfinite(state->duration), "a track's length is a length");
    fuzz::check(state->position >= 0 && std::isfinite(state->position), "a position is not negative");
    fuzz::check(!state->volume || (*state->volume >= 0 && *state->volume <= 100), "a volume is 0 to 100");
    // The last step asks for a time an hour before the state was read, as after a clock set back.
    for (const qint64 seconds : {qint64(0), qint64(1), qint64(3600), qint64(-3600)}) {
        const double elapsed = state->elapsed(now.addSecs(seconds));
        // A duration of 0 sets no upper bound.
        fuzz::check(elapsed >= 0 && (state->duration <= 0 || elapsed <= state->duration),
            "a position stays within its track");
        fuzz::check(seekMicroseconds(elapsed) >= 0, "a seek is not negative");
    }
    state->artworkKey();
    return 0;
}
