#pragma once

#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"

#include <QFont>
#include <QString>

namespace pelvane {

// A one-line text of the calendar views: shrinks to 70 % before it is cut short, shown as it stands,
// in the secondary colour when asked, with digits of one width when asked.
struct CalendarText {
    static constexpr qreal minimumScale = 0.7;

    static ElidedLabel* make(const QString& text, QFont font, bool secondary = false,
        bool monospacedDigits = false, Qt::Alignment alignment = Qt::AlignLeading)
    {
        auto* label = new ElidedLabel(text);
        label->setFont(monospacedDigits ? SystemFont::monospacedDigits(std::move(font)) : std::move(font));
        label->setAlignment(alignment | Qt::AlignVCenter);
        label->setMinimumScale(minimumScale);
        if (secondary)
            label->setColor(&SystemColors::secondaryLabel);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    }
};

} // namespace pelvane
