#include "widgets/host/NotBuiltPopout.h"

#include "core/Texts.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/SystemColors.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pelvane {

namespace {

constexpr int spacing = 6;

} // namespace

NotBuiltPopout::NotBuiltPopout(WidgetContext context, QWidget* parent)
    : PopoutView(std::move(context), parent)
    , m_title(new QLabel(this))
    , m_message(new QLabel(localized("Not built yet"), this))
{
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(PopoutStyle::title());
    m_message->setTextFormat(Qt::PlainText);
    m_message->setFont(PopoutStyle::body());
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText, SystemColors::secondaryLabel());
    m_message->setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(m_title);
    layout->addWidget(m_message);
    contextChanged();
}

void NotBuiltPopout::contextChanged()
{
    m_title->setText(title(context().item.kind.widgetKind));
}

} // namespace pelvane
