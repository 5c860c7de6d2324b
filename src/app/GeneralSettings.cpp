/*
 * Builds the General tab and keeps its controls in step with the model's layout, the login item,
 * the window access and the language. The constructor reads the services, lets one builder per
 * topic fill the page, and then calls refresh(), through which later changes of state reach the
 * controls. Switches for Dock settings read and write the layout directly, while the login switch
 * works on a copy held here, which is corrected from the login item when a call fails.
 */
#include "app/GeneralSettings.h"

#include "app/SettingsPage.h"
#include "core/LinuxTexts.h"
#include "core/Texts.h"
#include "model/DockModel.h"
#include "platform/LoginItem.h"
#include "platform/WindowFrames.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/FocusRing.h"
#include "widgets/kit/SymbolView.h"
#include "widgets/kit/SystemColors.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelvane {

namespace {

// The corners of a push button's shape, which its focus ring follows.
constexpr qreal restartRingRadius = 3;
// The check mark beside "On" in the badges row.
constexpr qreal badgesSymbolSize = 13;
constexpr int badgesStateSpacing = 4;

} // namespace

GeneralSettings::GeneralSettings(DockModel& model, SettingsServices services, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_services(services)
    , m_page(new SettingsPage)
    , m_opensAtLogin(services.loginItem.isEnabled())
    , m_hasAccessibility(services.windowFrames.isTrusted())
    , m_language(services.language.current())
    , m_needsRestart(services.language.needsRestart())
{
    // The members above are set before anything is built, as buildLanguage() already selects
    // m_language in the picker.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);

    buildMode(*m_page);
    buildLanguage(*m_page);
    buildLogin(*m_page);
    buildWindows(*m_page);
    buildBadges(*m_page);
    // Comes after all the builders: refresh() uses the login switch, the error label, the restart
    // row and two window switches without a check, and they are null until built.
    refresh();

    connect(&m_model, &DockModel::layoutChanged, this, &GeneralSettings::refresh);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // With this tab as the context object, the connection ends when the tab is destroyed, so
        // the lambda never runs on a dead tab.
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                reread();
        });
    }
    connect(&m_services.windowFrames, &WindowFrames::trustChanged, this, &GeneralSettings::reread);
}

QSize GeneralSettings::sizeHint() const
{
    return m_page->sizeHint();
}

// Makes a switch for one bool of the Dock settings, chosen by a member pointer so that reading and
// writing cannot name different fields. Given &DockSettings::previewsWindows, it reads
// settings.previewsWindows from the current layout each time and writes it through editLayout().
// No copy is kept in the tab.
SettingsSwitch* GeneralSettings::settingSwitch(bool DockSettings::*field)
{
    auto* toggle = new SettingsSwitch({[this, field] { return m_model.layout().settings.*field; },
        [this, field](
            bool on) { m_model.editLayout([&](DockLayout& layout) { layout.settings.*field = on; }); }});
    // refresh() walks this list. The login switch is not in it and is refreshed by itself, since
    // its state is not part of the layout.
    m_switches << toggle;
    return toggle;
}

void GeneralSettings::buildMode(SettingsPage& page)
{
    // Nothing to choose: Linux has no system Dock to run beside or replace.
    SettingsSection* section = page.addSection();
    m_noSystemDock = secondaryLabel(Text::localized(linuxTexts::noSystemDock));
    m_noSystemDock->setWordWrap(true);
    section->addRow(m_noSystemDock);
}

void GeneralSettings::buildLanguage(SettingsPage& page)
{
    SettingsSection* section = page.addSection();
    m_languagePicker = new QComboBox;
    // The language names read the same in every language.
    m_languagePicker->addItem(Text::localized("System"), int(AppLanguage::Choice::system));
    m_languagePicker->addItem(QStringLiteral("English"), int(AppLanguage::Choice::english));
    m_languagePicker->addItem(QStringLiteral("Deutsch"), int(AppLanguage::Choice::german));
    // Finds the item by the choice stored as its data, not by its row, so items can be reordered
    // freely. A choice without an item gives -1, which leaves nothing selected.
    m_languagePicker->setCurrentIndex(m_languagePicker->findData(int(m_language)));
    FocusRing::surround(m_languagePicker, FocusRing::popUpListRadius);
    section->addLabeledRow(Text::localized("Language"), m_languagePicker);
    // Connected after the first selection: only the user's choice applies a language.
    connect(m_languagePicker, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 means no selection. Its item data would be invalid and turn into 0, which
        // would then be applied as if the user had chosen it.
        if (index >= 0)
            chooseLanguage(AppLanguage::Choice(m_languagePicker->itemData(index).toInt()));
    });

    m_restartRow = new QWidget;
    auto* row = new QHBoxLayout(m_restartRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(secondaryLabel(Text::localized("Restart pelvane to change the language")));
    row->addStretch();
    m_restartButton = new QPushButton(Text::localized("Restart Now"));
    FocusRing::surround(m_restartButton, restartRingRadius);
    row->addWidget(m_restartButton);
    connect(m_restartButton, &QPushButton::clicked, this, [this] { m_services.language.relaunch(); });
    // Text and button are added as one row, so refresh() shows or hides them together by
    // m_needsRestart.
    section->addRow(m_restartRow);
}

void GeneralSettings::buildLogin(SettingsPage& page)
{
    SettingsSection* section = page.addSection();
    // Reads the tab's copy of the state, not the login item, so refreshing the switch asks the
    // system nothing. A flip goes to setOpensAtLoginState(), which updates that copy first.
    m_loginSwitch = new SettingsSwitch(
        {[this] { return m_opensAtLogin; }, [this](bool opens) { setOpensAtLoginState(opens); }});
    section->addLabeledRow(Text::localized("Open at Login"), m_loginSwitch);
    // The system's own words, shown as they are.
    m_loginErrorLabel = section->footer();
    followAppearance(m_loginErrorLabel, QPalette::WindowText, &SystemColors::red);
}

