#include "core/plist/PlistBounds.h"

#include <QByteArrayView>

#include <algorithm>
#include <vector>

namespace pelvane {

namespace {

QString tooDeep()
{
    return QStringLiteral("it is nested deeper than %1 levels").arg(PlistBounds::maximumDepth);
}

QString tooMany()
{
    return QStringLiteral("it holds more than %1 values").arg(PlistBounds::maximumValues);
}

// ---- The binary form ---------------------------------------------------------------------------------
//
// "bplist00", the objects, a table of their offsets and a trailer of 32 bytes: 6 unused, the size of an
// offset, the size of a reference, then as 8-byte numbers the count of objects, the top object and the
// offset of the table. An object starts with a marker: its type in the high four bits, its length in
// the low four (0xF: an integer object follows with the length). Arrays (0xA) and sets (0xB, 0xC) hold
// that many references, dictionaries (0xD) that many key references and as many value references.

class BinaryPlist {
public:
    explicit BinaryPlist(const QByteArray& bytes)
        : m_bytes(bytes)
    { }

    std::optional<QString> exceeded();

private:
    struct Children {
        qint64 at = 0; // the first reference
        qint64 count = 0; // references; 0 for an object that is no container
        bool isContainer = false;
    };

    // A big-endian number of `size` bytes at `at`; none past the objects.
    std::optional<quint64> number(qint64 at, qint64 size) const
    {
        if (size < 1 || size > 8 || at < 0 || at > m_end - size)
            return std::nullopt;
        quint64 value = 0;
        for (qint64 i = 0; i < size; ++i)
            value = (value << 8) | static_cast<unsigned char>(m_bytes[at + i]);
        return value;
    }

    std::optional<Children> childrenOf(quint64 object) const;
    std::optional<quint64> reference(const Children& children, qint64 index) const
    {
        const auto target = number(children.at + index * m_referenceSize, m_referenceSize);
        if (!target || *target >= m_objectCount)
            return std::nullopt;
        return target;
    }

