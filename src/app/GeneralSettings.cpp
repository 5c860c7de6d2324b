#include "app/GeneralSettings.h"

#include "app/SettingsPage.h"
#include "core/Texts.h"
#include "model/DockModel.h"
#include "platform/LoginItem.h"
#include "platform/WindowCapture.h"
#include "platform/WindowFrames.h"
#include "widgets/kit/SymbolIcon.h"
#include "widgets/kit/SystemColors.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace pelvane {

namespace {

constexpr int checkmarkSize = 14;

} // namespace

QWidget* permissionGranted()
{
    auto* granted = new QWidget;
    auto* layout = new QHBoxLayout(granted);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* mark = new QLabel;
    mark->setPixmap(symbolIcon(QStringLiteral("checkmark.circle.fill"), SystemColors::secondaryLabel())
                        .pixmap(checkmarkSize, checkmarkSize));
    layout->addWidget(mark);
    layout->addWidget(secondaryLabel(Text::localized("On")));
    granted->setAccessibleName(Text::localized("On"));
    return granted;
}

GeneralSettings::GeneralSettings(DockModel& model, SettingsServices services, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_services(services)
    , m_page(new SettingsPage)
    , m_opensAtLogin(services.loginItem.isEnabled())
    , m_hasAccessibility(services.windowFrames.isTrusted())
    , m_canRecordScreen(services.windowCapture.isPermitted())
    , m_language(services.language.current())
    , m_needsRestart(services.language.needsRestart())
    , m_modes(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);

    buildMode(*m_page);
    buildLanguage(*m_page);
    buildLogin(*m_page);
    buildWindows(*m_page);
    refresh();

    connect(&m_model, &DockModel::layoutChanged, this, &GeneralSettings::refresh);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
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

QRadioButton* GeneralSettings::modeButton(DockMode mode) const
{
    return qobject_cast<QRadioButton*>(m_modes->button(int(mode)));
}

SettingsSwitch* GeneralSettings::settingSwitch(bool DockSettings::*field)
{
    auto* toggle = new SettingsSwitch({[this, field] { return m_model.layout().settings.*field; },
        [this, field](
            bool on) { m_model.editLayout([&](DockLayout& layout) { layout.settings.*field = on; }); }});
    m_switches << toggle;
    return toggle;
}

void GeneralSettings::buildMode(SettingsPage& page)
{
    SettingsSection* section = page.addSection();
    auto* choices = new QWidget;
    auto* column = new QVBoxLayout(choices);
    column->setContentsMargins(0, 0, 0, 0);
    for (const DockMode mode : {DockMode::alongside, DockMode::replace}) {
        auto* button = new QRadioButton(title(mode));
        m_modes->addButton(button, int(mode));
        column->addWidget(button);
    }
    section->addLabeledRow(Text::localized("pelvane"), choices);
    choices->setAccessibleName(Text::localized("pelvane"));
    connect(m_modes, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (!checked)
            return;
        const auto mode = DockMode(id);
        if (m_model.layout().settings.mode != mode)
            m_model.editLayout([&](DockLayout& layout) { layout.settings.mode = mode; });
    });
    section->footer()->setText(Text::localized(
        "Replacing hides Apple’s Dock while pelvane runs and brings it back when pelvane quits."));
}

void GeneralSettings::buildLanguage(SettingsPage& page)
{
    SettingsSection* section = page.addSection();
    m_languagePicker = new QComboBox;
    // The language names read the same in every language.
    m_languagePicker->addItem(Text::localized("System"), int(AppLanguage::Choice::system));
    m_languagePicker->addItem(QStringLiteral("English"), int(AppLanguage::Choice::english));
    m_languagePicker->addItem(QStringLiteral("Deutsch"), int(AppLanguage::Choice::german));
    m_languagePicker->setCurrentIndex(m_languagePicker->findData(int(m_language)));
    section->addLabeledRow(Text::localized("Language"), m_languagePicker);
    // Connected after the first selection: only the user's choice applies a language.
    connect(m_languagePicker, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            chooseLanguage(AppLanguage::Choice(m_languagePicker->itemData(index).toInt()));
    });

    m_restartRow = new QWidget;
    auto* row = new QHBoxLayout(m_restartRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(secondaryLabel(Text::localized("Restart pelvane to change the language")));
    row->addStretch();
    m_restartButton = new QPushButton(Text::localized("Restart Now"));
    row->addWidget(m_restartButton);
    connect(m_restartButton, &QPushButton::clicked, this, [this] { m_services.language.relaunch(); });
    section->addRow(m_restartRow);
}

