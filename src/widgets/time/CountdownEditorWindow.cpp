/*
 * Edits a countdown's title and target: the constructor fills the two fields from the item's
 * settings, and write() stores them back through the model.
 */
#include "widgets/time/CountdownEditorWindow.h"

#include "core/Texts.h"
#include "core/text/SpacesAndTabs.h"
#include "core/time/IsoInstant.h"
#include "model/DockModel.h"
#include "platform/Clock.h"
#include "widgets/time/CountdownSettings.h"

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QLineEdit>

namespace pelvane {

CountdownEditorWindow* CountdownEditorWindow::show(const WidgetContext& context)
{
    return showEditor(open, context);
}

CountdownEditorWindow::CountdownEditorWindow(const WidgetContext& context)
    : ItemEditorWindow(context, Text::localized("Countdown"), windowSize)
    , m_title(new QLineEdit(context.setting(CountdownSettings::titleKey).value_or(QString())))
    , m_date(new QDateTimeEdit)
{
    m_title->setPlaceholderText(Text::localized("Countdown"));
    // value_or() evaluates its argument even when a target is set, so the context must have a
    // model here.
    const QDateTime start
        = CountdownSettings::target(context).value_or(context.model->clock().now().addSecs(86'400));
    // The locale's short date and time, with the whole year: a two-digit year typed in would be
    // taken for one of the 1900s.
    QString dateFormat = QLocale().dateFormat(QLocale::ShortFormat);
    // Without this check a format that already has "yyyy" would end up with eight letters;
    // "dd/MM/yy" becomes "dd/MM/yyyy".
    if (!dateFormat.contains(QLatin1String("yyyy")))
        dateFormat.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    m_date->setDisplayFormat(dateFormat + u' ' + QLocale().timeFormat(QLocale::ShortFormat));
    m_date->setCalendarPopup(true);
    m_date->setDateTime(start.toLocalTime());
    form().addRow(Text::localized("Title"), m_title);
    form().addRow(Text::localized("Date"), m_date);
}

void CountdownEditorWindow::write()
{
    const WidgetContext& c = context();
    const QString title = trimmedSpacesAndTabs(m_title->text()).toString();
    // An empty title is passed as no value rather than as an empty string, so a title of spaces
    // alone also counts as none.
    c.model->setSetting(
        title.isEmpty() ? std::nullopt : std::optional(title), CountdownSettings::titleKey, c.item.id);
    c.model->setSetting(IsoInstant::format(m_date->dateTime()), CountdownSettings::targetKey, c.item.id);
}

} // namespace pelvane
