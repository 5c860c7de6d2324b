/*
 * Lays out the welcome window's content as one column and connects its controls to the services.
 * The window manager's state and the login setting are each kept as a flag: read from the service
 * when the view is made, read again later, then shown by the row or the switch. The controls
 * therefore follow what the services report, not what was asked for. Get Started runs the callback
 * given to the constructor, on a click or on a Return that no child has used. The services are
 * held by reference and have to outlive the view.
 */
#include "app/welcome/WelcomeView.h"

#include "app/SettingsPage.h"
#include "app/welcome/PermissionRow.h"
#include "core/LinuxTexts.h"
#include "core/Texts.h"
#include "model/DockModel.h"
#include "platform/LoginItem.h"
#include "platform/WindowFrames.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/FocusRing.h"
#include "widgets/kit/SymbolView.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace pelvane {

namespace {

constexpr int sideMargin = 32;
constexpr int bottomMargin = 24;
constexpr int headerTop = 36;
constexpr int headerBottom = 24;
constexpr int headerSpacing = 10;
constexpr qreal iconSize = 72;
constexpr qreal titleSize = 22;
constexpr int noteTop = 8;
constexpr qreal smallSize = 11;
constexpr int modesTop = 22;
constexpr int loginTop = 16;
constexpr int buttonTop = 24;
constexpr int footnoteTop = 10;
constexpr qreal buttonTextSize = 13;
constexpr int buttonMinimumHeight = 34;
constexpr qreal buttonRadius = 9;

// A centred, wrapping plain text; without a size in the view's own font.
QLabel* textLabel(const QString& text, std::optional<qreal> size, QFont::Weight weight,
    QColor (*color)(SystemColors::Appearance), QWidget* parent)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    if (size)
        label->setFont(SystemFont::ofSize(*size, weight, parent));
    followAppearance(label, QPalette::WindowText, color);
    return label;
}

// "Get Started": white text on a brand-coloured rounded rectangle as wide as the window's content.
class ProminentButton final : public QPushButton {
public:
    ProminentButton(const QString& text, QWidget* parent)
        : QPushButton(text)
    {
        setFont(SystemFont::ofSize(buttonTextSize, QFont::DemiBold, parent));
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        FocusRing::surround(this, buttonRadius);
    }