void GeneralSettings::buildLogin(SettingsPage& page)
{
    SettingsSection* section = page.addSection();
    m_loginSwitch = new SettingsSwitch(
        {[this] { return m_opensAtLogin; }, [this](bool opens) { setOpensAtLoginState(opens); }});
    section->addLabeledRow(Text::localized("Open at Login"), m_loginSwitch);
    // The system's own words, shown as they are.
    m_loginErrorLabel = section->footer();
    QPalette palette = m_loginErrorLabel->palette();
    palette.setColor(QPalette::WindowText, SystemColors::red());
    m_loginErrorLabel->setPalette(palette);
}

void GeneralSettings::buildWindows(SettingsPage& page)
{
    SettingsSection* clear = page.addSection();
    m_keepsWindowsClear = settingSwitch(&DockSettings::keepsWindowsClear);
    clear->addLabeledRow(Text::localized("Keep windows clear of the Dock"), m_keepsWindowsClear);
    clear->footer()->setText(Text::localized(
        "macOS only leaves room for its own Dock. With this on, windows snapped or zoomed to the screen edge "
        "— "
        "by Magnet, Rectangle or the green button — are shrunk to end above pelvane. Needs Accessibility "
        "access, like the badges."));

    SettingsSection* windows = page.addSection();
    m_previewsWindows = settingSwitch(&DockSettings::previewsWindows);
    windows->addLabeledRow(Text::localized("Show windows when hovering an app"), m_previewsWindows);
    m_raisesAllWindows = settingSwitch(&DockSettings::raisesAllWindows);
    windows->addLabeledRow(
        Text::localized("Clicking an app brings all its windows forward"), m_raisesAllWindows);
    m_clickMinimizes = settingSwitch(&DockSettings::clickMinimizes);
    windows->addLabeledRow(
        Text::localized("Click an app to minimize it when it’s in front"), m_clickMinimizes);

    auto* value = new QWidget;
    auto* valueLayout = new QHBoxLayout(value);
    valueLayout->setContentsMargins(0, 0, 0, 0);
    m_thumbnailsOn = permissionGranted();
    valueLayout->addWidget(m_thumbnailsOn);
    // Nothing asks for this permission on Linux: the button reads it again.
    m_allowScreenRecording = new QPushButton(Text::localized("Allow Screen Recording…"));
    connect(m_allowScreenRecording, &QPushButton::clicked, this, &GeneralSettings::reread);
    valueLayout->addWidget(m_allowScreenRecording);
    m_thumbnailsRow = windows->addLabeledRow(Text::localized("Window thumbnails"), value);
    windows->footer()->setText(Text::localized(
        "Lists an app’s windows, minimized ones included; a click brings one to the front. Thumbnails "
        "need Screen Recording access, the list itself works without. Minimizing on click takes the "
        "front window, or all of them when a click brings all forward, and needs Accessibility "
        "access."));
}

void GeneralSettings::chooseLanguage(AppLanguage::Choice choice)
{
    m_language = choice;
    m_services.language.apply(choice);
    m_needsRestart = m_services.language.needsRestart();
    refresh();
}

void GeneralSettings::setOpensAtLoginState(bool opens)
{
    if (opens == m_opensAtLogin)
        return;
    m_opensAtLogin = opens;
    refresh();
    setOpensAtLogin(opens);
}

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
    m_canRecordScreen = m_services.windowCapture.isPermitted();
    refresh();
    setOpensAtLoginState(m_services.loginItem.isEnabled());
}

void GeneralSettings::refresh()
{
    const DockSettings& settings = m_model.layout().settings;
    if (QAbstractButton* button = m_modes->button(int(settings.mode)); button && !button->isChecked()) {
        const QSignalBlocker blocker(m_modes);
        button->setChecked(true);
    }
    for (SettingsSwitch* toggle : m_switches)
        toggle->refresh();
    m_loginSwitch->refresh();
    m_loginErrorLabel->setText(m_loginError.value_or(QString()));
    m_loginErrorLabel->setVisible(m_loginError.has_value());
    SettingsSection::setRowShown(m_restartRow, m_needsRestart);

    m_keepsWindowsClear->setEnabled(m_hasAccessibility);
    m_clickMinimizes->setEnabled(m_hasAccessibility);
    m_thumbnailsRow->setEnabled(settings.previewsWindows);
    m_thumbnailsOn->setVisible(m_canRecordScreen);
    m_allowScreenRecording->setVisible(!m_canRecordScreen);
    if (m_page->layout())
        m_page->layout()->activate();
    updateGeometry();
}

} // namespace pelvane
