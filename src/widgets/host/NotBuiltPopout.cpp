/*
 * Builds a popout card whose header and message stay the same objects for the life of the view.
 * Only the title depends on the context, so contextChanged() sets just that, at the end of
 * construction and again for each new context.
 */
#include "widgets/host/NotBuiltPopout.h"

#include "core/Texts.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/popout/PopoutContainer.h"
#include "widgets/popout/PopoutHeader.h"

#include <QVBoxLayout>

namespace pelvane {

namespace {

constexpr int spacing = 12;

} // namespace

NotBuiltPopout::NotBuiltPopout(WidgetContext context, QWidget* parent)
    : PopoutView(std::move(context), parent)
    , m_header(new PopoutHeader(QStringLiteral("hammer"), SystemColors::brand(), QString()))
    , m_message(new ElidedLabel(Text::localized("Not built yet")))
{
    m_message->setFont(PopoutStyle::body());
    m_message->setColor(SystemColors::secondaryLabel());

    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(spacing);
    // Neither widget was given a parent; adding them to this layout makes them children of
    // content.
    rows->addWidget(m_header);
    rows->addWidget(m_message);
    m_container = new PopoutContainer(PopoutContainer::standardWidth, content, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_container);
    // The header was made with an empty title, which this first call fills in. It has to come
    // after m_header is set.
    contextChanged();
}

void NotBuiltPopout::contextChanged()
{
    m_header->setTitle(title(context().item.kind.widgetKind));
}

} // namespace pelvane
