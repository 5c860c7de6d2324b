#include "widgets/popout/PopoutCustomizePage.h"

#include "core/Texts.h"
#include "widgets/host/CustomizeView.h"
#include "widgets/host/WidgetRegistry.h"
#include "widgets/host/WidgetSettingWriter.h"
#include "widgets/kit/CustomizePicker.h"
#include "widgets/kit/CustomizeSection.h"

#include <QVBoxLayout>

namespace pelvane {

PopoutCustomizePage::PopoutCustomizePage(WidgetContext context, QWidget* parent)
    : PopoutView(std::move(context), parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    const DockItem& item = this->context().item;
    if (!item.kind.is(DockItem::Kind::Case::widget))
        return;
    const WidgetKind kind = item.kind.widgetKind;

    m_panel = WidgetRegistry::customize(kind, this->context(), this);
    if (m_panel)
        layout->addWidget(m_panel);

    const QList<WidgetStyle> kindStyles = styles(kind);
    if (kindStyles.size() < 2)
        return;
    QList<CustomizePicker<QString>::Option> options;
    for (const WidgetStyle& style : kindStyles)
        options.append({style.id, style.title});
    // Reads the style the item is shown in, so a legacy size shows the style it maps to and an
    // unknown style id shows the kind's first style.
    m_stylePicker = new CustomizePicker<QString>(Text::localized("Style"), options,
        Binding<QString> {
            [this] { return this->context().style.id; }, [this](QString id) { chooseStyle(id); }});
    m_styleSection = new CustomizeSection(std::nullopt, std::nullopt, this);
    m_styleSection->addRow(m_stylePicker);
    layout->addWidget(m_styleSection);
}

void PopoutCustomizePage::contextChanged()
{
    if (m_panel)
        m_panel->setContext(context());
    if (m_stylePicker)
        m_stylePicker->refresh();
}

void PopoutCustomizePage::chooseStyle(const QString& id)
{
    // Taken before the first write: the popout hands this page a new context as soon as the model
    // changes.
    WidgetSettingWriter(context()).writeStyle(id);
}

} // namespace pelvane
