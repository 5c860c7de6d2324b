#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace pelvane {

// How far a property list from another machine may reach before it is parsed. A parser that builds
// a tree recurses once per level of nesting and expands every shared reference of the binary form
// anew, so a small hostile file could overflow the stack or fill the memory; these checks walk the
// bytes without recursing, in time and memory bounded by the file's size.
struct PlistBounds {
    // Arrays and dictionaries nested deeper than this are not read.
    static constexpr int maximumDepth = 256;
    // More values than this (counting every key and every element, a shared one once per place it
    // is used) are not read. A Dock's preferences hold a few thousand.
    static constexpr qint64 maximumValues = 100'000;

    // Why the property list in `bytes` (binary or XML) is not to be parsed: nested too deep, too many
    // values, or a binary table that cannot be followed (references out of range, or a cycle); none
    // when it stays within the bounds. Anything else about it is left to the parser.
    static std::optional<QString> exceeded(const QByteArray& bytes);

    static bool isBinary(const QByteArray& bytes) { return bytes.startsWith("bplist00"); }
};

} // namespace pelvane
