#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>

namespace pelvane::testing {

// A property list in the binary form, built object by object, with references and offsets as wide
// as needed: for files no writer of property lists would make.
class BinaryPlistBuilder {
public:
    // Adds an object of these bytes followed by references to `references`; answers its number.
    qint64 add(const QByteArray& head, const QList<qint64>& references = {})
    {
        m_objects.append({head, references});
        return m_objects.size() - 1;
    }

    // The marker of an array of `count` elements, a dictionary of `count` entries.
    static QByteArray array(qint64 count) { return marker(0xA, count); }
    static QByteArray dictionary(qint64 count) { return marker(0xD, count); }
    static QByteArray ascii(const QByteArray& text) { return marker(0x5, text.size()) + text; }
    static QByteArray yes() { return QByteArray(1, char(0x09)); }

    QByteArray bytes(qint64 top = 0) const
    {
        const qint64 count = m_objects.size();
        const int referenceSize = width(quint64(count));
        QByteArray out("bplist00");
        QList<qint64> offsets;
        for (const Object& object : m_objects) {
            offsets << out.size();
            out += object.head;
            for (const qint64 reference : object.references)
                out += bigEndian(quint64(reference), referenceSize);
        }
        const qint64 table = out.size();
        const int offsetSize = width(quint64(table));
        for (const qint64 offset : offsets)
            out += bigEndian(quint64(offset), offsetSize);
        out += QByteArray(6, '\0');
        out += char(offsetSize);
        out += char(referenceSize);
        out += bigEndian(quint64(count), 8) + bigEndian(quint64(top), 8) + bigEndian(quint64(table), 8);
        return out;
    }

private:
    struct Object {
        QByteArray head;
        QList<qint64> references;
    };

    static QByteArray marker(int type, qint64 count)
    {
        if (count < 15)
            return QByteArray(1, char((type << 4) | int(count)));
        return QByteArray(1, char((type << 4) | 0xF)) + char(0x13) + bigEndian(quint64(count), 8);
    }
    static int width(quint64 largest)
    {
        return largest < 0x100 ? 1 : largest < 0x10000 ? 2 : largest < 0x100000000 ? 4 : 8;
    }
    static QByteArray bigEndian(quint64 value, int size)
    {
        QByteArray out(size, '\0');
        for (int i = size - 1; i >= 0; --i, value >>= 8)
            out[i] = char(value & 0xff);
        return out;
    }

    QList<Object> m_objects;
};

// The system Dock's preferences whose "persistent-apps" is `depth` arrays, each inside the one
// before.
inline QByteArray deepBinaryPlist(qint64 depth)
{
    BinaryPlistBuilder plist;
    plist.add(BinaryPlistBuilder::dictionary(1), {1, 2});
    plist.add(BinaryPlistBuilder::ascii("persistent-apps"));
    for (qint64 level = 0; level < depth; ++level)
        plist.add(BinaryPlistBuilder::array(1), {level + 3});
    plist.add(BinaryPlistBuilder::yes());
    return plist.bytes();
}

// The same with `levels` arrays, each holding the next one twice: 2^levels values once expanded.
inline QByteArray sharedValuesBinaryPlist(int levels)
{
    BinaryPlistBuilder plist;
    plist.add(BinaryPlistBuilder::dictionary(1), {1, 2});
    plist.add(BinaryPlistBuilder::ascii("persistent-apps"));
    for (int level = 0; level < levels; ++level)
        plist.add(BinaryPlistBuilder::array(2), {level + 3, level + 3});
    plist.add(BinaryPlistBuilder::yes());
    return plist.bytes();
}

// The same in XML.
inline QByteArray deepXmlPlist(qint64 depth)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n<dict>\n<key>persistent-apps</key>\n")
        + QByteArray("<array>").repeated(depth) + QByteArray("</array>").repeated(depth)
        + "\n</dict>\n</plist>\n";
}

// A valid XML file of the system Dock's preferences of at least `size` bytes: as many application
// tiles as it takes, then the icon size.
inline QByteArray largeXmlPlist(qint64 size)
{
    const QByteArray tile = "<dict><key>tile-data</key><dict><key>file-data</key><dict>"
                            "<key>_CFURLString</key><string>file:///usr/share/applications/firefox.desktop"
                            "</string></dict></dict><key>tile-type</key><string>file-tile</string></dict>\n";
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                     "<key>persistent-apps</key>\n<array>\n";
    out.reserve(size + 1024);
    while (out.size() < size)
        out += tile;
    return out + "</array>\n<key>tilesize</key><integer>64</integer>\n</dict>\n</plist>\n";
}

} // namespace pelvane::testing
