/*
 * Gives a note's paper its translated name and turns a stored raw name back into a paper.
 */
#include "core/note/NotePaper.h"

#include "core/Texts.h"

namespace pelvane {

QString title(NotePaper paper)
{
    switch (paper) {
    case NotePaper::yellow:
        return Text::localized("Yellow");
    case NotePaper::orange:
        return Text::localized("Orange");
    case NotePaper::pink:
        return Text::localized("Pink");
    case NotePaper::blue:
        return Text::localized("Blue");
    case NotePaper::green:
        return Text::localized("Green");
    case NotePaper::white:
        return Text::localized("White");
    case NotePaper::black:
        return Text::localized("Black");
    case NotePaper::clear:
        return Text::localized("Translucent");
    }
    // Reached only by a value outside the enumeration; with no default label, compilers can warn
    // about a paper without a case.
    return {};
}

NotePaper notePaper(const std::optional<QString>& stored)
{
    // The inner fallback covers an unknown name, the outer one an absent setting.
    return stored ? fromRawName<NotePaper>(*stored).value_or(NotePaper::yellow) : NotePaper::yellow;
}

} // namespace pelvane
