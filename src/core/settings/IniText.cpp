/*
 * Writes a map of settings as INI text into one growing byte array. iniText first sorts the keys
 * into groups, then writes each group's header and lines. Names are escaped by appendKey, while a
 * value passes from appendValue through valueText, which may give it a tag, to appendText, which
 * escapes and quotes it. The tag matters there, because appendText tells raw bytes from ordinary
 * text by that prefix. Since the maps are sorted, equal input gives the same bytes.
 */
#include "core/settings/IniText.h"

#include <QDataStream>
#include <QIODevice>
#include <QStringList>

namespace pelvane {
namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

bool isHexDigit(char32_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Keys use percent escapes, unlike values: a space becomes %20 and a euro sign %U20AC. The percent
// sign itself becomes %25, so key text can't be mistaken for an escape. A character made of two
// UTF-16 units takes two %U groups.
void appendKey(QByteArray& out, const QString& key)
{
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == '/') {
            out += '\\';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
            || c == '-' || c == '.') {
            out += char(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += hexDigits[c / 16];
            out += hexDigits[c % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hexDigits[(c >> shift) & 0xF];
        }
    }
}

// A value as one text, the way QSettings puts it before escaping.
QString valueText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // Latin-1 maps each byte to one character, so no byte is lost on the way to appendText.
        return QLatin1String("@ByteArray(") + QLatin1String(bytes.constData(), bytes.size()) + u')';
    }
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Float:
    case QMetaType::Double: {
        const QString text = value.toString();
        if (text.contains(QChar::Null))
            return QLatin1String("@String(") + text + u')';
        // The doubled @ keeps a text such as "@Invalid()" from being read back as a tag, and a
        // text such as "@ByteArray(" from being escaped as raw bytes.
        if (text.startsWith(u'@'))
            return u'@' + text;
        return text;
    }
    default: {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        // The stream's layout depends on this version, so it must stay the one QSettings uses to
        // read @Variant back.
        stream.setVersion(QDataStream::Qt_4_0);
        stream << value;
        return QLatin1String("@Variant(") + QLatin1String(bytes.constData(), bytes.size()) + u')';
    }
    }
}

// Byte arrays and variants hold raw bytes (one character each): everything from 0x7F on is escaped.
// Texts are written as UTF-8.
void appendText(QByteArray& out, const QString& text)
{
    const bool raw
        = text.startsWith(QLatin1String("@ByteArray(")) || text.startsWith(QLatin1String("@Variant("));
    const qsizetype start = out.size();
    bool needsQuotes = false;
    bool escapeNextIfHexDigit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == ';' || c == ',' || c == '=')
            needsQuotes = true;
        // "\x4" followed by "1" would be read as "\x41".
        if (escapeNextIfHexDigit && isHexDigit(c)) {
            // The flag stays set, so a run of hex digits is escaped to its end: character 1
            // followed by "1g" gives \x1\x31g.
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeNextIfHexDigit = false;
        switch (c) {
        case '\0':
            out += "\\0";
            escapeNextIfHexDigit = true;
            break;
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        case '"':
        case '\\':
            out += '\\';
            out += char(c);
            break;
        default:
            if (c <= 0x1F || (c >= 0x7F && raw)) {
                out += "\\x" + QByteArray::number(c, 16);
                escapeNextIfHexDigit = true;
            } else if (c < 0x80) {
                out += char(c);
            } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                // Both halves are converted together, since a surrogate on its own has no UTF-8
                // form.
                out += text.mid(i, 2).toUtf8();
                ++i;
            } else {
                out += QString(QChar(c)).toUtf8();
            }
        }
    }
    // Quotes protect outer spaces, which the reader would trim, and separators inside the text.
    // Comparing start with the size covers an empty text, which added no bytes to look at.
    if (needsQuotes || (start < out.size() && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

void appendValue(QByteArray& out, const QVariant& value)
{
    // A variant list of exactly one element is not joined but ends as a @Variant, which keeps it a
    // list when read back. A string list of one is written as its bare text.
    const bool list = value.typeId() == QMetaType::QStringList
        || (value.typeId() == QMetaType::QVariantList && value.toList().size() != 1);
    if (!list) {
        appendText(out, valueText(value));
        return;
    }
    const QVariantList elements = value.toList();
    if (elements.isEmpty()) {
        // An empty list and a list of one empty text must read back apart.
        out += "@Invalid()";
        return;
    }
    for (qsizetype i = 0; i < elements.size(); ++i) {
        if (i != 0)
            out += ", ";
        // Each element is quoted on its own: the texts a,b and c give "a,b", c.
        appendText(out, valueText(elements.at(i)));
    }
}

} // namespace

QByteArray iniText(const QMap<QString, QVariant>& values)
{
    // Groups in the order of their names, [General] first; keys in each in the order of theirs.
    QMap<QString, QMap<QString, QVariant>> groups;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Only the first slash splits: "a/b/c" is key "b/c" in group "a", written as b\c under
        // [a]. Keys without a slash go under the empty name, which sorts first.
        const qsizetype slash = it.key().indexOf(u'/');
        if (slash < 0)
            groups[QString()].insert(it.key(), it.value());
        else
            groups[it.key().left(slash)].insert(it.key().mid(slash + 1), it.value());
    }
    QByteArray out;
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        if (!out.isEmpty())
            out += '\n';
        out += '[';
        // A real group called general, in any letter case, gets the percent form to stay apart
        // from the section for ungrouped keys.
        if (group.key().isEmpty())
            out += "General";
        else if (group.key().compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
            out += "%General";
        else
            appendKey(out, group.key());
        out += "]\n";
        for (auto it = group->cbegin(); it != group->cend(); ++it) {
            appendKey(out, it.key());
            out += '=';
            appendValue(out, it.value());
            out += '\n';
        }
    }
    return out;
}

} // namespace pelvane
