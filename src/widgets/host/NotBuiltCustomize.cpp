/*
 * Fills a customize panel with a single section and row, pairing the kind's title with a fixed
 * message. All of it is built in the constructor, and the title is read from the context there.
 */
#include "widgets/host/NotBuiltCustomize.h"

#include "core/Texts.h"
#include "widgets/kit/CustomizeRow.h"
#include "widgets/kit/CustomizeSection.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/SystemColors.h"

#include <QVBoxLayout>

namespace pelvane {

NotBuiltCustomize::NotBuiltCustomize(WidgetContext context, QWidget* parent)
    : CustomizeView(std::move(context), parent)
{
    auto* message = new ElidedLabel(Text::localized("Not built yet"));
    message->setFont(PopoutStyle::body());
    message->setColor(SystemColors::secondaryLabel());
    // The bare name would be the constructor's parameter, which has already been moved from;
    // this->context() reads the stored copy.
    m_row = new CustomizeRow(title(this->context().item.kind.widgetKind), message);
    auto* section = new CustomizeSection(std::nullopt, std::nullopt, this);
    section->addRow(m_row);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(section);
}

} // namespace pelvane
