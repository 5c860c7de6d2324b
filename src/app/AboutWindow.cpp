#include "app/AboutWindow.h"

#include "app/ApplicationIcon.h"
#include "app/BuildInfo.h"
#include "core/Texts.h"
#include "platform/Workspace.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/CloseShortcut.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

namespace pelvane {

namespace {

constexpr int iconSize = 64;
constexpr qreal nameSize = 14;
constexpr qreal versionSize = 11;
constexpr qreal creditsSize = 11;
constexpr int margin = 24;
// Between the rows, and added once more above the button.
constexpr int spacing = 8;

// Plain text format shows markup characters in the text as they are. The label has no parent until
// the caller adds it to the layout, which then owns it through the window.
QLabel* plainLabel(
    const QString& text, qreal size, QFont::Weight weight, QColor (*color)(SystemColors::Appearance))
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    label->setFont(SystemFont::ofSize(size, weight));
    followAppearance(label, QPalette::WindowText, color);
    return label;
}

// The application's icon, drawn sharp at every scale.
class IconView final : public QWidget {
public:
    IconView() { setFixedSize(iconSize, iconSize); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        ApplicationIcon::icon().paint(&painter, rect());
    }
};

// Strict mode rejects a host with characters that do not belong in one, which leaves the URL
// invalid; the name then appears as escaped text without a link.
QString creditLink(const QString& host)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return host.toHtmlEscaped();
    // Both values go in with one arg() call, so a "%2" within the first is not taken for the
    // second placeholder.
    return QStringLiteral("<a href=\"%1\">%2</a>")
        .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), host.toHtmlEscaped());
}

} // namespace

// CustomizeWindowHint drops the default title bar buttons, so only the title and the close button
// are asked for.
AboutWindow::AboutWindow(Workspace* workspace, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(Text::localized("About pelvane"));

    m_icon = new IconView;

    m_credits = new QLabel(
        credits(QString::fromUtf8(buildInfo::creditHost1), QString::fromUtf8(buildInfo::creditHost2)));
    m_credits->setTextFormat(Qt::RichText);
    m_credits->setAlignment(Qt::AlignHCenter);
    m_credits->setFont(SystemFont::ofSize(creditsSize, QFont::Normal));
    followAppearance(m_credits, QPalette::WindowText, &SystemColors::secondaryLabel);
    m_credits->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // QLabel emits linkActivated only while it does not open links itself. The lambda below keeps
    // the bare pointer, so the workspace must outlive this window.
    m_credits->setOpenExternalLinks(false);
    connect(m_credits, &QLabel::linkActivated, this, [workspace](const QString& link) {
        if (workspace)
            workspace->openURL(link);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    // Holds the window at the layout's size hint, so the user cannot resize it and the spacer
    // below can widen it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_icon, 0, Qt::AlignHCenter);
    layout->addWidget(plainLabel(QStringLiteral("pelvane"), nameSize, QFont::Bold, &SystemColors::label));
    layout->addWidget(plainLabel(versionText(), versionSize, QFont::Normal, &SystemColors::secondaryLabel));
    if (const QString copyright = QString::fromUtf8(buildInfo::copyright); !copyright.isEmpty())
        layout->addWidget(plainLabel(copyright, versionSize, QFont::Normal, &SystemColors::secondaryLabel));
    layout->addWidget(m_credits);
    // This must follow addWidget(): showing a label that has no parent yet would open it as a
    // window of its own. Hidden, it takes no room in the layout.
    m_credits->setVisible(!m_credits->text().isEmpty());

    // Closed by its button (which has the keyboard and takes Return), Escape or Ctrl+W.
    m_closeButton = new QPushButton(Text::localized("Close"));
    m_closeButton->setDefault(true);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    layout->addSpacing(spacing);
    layout->addWidget(m_closeButton, 0, Qt::AlignHCenter);
    // The window is as wide as its title needs: window managers cut a title that does not fit
    // beside their buttons ("About pe…"), and the content alone is narrower than the title.
    layout->addItem(
        new QSpacerItem(titleWidth(windowTitle(), font()), 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
    m_closeButton->setFocus(Qt::OtherFocusReason);
    new CloseShortcut(this);
}

// show() does nothing for a window that is already visible but covered, hence the other two calls.
void AboutWindow::present()
{
    show();
    raise();
    activateWindow();
}

QString AboutWindow::credits(const QString& firstHost, const QString& secondHost)
{
    // A build without the project's own sites names none.
    QStringList links;
    for (const QString& host : {firstHost, secondHost}) {
        if (!host.trimmed().isEmpty())
            links << creditLink(host);
    }
    if (links.isEmpty())
        return {};
    // The result is rich text, so the "&" of the heading has to be escaped as well. With one host
    // left there is no joining "&".
    return Text::localized("Designed & developed by").toHtmlEscaped() + QStringLiteral("<br>")
        + links.join(QStringLiteral(" &amp; "));
}

// For example, a 10 point font is measured in bold at 12 points; a title 100 pixels wide then
// gives 100 + 120 = 220.
int AboutWindow::titleWidth(const QString& title, const QFont& font)
{
    // Title bars draw their text bold and often larger than the body font.
    QFont titleFont = font;
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    return QFontMetrics(titleFont).horizontalAdvance(title) + titleBarControls;
}

QString AboutWindow::versionText()
{
    return Text::localized("Version %@", {QString::fromUtf8(buildInfo::version)});
}

} // namespace pelvane
