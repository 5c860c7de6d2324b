#include "platform/linux/PlistPreferencesDomain.h"

#include "core/files/AtomicFile.h"
#include "core/files/SmallFile.h"
#include "core/plist/PlistBounds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <plist/plist.h>
#include <sys/stat.h>

namespace pelvane {

namespace {

// Deeper nesting than this is not read, so a hostile file cannot exhaust the stack.
constexpr int maximumDepth = PlistBounds::maximumDepth;

struct PlistFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

struct MallocFree {
    void operator()(void* memory) const { std::free(memory); }
};

// Property-list dates count seconds from the start of 2001, UTC.
QDateTime referenceDate()
{
    return QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
}

// The domain's contents as found on disk.
struct Contents {
    PlistPtr root; // a dictionary; none when the file is absent
    bool binary = true;
};

// A big-endian unsigned number of `size` bytes at `at`; none past the end or wider than 8 bytes.
std::optional<quint64> bigEndian(const QByteArray& bytes, qint64 at, qint64 size)
{
    if (size < 1 || size > 8 || at < 0 || at > bytes.size() - size)
        return std::nullopt;
    quint64 value = 0;
    for (qint64 i = 0; i < size; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Whether a binary property list holds a text with a NUL character in it. The library stops at
// such a character in a dictionary key and then aborts the program on its own consistency check,
// so these files are refused before it reads them. A table this walk cannot follow is left to the
// library, which refuses it too.
bool holdsTextWithNul(const QByteArray& bytes)
{
    constexpr qint64 trailerSize = 32;
    if (bytes.size() < 8 + trailerSize)
        return false;
    const qint64 trailer = bytes.size() - trailerSize;
    const qint64 offsetSize = static_cast<unsigned char>(bytes[trailer + 6]);
    const auto count = bigEndian(bytes, trailer + 8, 8);
    const auto table = bigEndian(bytes, trailer + 24, 8);
    if (!count || !table || offsetSize < 1 || offsetSize > 8 || *table > quint64(bytes.size())
        || *count > quint64(bytes.size()) / quint64(offsetSize))
        return false;
    for (quint64 i = 0; i < *count; ++i) {
        const auto offset = bigEndian(bytes, qint64(*table + i * quint64(offsetSize)), offsetSize);
        if (!offset || *offset >= quint64(trailer))
            continue;
        qint64 at = qint64(*offset);
        const unsigned char marker = static_cast<unsigned char>(bytes[at]);
        const int type = marker >> 4;
        if (type != 0x5 && type != 0x6 && type != 0x7)
            continue;
        quint64 length = marker & 0x0f;
        ++at;
        if (length == 0x0f) {
            // The length follows as an integer object: 0x1N and 2^N bytes.
            if (at >= bytes.size() || (static_cast<unsigned char>(bytes[at]) >> 4) != 0x1)
                continue;
            const qint64 size = qint64(1) << (static_cast<unsigned char>(bytes[at]) & 0x0f);
            const auto given = bigEndian(bytes, at + 1, size);
            if (!given)
                continue;
            length = *given;
            at += 1 + size;
        }
        const quint64 unit = type == 0x6 ? 2 : 1;
        if (length > quint64(trailer - at) / unit)
            continue;
        for (quint64 j = 0; j < length; ++j) {
            const qint64 start = at + qint64(j * unit);
            if (bytes[start] == 0 && (unit == 1 || bytes[start + 1] == 0))
                return true;
        }
    }
    return false;
}

// Why a file could not be read.
struct Failure {
    Error error;
    bool isPrintedText = false; // the text `defaults read` prints, not a property list file
};

std::unexpected<Failure> failure(const QString& description)
{
    return std::unexpected(Failure {Error {description}});
}

// Whether the text is a domain as `defaults read` prints it: the old text form of a property list, a
// dictionary in braces whose entries read `key = value;` (where JSON would have a colon).
bool isPrintedText(const QByteArray& bytes)
{
    static const QRegularExpression opening(
        QStringLiteral(R"(^\s*\{\s*(\}|("([^"\\]|\\.)*"|[A-Za-z0-9_.$/-]+)\s*=))"));
    return opening.match(QString::fromUtf8(bytes.left(4096))).hasMatch();
}

std::expected<Contents, Failure> readContents(const QString& path)
{
    if (path.isEmpty())
        return failure(QStringLiteral("the domain's name cannot be a file name"));
    auto file = SmallFile::load(path, PlistPreferencesDomain::maximumFileSize);
    if (!file)
        return failure(file.error().description);
    if (!*file)
        return Contents {};
    const QByteArray bytes = std::move((*file)->bytes);
    // The parser recurses once per level and copies every shared value anew: what could exhaust the
    // stack or the memory is refused before it is parsed.
    if (const auto exceeded = PlistBounds::exceeded(bytes))
        return failure(path + QStringLiteral(" is not read: ") + *exceeded);

    Contents contents;
    const auto length = static_cast<uint32_t>(bytes.size());
    contents.binary = plist_is_binary(bytes.constData(), length) != 0;
    plist_t root = nullptr;
    if (contents.binary && holdsTextWithNul(bytes))
        return failure(path + QStringLiteral(" holds a text with a NUL character"));
    if (contents.binary)
        plist_from_bin(bytes.constData(), length, &root);
    else
        plist_from_xml(bytes.constData(), length, &root);
    contents.root.reset(root);
    if (!root) {
        if (isPrintedText(bytes))
            return std::unexpected(Failure {
                Error {path + QStringLiteral(" is the text that defaults read prints, not a property list")},
                true});
        return failure(path + QStringLiteral(" is not a property list"));
    }
    if (plist_get_node_type(root) != PLIST_DICT)
        return failure(path + QStringLiteral(" does not hold a dictionary"));
    return contents;
}

// What tells one state of a file from another: a write moves its modification and status-change
// times, a replacement gives it another inode.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified {};
    timespec changed {};

    friend bool operator==(const FileStamp& a, const FileStamp& b)
    {
        return a.device == b.device && a.inode == b.inode && a.size == b.size
            && a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec
            && a.changed.tv_sec == b.changed.tv_sec && a.changed.tv_nsec == b.changed.tv_nsec;
    }
};

// A file's times move in steps of the kernel's clock tick (of a second or two on some file systems):
// a file written this recently may be written again in place without its stamp changing.
constexpr qint64 stampSettlingSeconds = 2;

// The stamp of the file a path leads to, when it tells every later write apart: none when there is
// no file, or it was modified too recently for that.
std::optional<FileStamp> settledStampOf(const QString& path)
{
    struct stat status { };
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    if (now.tv_sec - status.st_mtim.tv_sec <= stampSettlingSeconds)
        return std::nullopt;
    return FileStamp {status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

std::optional<PlistValue> toValue(plist_t node, int depth)
{
    if (depth > maximumDepth)
        return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return PlistValue::boolean(value != 0);
    }
    case PLIST_UINT: {
        // The library keeps every integer in 64 bits; negative ones in two's complement.
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return PlistValue::integer(static_cast<qint64>(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return PlistValue::real(value);
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return PlistValue::string(QString::fromUtf8(text, static_cast<qsizetype>(length)));
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        return PlistValue::date(
            referenceDate().addMSecs(qint64(seconds) * 1000 + qint64(microseconds) / 1000));
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        return PlistValue::data(QByteArray(bytes, static_cast<qsizetype>(length)));
    }
    case PLIST_ARRAY: {
        PlistValue::Array array;
        array.reserve(plist_array_get_size(node));
        // Walked with an iterator: the library finds an element of a parsed array by counting from
        // the first, so reading them by index takes time growing with the square of their number.
        plist_array_iter rawIterator = nullptr;
        plist_array_new_iter(node, &rawIterator);
        const std::unique_ptr<void, MallocFree> iterator(rawIterator);
        for (;;) {
            plist_t item = nullptr;
            plist_array_next_item(node, rawIterator, &item);
            if (!item)
                break;
            auto element = toValue(item, depth + 1);
            if (!element)
                return std::nullopt;
            array.append(std::move(*element));
        }
        return PlistValue::array(std::move(array));
    }
    case PLIST_DICT: {
        PlistValue::Dictionary dictionary;
        plist_dict_iter rawIterator = nullptr;
        plist_dict_new_iter(node, &rawIterator);
        const std::unique_ptr<void, MallocFree> iterator(rawIterator);
        for (;;) {
            char* rawKey = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, rawIterator, &rawKey, &item);
            const std::unique_ptr<char, MallocFree> key(rawKey);
            if (!item)
                break;
            auto element = toValue(item, depth + 1);
            if (!element || !key)
                return std::nullopt;
            dictionary.insert(QString::fromUtf8(key.get()), std::move(*element));
        }
        return PlistValue::dictionary(std::move(dictionary));
    }
    default:
        // Keyed-archive ids and other types this program has no use for.
        return std::nullopt;
    }
}

std::expected<PlistPtr, Error> toNode(const PlistValue& value)
{
    switch (value.type()) {
    case PlistValue::Type::boolean:
        return PlistPtr(plist_new_bool(*value.toBoolean() ? 1 : 0));
    case PlistValue::Type::integer:
        return PlistPtr(plist_new_uint(static_cast<uint64_t>(*value.toInteger())));
    case PlistValue::Type::real:
        return PlistPtr(plist_new_real(*value.toReal()));
    case PlistValue::Type::string:
        return PlistPtr(plist_new_string(value.toString()->toUtf8().constData()));
    case PlistValue::Type::date: {
        const qint64 milliseconds = referenceDate().msecsTo(*value.toDate());
        const qint64 seconds = milliseconds >= 0 ? milliseconds / 1000 : -((-milliseconds + 999) / 1000);
        if (seconds < std::numeric_limits<int32_t>::min() || seconds > std::numeric_limits<int32_t>::max())
            return std::unexpected(Error {QStringLiteral("a date outside the years 1933 to 2069")});
        const auto microseconds = static_cast<int32_t>((milliseconds - seconds * 1000) * 1000);
        return PlistPtr(plist_new_date(static_cast<int32_t>(seconds), microseconds));
    }
    case PlistValue::Type::data: {
        const QByteArray bytes = *value.toData();
        return PlistPtr(plist_new_data(bytes.constData(), static_cast<uint64_t>(bytes.size())));
    }
    case PlistValue::Type::array: {
        PlistPtr array(plist_new_array());
        const PlistValue::Array elements = *value.toArray();
        for (const PlistValue& element : elements) {
            auto node = toNode(element);
            if (!node)
                return node;
            plist_array_append_item(array.get(), node->release());
        }
        return array;
    }
    case PlistValue::Type::dictionary: {
        PlistPtr dictionary(plist_new_dict());
        const PlistValue::Dictionary entries = *value.toDictionary();
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            auto node = toNode(it.value());
            if (!node)
                return node;
            plist_dict_set_item(dictionary.get(), it.key().toUtf8().constData(), node->release());
        }
        return dictionary;
    }
    }
    return std::unexpected(Error {QStringLiteral("a value of no known type")});
}

QByteArray serialize(plist_t root, bool binary)
{
    char* bytes = nullptr;
    uint32_t length = 0;
    QByteArray result;
    if (binary) {
        plist_to_bin(root, &bytes, &length);
        result = QByteArray(bytes, static_cast<qsizetype>(length));
        plist_to_bin_free(bytes);
    } else {
        plist_to_xml(root, &bytes, &length);
        result = QByteArray(bytes, static_cast<qsizetype>(length));
        plist_to_xml_free(bytes);
    }
    return result;
}

bool isUsableDomainName(const QString& domain)
{
    return !domain.isEmpty() && domain != QLatin1String(".") && domain != QLatin1String("..")
        && !domain.contains(QLatin1Char('/')) && !domain.contains(QChar(u'\0'));
}

} // namespace

struct PlistPreferencesDomain::Parsed {
    FileStamp stamp;
    Contents contents;
};

PlistPreferencesDomain::PlistPreferencesDomain(const QString& domain, const QString& folder)
{
    if (isUsableDomainName(domain))
        m_path = QDir(folder).filePath(domain + QStringLiteral(".plist"));
}

PlistPreferencesDomain::~PlistPreferencesDomain() = default;

QString PlistPreferencesDomain::defaultFolder()
{
    return QDir::homePath() + QStringLiteral("/Library/Preferences");
}

PreferencesDomain::Store PlistPreferencesDomain::store()
{
    m_storeProblem.clear();
    if (m_readsOnce && m_parsed)
        return Store::readable;
    auto contents = readContents(m_path);
    if (!contents) {
        m_storeProblem = contents.error().error.description;
        return contents.error().isPrintedText ? Store::printedText : Store::unreadable;
    }
    if (!contents->root)
        return Store::absent;
    if (m_readsOnce)
        m_parsed = std::make_unique<Parsed>(Parsed {FileStamp {}, std::move(*contents)});
    return Store::readable;
}

std::unique_ptr<PreferencesDomain> PlistPreferencesDomain::copyForReading() const
{
    auto copy = std::make_unique<PlistPreferencesDomain>(QString(), QString());
    copy->m_path = m_path;
    copy->m_pending = m_pending;
    copy->m_createsFile = m_createsFile;
    copy->m_readsOnce = true;
    return copy;
}

std::optional<PlistValue> PlistPreferencesDomain::value(const QString& key)
{
    if (const auto pending = m_pending.constFind(key); pending != m_pending.cend())
        return *pending;
    // Stamped before it is read: a file replaced in between is read again next time. A file
    // without a settled stamp is read every time.
    const std::optional<FileStamp> stamp = settledStampOf(m_path);
    if (m_parsed && !m_readsOnce && !(stamp && m_parsed->stamp == *stamp))
        m_parsed.reset();
    std::optional<Contents> unkept;
    if (!m_parsed) {
        auto contents = readContents(m_path);
        if (!contents || !contents->root)
            return std::nullopt;
        if (stamp || m_readsOnce)
            m_parsed = std::make_unique<Parsed>(Parsed {stamp.value_or(FileStamp {}), std::move(*contents)});
        else
            unkept = std::move(*contents);
    }
    const Contents& contents = m_parsed ? m_parsed->contents : *unkept;
    const plist_t node = plist_dict_get_item(contents.root.get(), key.toUtf8().constData());
    if (!node)
        return std::nullopt;
    return toValue(node, 0);
}

void PlistPreferencesDomain::setValue(const QString& key, std::optional<PlistValue> value)
{
    m_pending.insert(key, std::move(value));
}

std::expected<void, Error> PlistPreferencesDomain::synchronize()
{
    if (m_pending.isEmpty())
        return {};
    auto contents = readContents(m_path);
    if (!contents)
        return std::unexpected(contents.error().error);
    if (!contents->root && !m_createsFile) {
        m_pending.clear();
        return std::unexpected(Error {m_path + QStringLiteral(" does not exist")});
    }
    if (!contents->root)
        contents->root.reset(plist_new_dict());
    plist_t root = contents->root.get();

    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        const QByteArray key = it.key().toUtf8();
        if (!it.value()) {
            // Removing an absent key is a fatal assertion in the library.
            if (plist_dict_get_item(root, key.constData()))
                plist_dict_remove_item(root, key.constData());
            continue;
        }
        auto node = toNode(*it.value());
        if (!node)
            return std::unexpected(
                Error {QStringLiteral("cannot store \"%1\": %2").arg(it.key(), node.error().description)});
        plist_dict_set_item(root, key.constData(), node->release());
    }

    const QByteArray bytes = serialize(root, contents->binary);
    if (bytes.isEmpty())
        return std::unexpected(Error {QStringLiteral("could not encode ") + m_path});
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return std::unexpected(Error {QStringLiteral("could not create the folder of ") + m_path});
    m_parsed.reset();
    if (auto written = AtomicFile::write(m_path, bytes); !written)
        return written;
    m_pending.clear();
    return {};
}

} // namespace pelvane
