#include "app/ProfileRow.h"

#include "core/Texts.h"
#include "core/text/Blanks.h"
#include "dock/profiles/ProfileColorPicker.h"
#include "model/DockModel.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/FocusRing.h"
#include "widgets/kit/SymbolIcon.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace pelvane {

namespace {

constexpr qreal shortcutSize = 12;
constexpr qreal fieldRingRadius = 4;

} // namespace

QString ProfileRow::shortcutText(int number)
{
    return QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key(Qt::Key_0 + number)).toString(QKeySequence::NativeText);
}

ProfileRow::ProfileRow(DockModel& model, DockProfile profile, int number, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_profile(std::move(profile))
    , m_number(number)
    , m_switchButton(new QToolButton)
    , m_colorPicker(new ProfileColorPicker(m_profile,
          [&model](std::optional<ProfileColor> color, const QUuid& id) {
              model.editLayout([&](DockLayout& layout) { layout.setColor(color, id); });
          }))
    , m_nameField(new QLineEdit)
    , m_shortcut(new QLabel)
    , m_deleteButton(new QToolButton)
{
    m_switchButton->setAutoRaise(true);
    m_switchButton->setIconSize(QSize(switchSymbolSize, switchSymbolSize));
    connect(m_switchButton, &QToolButton::clicked, this, [this] { m_model.switchProfile(m_profile.id); });

    m_colorPicker->setFocusPolicy(Qt::TabFocus);

    // A plain field: no frame and no fill of its own, the row's box shows through.
    m_nameField->setFrame(false);
    QPalette fieldPalette = m_nameField->palette();
    fieldPalette.setColor(QPalette::Base, Qt::transparent);
    m_nameField->setPalette(fieldPalette);
    m_nameField->setPlaceholderText(Text::localized("Dock name"));
    connect(m_nameField, &QLineEdit::textEdited, this, &ProfileRow::commit);
    connect(m_nameField, &QLineEdit::returnPressed, this, &ProfileRow::commit);

    m_shortcut->setTextFormat(Qt::PlainText);
    QFont mono = SystemFont::ofSize(shortcutSize, QFont::Normal, this);
    mono.setFamily(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    m_shortcut->setFont(mono);
    followAppearance(m_shortcut, QPalette::WindowText, &SystemColors::secondaryLabel);

    m_deleteButton->setAutoRaise(true);
    m_deleteButton->setIcon(symbolIcon(QStringLiteral("trash")));
    m_deleteButton->setToolTip(Text::localized("Delete this Dock"));
    // Deleted at once, without a question.
    connect(m_deleteButton, &QToolButton::clicked, this, [this] {
        const QUuid id = m_profile.id;
        m_model.editLayout([&](DockLayout& layout) { layout.deleteProfile(id); });
    });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(m_switchButton);
    layout->addWidget(m_colorPicker);
    layout->addWidget(m_nameField, 1);
    layout->addWidget(m_shortcut);
    layout->addWidget(m_deleteButton);
    // The focus shows as the kit's ring, which reads on the active Dock's brand-red check too; the
    // field has no frame of its own to show it.
    for (QWidget* control : {static_cast<QWidget*>(m_switchButton), static_cast<QWidget*>(m_colorPicker),
             static_cast<QWidget*>(m_deleteButton)})
        FocusRing::surround(control);
    FocusRing::surround(m_nameField, fieldRingRadius);
    showProfile();
    // The switch button's circle is drawn in the secondary colour of the appearance.
    onAppearanceChange(this, [this] { showProfile(); });
}

void ProfileRow::setProfile(DockProfile profile, int number)
{
    m_profile = std::move(profile);
    m_number = number;
    m_colorPicker->setProfile(m_profile);
    showProfile();
}

void ProfileRow::showProfile()
{
    const bool active = m_model.layout().activeProfileID() == m_profile.id;
    m_switchButton->setIcon(active
            ? symbolIcon(QStringLiteral("checkmark.circle.fill"), SystemColors::brand())
            : symbolIcon(QStringLiteral("circle"), SystemColors::secondaryLabel()));
    m_switchButton->setToolTip(
        active ? Text::localized("Active Dock") : Text::localized("Switch to this Dock"));
    // Every row has the same controls: each is read with the Dock it belongs to. The name field by
    // the Dock's place, as its text is the name and changes while it is typed.
    const QString name = m_profile.name;
    m_switchButton->setAccessibleName(
        active ? Text::localized("Active Dock “%@”", {name}) : Text::localized("Switch to “%@”", {name}));
    m_colorPicker->setAccessibleName(Text::localized("Color of “%@”", {name}));
    m_nameField->setAccessibleName(Text::localized("Name of Dock %@", {QString::number(m_number)}));
    m_deleteButton->setAccessibleName(Text::localized("Delete the Dock “%@”", {name}));
    m_shortcut->setText(m_number <= lastNumberWithShortcut ? shortcutText(m_number) : QString());
    m_shortcut->setVisible(m_number <= lastNumberWithShortcut);
    m_deleteButton->setEnabled(m_model.layout().profiles().size() >= 2);
}

void ProfileRow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_filled)
        return;
    m_filled = true;
    m_nameField->setText(m_profile.name);
    // The first filling counts as a change: a stored name with blanks at its ends is trimmed.
    commit();
}

void ProfileRow::commit()
{
    const QString name = trimmedBlanks(m_nameField->text());
    if (name.isEmpty() || name == m_profile.name)
        return;
    const QUuid id = m_profile.id;
    m_model.editLayout([&](DockLayout& layout) { layout.rename(id, name); });
}

} // namespace pelvane