    QSize sizeHint() const override
    {
        // The local variable hides the method of the same name from its own declaration on, hence
        // this->text().
        const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
        // Leaves 34 on each side of the text and is at least 34 high: a text 16 high gives max(34,
        // 28) = 34, one 26 high gives 38.
        return {text.width() + 2 * buttonMinimumHeight, std::max(buttonMinimumHeight, text.height() + 12)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), buttonRadius, buttonRadius);
        // The style draws nothing of this button, so the pressed state has to be shown here, by a
        // darker fill.
        QColor fill = SystemColors::brand();
        if (isDown())
            fill = fill.darker(115);
        painter.fillPath(shape, fill);
        painter.setPen(Qt::white);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

WelcomeView::WelcomeView(DockModel& model, Services services, std::function<void()> onDone, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_services(services)
    , m_hasAccessibility(services.windowFrames.isTrusted())
    , m_opensAtLogin(services.loginItem.isEnabled())
{
    setFixedWidth(viewWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(sideMargin, 0, sideMargin, bottomMargin);
    // With no automatic spacing, the vertical gaps are exactly the addSpacing calls. The side
    // margins leave the content 500 - 2 * 32 = 436 wide.
    column->setSpacing(0);

    // The greeting.
    column->addSpacing(headerTop);
    auto* icon = new SymbolView(QStringLiteral("dock.rectangle"), iconSize);
    icon->setFixedSize(int(iconSize), int(iconSize));
    followAppearance(icon, [icon] { icon->setColor(SystemColors::label()); });
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(headerSpacing);
    column->addWidget(textLabel(
        Text::localized("Welcome to pelvane"), titleSize, QFont::DemiBold, &SystemColors::label, this));
    column->addSpacing(headerSpacing);
    column->addWidget(textLabel(Text::localized("A quick check, and your Dock is ready."), std::nullopt,
        QFont::Normal, &SystemColors::secondaryLabel, this));
    column->addSpacing(headerBottom);

    // What Linux needs: a window manager that follows the desktop standards (EWMH) for previews,
    // minimizing and keeping windows clear. Nothing is granted, so the button only looks again.
    m_accessibility
        = new PermissionRow(QStringLiteral("macwindow.on.rectangle"), Text::localized("Window manager"),
            Text::localized("For window previews, minimizing and keeping windows clear of the Dock. Needs a "
                            "window manager that follows the EWMH standard, as most do."),
            Text::localized("Check Again"), [this] { rereadPermissions(); });
    // The first state is set without motion; later changes come through rereadPermissions, which
    // animates them.
    m_accessibility->setGranted(m_hasAccessibility, false);
    column->addWidget(m_accessibility);

    // The mode: Linux has no system Dock that this one could stand in for.
    column->addSpacing(modesTop);
    column->addWidget(textLabel(Text::localized(linuxTexts::noSystemDock), std::nullopt, QFont::Normal,
        &SystemColors::secondaryLabel, this));

    // Opening at login.
    column->addSpacing(loginTop);
    auto* login = new QHBoxLayout;
    auto* loginLabel = new QLabel(Text::localized("Open pelvane at login"));
    loginLabel->setTextFormat(Qt::PlainText);
    // The switch gets a reader and a writer instead of a value: it shows m_opensAtLogin and hands
    // a flip to setOpensAtLogin, which may end with the old value.
    m_loginSwitch = new SettingsSwitch(
        {[this] { return m_opensAtLogin; }, [this](bool opens) { setOpensAtLogin(opens); }});
    m_loginSwitch->setAccessibleName(loginLabel->text());
    loginLabel->setBuddy(m_loginSwitch);
    login->addWidget(loginLabel);
    login->addStretch();
    login->addWidget(m_loginSwitch);
    column->addLayout(login);

    // Where the Dock's menu and settings are, read before the window goes.
    column->addSpacing(buttonTop);
    column->addWidget(textLabel(Text::localized(linuxTexts::whereMenusAre), std::nullopt, QFont::Normal,
        &SystemColors::secondaryLabel, this));
    column->addSpacing(noteTop);
    m_getStarted = new ProminentButton(Text::localized("Get Started"), this);
    // As the default button it takes Return itself while it has the focus; keyPressEvent covers
    // Return elsewhere.
    m_getStarted->setDefault(true);
    connect(m_getStarted, &QPushButton::clicked, this, [onDone = std::move(onDone)] {
        if (onDone)
            onDone();
    });
    column->addWidget(m_getStarted);

    column->addSpacing(footnoteTop);
    column->addWidget(textLabel(Text::localized("You’ll find this again under Settings → Help."), smallSize,
        QFont::Normal, &SystemColors::tertiaryLabel, this));

    // The signal is only a prompt: the slot asks the service for the state, just as "Check Again"
    // does.
    connect(&m_services.windowFrames, &WindowFrames::trustChanged, this, &WelcomeView::rereadPermissions);
}

QSize WelcomeView::sizeHint() const
{
    // The wrapped texts make the height depend on the width, so it is worked out for the fixed
    // width. A layout without that dependence answers -1, and then its plain hint counts.
    const int height = layout()->heightForWidth(viewWidth);
    return {viewWidth, height > 0 ? height : layout()->sizeHint().height()};
}

void WelcomeView::rereadPermissions()
{
    m_hasAccessibility = m_services.windowFrames.isTrusted();
    // An unchanged state makes setGranted return early, so looking again with the same answer
    // moves nothing.
    m_accessibility->setGranted(m_hasAccessibility, true);
}

void WelcomeView::setOpensAtLogin(bool opens)
{
    // A failure says nothing: the switch shows what the login item then says.
    if (opens)
        (void)m_services.loginItem.registerItem();
    else
        (void)m_services.loginItem.unregisterItem();
    // The flag is renewed before refresh() because the switch's reader returns it. If registering
    // fails and the item stays disabled, opens is true but isEnabled() gives false, and the switch
    // goes back to off.
    m_opensAtLogin = m_services.loginItem.isEnabled();
    m_loginSwitch->refresh();
}

void WelcomeView::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter press "Get Started" wherever the keyboard is in the window.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Enter on the keypad carries KeypadModifier, which is masked out above so that it counts as
    // plain. Ctrl+Return does not, and goes on to QWidget, which leaves it to the parent.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
        m_getStarted->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace pelvane