// Makes the four window switches, all kept in the layout. Those for keeping windows clear and for
// minimizing on click are also disabled by refresh() while m_hasAccessibility is false.
void GeneralSettings::buildWindows(SettingsPage& page)
{
    SettingsSection* clear = page.addSection();
    m_keepsWindowsClear = settingSwitch(&DockSettings::keepsWindowsClear);
    clear->addLabeledRow(Text::localized("Keep windows clear of the Dock"), m_keepsWindowsClear);
    clear->footer()->setText(Text::localized(
        "With this on, pelvane keeps a band along its screen edge free while it stays shown, as a panel "
        "does: maximized windows end before it, and windows placed against that edge are moved and shrunk "
        "to end before it. No band is kept where another screen lies beyond the edge. Needs a window "
        "manager that follows the EWMH standard."));

    SettingsSection* windows = page.addSection();
    m_previewsWindows = settingSwitch(&DockSettings::previewsWindows);
    windows->addLabeledRow(Text::localized("Show windows when hovering an app"), m_previewsWindows);
    m_raisesAllWindows = settingSwitch(&DockSettings::raisesAllWindows);
    windows->addLabeledRow(
        Text::localized("Clicking an app brings all its windows forward"), m_raisesAllWindows);
    m_clickMinimizes = settingSwitch(&DockSettings::clickMinimizes);
    windows->addLabeledRow(
        Text::localized("Click an app to minimize it when it’s in front"), m_clickMinimizes);

    windows->footer()->setText(Text::localized(
        "Lists an app’s windows, minimized ones included; a click brings one to the front. A window that "
        "is minimized or on another workspace shows the last picture taken of it, else the app’s icon. "
        "Minimizing on click takes the front window, or all of them when a click brings all forward, and "
        "needs a window manager."));
}

void GeneralSettings::buildBadges(SettingsPage& page)
{
    // Always on: applications announce their badges to every dock that listens, with no permission to
    // give.
    SettingsSection* section = page.addSection();
    // Symbol and word share one widget, because a labeled row takes a single widget beside its
    // label.
    auto* state = new QWidget;
    auto* row = new QHBoxLayout(state);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(badgesStateSpacing);
    row->addWidget(
        new SymbolView(QStringLiteral("checkmark.circle.fill"), badgesSymbolSize), 0, Qt::AlignVCenter);
    m_badgesState = secondaryLabel(Text::localized("On"));
    row->addWidget(m_badgesState, 0, Qt::AlignVCenter);
    section->addLabeledRow(Text::localized("App badges"), state);
    m_badgesFooter = section->footer();
    m_badgesFooter->setText(Text::localized(
        "Apps announce their counts to docks and task bars themselves, as chat and mail apps do; an app "
        "that announces none has no badge. No permission is needed."));
}

void GeneralSettings::chooseLanguage(AppLanguage::Choice choice)
{
    m_language = choice;
    m_services.language.apply(choice);
    // Asked again only after the choice is applied, so that the restart row answers for the new
    // language.
    m_needsRestart = m_services.language.needsRestart();
    refresh();
}

void GeneralSettings::setOpensAtLoginState(bool opens)
{
    // An unchanged state ends here: a re-read that finds nothing new makes no call to the login
    // item and leaves an error that is showing in place.
    if (opens == m_opensAtLogin)
        return;
    // Set before refresh(), as the switch reads this member; otherwise it would jump back to the
    // old state until the call below is done.
    m_opensAtLogin = opens;
    refresh();
    setOpensAtLogin(opens);
}

// Registers or unregisters the login item and shows the outcome. If the user turns the switch on
// and registering fails with the item still off, the reason is stored, m_opensAtLogin goes from
// true back to false, and the switch shows off above the error. A later success clears the error.
void GeneralSettings::setOpensAtLogin(bool opens)
{
    const auto done = opens ? m_services.loginItem.registerItem() : m_services.loginItem.unregisterItem();
    if (done) {
        m_loginError.reset();
        refresh();
        return;
    }
    m_loginError = done.error().description;
    // The switch goes back to the real state without applying it again: the item already is in that
    // state, and a corrective call that succeeds would wipe the reason the user has to read.
    m_opensAtLogin = m_services.loginItem.isEnabled();
    refresh();
}

void GeneralSettings::reread()
{
    m_hasAccessibility = m_services.windowFrames.isTrusted();
    // Shows the new window access at once. The login step below returns early when its state has
    // not changed, and would then refresh nothing.
    refresh();
    setOpensAtLoginState(m_services.loginItem.isEnabled());
}

void GeneralSettings::refresh()
{
    for (SettingsSwitch* toggle : m_switches)
        toggle->refresh();
    m_loginSwitch->refresh();
    m_loginErrorLabel->setText(m_loginError.value_or(QString()));
    m_loginErrorLabel->setVisible(m_loginError.has_value());
    // Showing or hiding this row and the error label changes the page's height, which the end of
    // this method passes on.
    SettingsSection::setRowShown(m_restartRow, m_needsRestart);

    m_keepsWindowsClear->setEnabled(m_hasAccessibility);
    m_clickMinimizes->setEnabled(m_hasAccessibility);
    // Lays the page out now, so that sizeHint(), which is the page's own, already counts the rows
    // just shown or hidden when updateGeometry() tells the parent to ask again.
    if (m_page->layout())
        m_page->layout()->activate();
    updateGeometry();
}

} // namespace pelvane
