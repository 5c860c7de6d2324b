#include "app/DocksSettings.h"

#include "app/ProfileRow.h"
#include "app/SettingsPage.h"
#include "core/LinuxTexts.h"
#include "core/Texts.h"
#include "model/DockModel.h"
#include "widgets/kit/MatchByID.h"
#include "widgets/kit/SystemFont.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelvane {

namespace {

constexpr qreal linkSize = 12;
constexpr int rowSpacing = 6;

} // namespace

DocksSettings::DocksSettings(DockModel& model, SettingsServices, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_page(new SettingsPage)
    , m_list(new QWidget)
    , m_listLayout(new QVBoxLayout(m_list))
    , m_newEmpty(new QPushButton(Text::localized("New Empty Dock")))
    , m_newFromCurrent(new QPushButton(Text::localized("New Dock from Current")))
    , m_menuBarName(
          new SettingsSwitch({[this] { return m_model.layout().settings.showsProfileNameInMenuBar; },
              [this](bool on) {
                  m_model.editLayout(
                      [&](DockLayout& layout) { layout.settings.showsProfileNameInMenuBar = on; });
              }}))
    , m_keyboard(
          secondaryLabel(ProfileRow::shortcutText(1) + QStringLiteral(" … ") + ProfileRow::shortcutText(9)))
    , m_link(new QLabel(QStringLiteral("pelvane://profile/<name>")))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);

    SettingsSection* docks = m_page->addSection(Text::localized("Docks"));
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(rowSpacing);
    docks->addRow(m_list);
    // The rows first, so that Tab reaches them before the buttons under them.
    refresh();
    auto* buttons = new QWidget;
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addStretch();
    buttonRow->addWidget(m_newEmpty);
    buttonRow->addWidget(m_newFromCurrent);
    docks->addBelow(buttons);
    connect(m_newEmpty, &QPushButton::clicked, this, [this] { m_model.addEmptyProfile(); });
    connect(m_newFromCurrent, &QPushButton::clicked, this, [this] { m_model.duplicateProfile(); });

    SettingsSection* menuBar = m_page->addSection();
    // The tray item shows the active Dock's name in its tooltip.
    menuBar->addLabeledRow(Text::localized("Show Dock name in the tray item’s tooltip"), m_menuBarName);

    SettingsSection* switching = m_page->addSection(Text::localized("Switching"));
    switching->addLabeledRow(Text::localized("Keyboard"), m_keyboard);
    switching->addLabeledRow(
        Text::localized("Over the Dock"), secondaryLabel(Text::localized(linuxTexts::scrollOverTheDock)));
    m_link->setTextFormat(Qt::PlainText);
    m_link->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont mono = SystemFont::ofSize(linkSize, QFont::Normal, this);
    mono.setFamily(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    m_link->setFont(mono);
    switching->addLabeledRow(Text::localized("Link"), m_link);

    SettingsSection* following = m_page->addSection();
    // The command wraps as one word: no break at its hyphen, its space or after its slashes, so it
    // reads as typed.
    const QString command = QString::fromLatin1(linuxTexts::switchCommand);
    QString unbroken = command;
    unbroken.replace(u'-', QChar(0x2011))
        .replace(u' ', QChar(0x00a0))
        .replace(QStringLiteral("/"), QStringLiteral("/\u2060"));
    following->footer()->setText(Text::localized(linuxTexts::switchByLink).replace(command, unbroken));

    connect(&m_model, &DockModel::layoutChanged, this, &DocksSettings::refresh);
}

QSize DocksSettings::sizeHint() const
{
    return m_page->sizeHint();
}

QList<ProfileRow*> DocksSettings::rows() const
{
    QList<ProfileRow*> rows;
    for (const Row& row : m_rows)
        rows << row.row;
    return rows;
}

void DocksSettings::refresh()
{
    const QList<DockProfile>& profiles = m_model.layout().profiles();
    const bool sameOrder = sameIDs(m_rows, profiles);
    QList<Row> kept = m_rows;
    QList<Row> rows = matchByID(kept, profiles, [this](const DockProfile& profile) {
        return Row {profile.id, new ProfileRow(m_model, profile, 0)};
    });
    // Rows of Docks that have gone; a row may be the sender of this very change.
    for (const Row& gone : kept)
        gone.row->deleteLater();
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i].row->setProfile(profiles[i], int(i) + 1);
    m_rows = rows;
    if (sameOrder)
        return;
    // Laid out again in the new order; widgets that stay keep their focus and state.
    while (QLayoutItem* item = m_listLayout->takeAt(0)) {
        if (QWidget* widget = item->widget(); widget && qobject_cast<QFrame*>(widget))
            widget->deleteLater();
        delete item;
    }
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (i > 0)
            m_listLayout->addWidget(SettingsSection::divider());
        m_listLayout->addWidget(m_rows[i].row);
        m_rows[i].row->show();
    }
    // Tab goes through the rows in their order, then the buttons under them and the rest of the page
    // (a row made later would otherwise come last).
    QList<QWidget*> order;
    for (const Row& row : m_rows) {
        // A row's own controls, in the order they stand in it.
        for (QWidget* part : row.row->findChildren<QWidget*>()) {
            if (part->focusPolicy() != Qt::NoFocus)
                order << part;
        }
    }
    order << m_newEmpty << m_newFromCurrent << m_menuBarName << m_link;
    order.removeIf([this](const QWidget* widget) { return widget->window() != window(); });
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    updateGeometry();
}

} // namespace pelvane