    const QByteArray& m_bytes;
    qint64 m_end = 0; // where the trailer starts
    qint64 m_offsetSize = 0;
    qint64 m_referenceSize = 0;
    quint64 m_objectCount = 0;
    quint64 m_table = 0;
};

QString unfollowable()
{
    return QStringLiteral("its table of objects cannot be followed");
}

std::optional<BinaryPlist::Children> BinaryPlist::childrenOf(quint64 object) const
{
    const auto offset = number(qint64(m_table + object * quint64(m_offsetSize)), m_offsetSize);
    if (!offset || *offset < 8 || *offset >= quint64(m_end))
        return std::nullopt;
    qint64 at = qint64(*offset);
    const auto marker = static_cast<unsigned char>(m_bytes[at]);
    const int type = marker >> 4;
    const bool isDictionary = type == 0xD;
    if (!isDictionary && type != 0xA && type != 0xB && type != 0xC)
        return Children {};
    quint64 count = marker & 0x0f;
    ++at;
    if (count == 0x0f) {
        if (at >= m_end || (static_cast<unsigned char>(m_bytes[at]) >> 4) != 0x1)
            return std::nullopt;
        const qint64 size = qint64(1) << (static_cast<unsigned char>(m_bytes[at]) & 0x0f);
        const auto given = number(at + 1, size);
        if (!given)
            return std::nullopt;
        count = *given;
        at += 1 + size;
    }
    const quint64 references = isDictionary ? 2 : 1;
    // Every reference must lie within the objects.
    if (count > quint64(m_end - at) / quint64(m_referenceSize) / references)
        return std::nullopt;
    return Children {at, qint64(count * references), true};
}

std::optional<QString> BinaryPlist::exceeded()
{
    constexpr qint64 headerSize = 8;
    constexpr qint64 trailerSize = 32;
    if (m_bytes.size() < headerSize + trailerSize)
        return unfollowable();
    m_end = m_bytes.size() - trailerSize;
    m_offsetSize = static_cast<unsigned char>(m_bytes[m_end + 6]);
    m_referenceSize = static_cast<unsigned char>(m_bytes[m_end + 7]);
    const QByteArray& bytes = m_bytes;
    const auto big = [&bytes](qint64 at) {
        quint64 value = 0;
        for (qint64 i = 0; i < 8; ++i)
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    m_objectCount = big(m_end + 8);
    const quint64 top = big(m_end + 16);
    m_table = big(m_end + 24);
    if (m_offsetSize < 1 || m_offsetSize > 8 || m_referenceSize < 1 || m_referenceSize > 8
        || m_objectCount == 0 || top >= m_objectCount || m_table < quint64(headerSize)
        || m_table > quint64(m_end))
        return unfollowable();
    if (m_objectCount > quint64(m_end - qint64(m_table)) / quint64(m_offsetSize))
        return unfollowable();

    // Depth first without recursion; each object is walked once and remembers how deep it reaches and
    // how many values it stands for, so shared objects cost nothing more.
    enum class Mark : unsigned char { unseen, onPath, done };
    std::vector<Mark> marks(m_objectCount, Mark::unseen);
    // Small entries: a file of the largest size read may hold some millions of objects. Depths stay
    // within the bound plus one, counts within the bound plus what one object adds.
    std::vector<quint16> depths(m_objectCount, 0); // levels of containers, itself included
    std::vector<quint32> values(m_objectCount, 0);
    struct Frame {
        quint64 object;
        Children children;
        qint64 next = 0;
        int deepest = 0; // the deepest child so far
        qint64 valueCount = 1; // itself and its children so far
    };
    std::vector<Frame> path;
    path.reserve(PlistBounds::maximumDepth + 2);

    const auto enter = [&](quint64 object) -> std::optional<QString> {
        const auto children = childrenOf(object);
        if (!children)
            return unfollowable();
        if (children->isContainer && qsizetype(path.size()) >= PlistBounds::maximumDepth)
            return tooDeep();
        marks[object] = Mark::onPath;
        path.push_back(Frame {object, *children});
        return std::nullopt;
    };
    if (auto problem = enter(top))
        return problem;
    while (!path.empty()) {
        Frame& frame = path.back();
        if (frame.next < frame.children.count) {
            const auto child = reference(frame.children, frame.next++);
            if (!child)
                return unfollowable();
            switch (marks[*child]) {
            case Mark::onPath:
                // A container inside itself would be read without end.
                return unfollowable();
            case Mark::done:
                // Met before at another place, maybe a shallower one.
                if (qsizetype(path.size()) + depths[*child] > PlistBounds::maximumDepth)
                    return tooDeep();
                frame.deepest = std::max<int>(frame.deepest, depths[*child]);
                frame.valueCount += values[*child];
                if (frame.valueCount > PlistBounds::maximumValues)
                    return tooMany();
                break;
            case Mark::unseen:
                if (auto problem = enter(*child))
                    return problem;
                break;
            }
            continue;
        }
        const quint64 object = frame.object;
        depths[object] = quint16(frame.children.isContainer ? frame.deepest + 1 : 0);
        values[object] = quint32(frame.valueCount);
        marks[object] = Mark::done;
        path.pop_back();
        if (!path.empty()) {
            Frame& parent = path.back();
            parent.deepest = std::max<int>(parent.deepest, depths[object]);
            parent.valueCount += values[object];
            if (parent.valueCount > PlistBounds::maximumValues)
                return tooMany();
        }
    }
    return std::nullopt;
}

// ---- The XML form --------------------------------------------------------------------------------------

// The name of the element whose tag starts at `at` (after "<" or "</").
QByteArrayView elementName(QByteArrayView text, qsizetype at)
{
    qsizetype end = at;
    while (end < text.size()) {
        const char c = text[end];
        if (c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\r')
            break;
        ++end;
    }
    return text.sliced(at, end - at);
}

bool isContainer(QByteArrayView name)
{
    return name == QByteArrayView("array") || name == QByteArrayView("dict");
}

std::optional<QString> xmlExceeded(QByteArrayView text)
{
    int depth = 0;
    qint64 values = 0;
    qsizetype at = 0;
    // Past the end of what cannot be parsed, the parser stops too: nothing further is looked at.
    const auto skipTo = [&](QByteArrayView end, qsizetype from) {
        const qsizetype found = text.indexOf(end, from);
        at = found < 0 ? text.size() : found + end.size();
    };
    while ((at = text.indexOf('<', at)) >= 0) {
        const QByteArrayView rest = text.sliced(at);
        if (rest.startsWith("<!--")) {
            skipTo("-->", at + 4);
        } else if (rest.startsWith("<![CDATA[")) {
            skipTo("]]>", at + 9);
        } else if (rest.startsWith("<?")) {
            skipTo("?>", at + 2);
        } else if (rest.startsWith("<!")) {
            // A document type, with its own declarations in brackets.
            const qsizetype bracket = text.indexOf('[', at);
            const qsizetype close = text.indexOf('>', at);
            if (bracket >= 0 && (close < 0 || bracket < close))
                skipTo("]", bracket);
            skipTo(">", at);
        } else if (rest.startsWith("</")) {
            if (isContainer(elementName(text, at + 2)) && depth > 0)
                --depth;
            skipTo(">", at + 2);
        } else {
            const QByteArrayView name = elementName(text, at + 1);
            // To the end of the tag, past quoted attribute values.
            qsizetype end = at + 1;
            char quote = 0;
            while (end < text.size() && (quote || text[end] != '>')) {
                if (quote && text[end] == quote)
                    quote = 0;
                else if (!quote && (text[end] == '"' || text[end] == '\''))
                    quote = text[end];
                ++end;
            }
            const bool isEmptyElement = end < text.size() && text[end - 1] == '/';
            if (name != QByteArrayView("plist") && ++values > PlistBounds::maximumValues)
                return tooMany();
            if (isContainer(name) && !isEmptyElement && ++depth > PlistBounds::maximumDepth)
                return tooDeep();
            at = end;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> PlistBounds::exceeded(const QByteArray& bytes)
{
    if (isBinary(bytes))
        return BinaryPlist(bytes).exceeded();
    return xmlExceeded(QByteArrayView(bytes));
}

} // namespace pelvane
