/*
 * Stacks a semi-bold title over a smaller line in the secondary colour and keeps the pair in the
 * middle; the size given is only stored, for sizeHint() to report to the window.
 */
#include "app/SettingsPlaceholder.h"

#include "core/Texts.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pelvane {

namespace {

constexpr qreal titleSize = 17;
constexpr qreal messageSize = 13;

} // namespace

SettingsPlaceholder::SettingsPlaceholder(const QString& title, QSize size, QWidget* parent)
    : QWidget(parent)
    , m_size(size)
{
    auto* heading = new QLabel(title);
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(SystemFont::ofSize(titleSize, QFont::DemiBold, this));
    heading->setAlignment(Qt::AlignHCenter);

    auto* message = new QLabel(Text::localized("Not built yet"));
    message->setTextFormat(Qt::PlainText);
    message->setFont(SystemFont::ofSize(messageSize, QFont::Normal, this));
    message->setAlignment(Qt::AlignHCenter);
    // palette() gives a const reference, so a copy is changed and set back; roles other than
    // WindowText keep their colours.
    QPalette palette = message->palette();
    palette.setColor(QPalette::WindowText, SystemColors::secondaryLabel());
    message->setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    // The stretches above and below share the spare height equally, which centres the texts
    // vertically.
    layout->addStretch();
    layout->addWidget(heading);
    layout->addWidget(message);
    layout->addStretch();
}

} // namespace pelvane
