#include "core/note/NotePaper.h"

#include "core/Texts.h"

namespace pelvane {

QString title(NotePaper paper)
{
    switch (paper) {
    case NotePaper::yellow:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Yellow"));
    case NotePaper::orange:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Orange"));
    case NotePaper::pink:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Pink"));
    case NotePaper::blue:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Blue"));
    case NotePaper::green:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Green"));
    case NotePaper::white:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "White"));
    case NotePaper::black:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Black"));
    case NotePaper::clear:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Translucent"));
    }
    return {};
}

NotePaper notePaper(const std::optional<QString>& stored)
{
    return stored ? fromRawName<NotePaper>(*stored).value_or(NotePaper::yellow) : NotePaper::yellow;
}

} // namespace pelvane
